// torvia-cli dump FILE.data [--json]: the content of a memory image as
// readable text or as one JSON object: the channels, the settings, both band
// records, the DTMF block, and the band limits that the settings file gives.
// A digit time shows in milliseconds ("digitDurationMs" in JSON). With
// --schema, the JSON Schema of that object instead, built from the field
// declarations: what each key holds and the values it may take, as
// torvia-cli load takes them, and what a list's values mean, in the
// language of the settings file.
// The file is only read; the corrections the editors make while displaying
// (special tone without decode tone, backlight level) are not applied.

#include "core/app_config.h"
#include "image/band_limits.h"
#include "image/band_records.h"
#include "image/channel_records.h"
#include "image/dtmf_block.h"
#include "image/settings_block.h"
#include "image/text_values.h"
#include "image/torvia_doc.h"
#include "platform/code_page.h"
#include "platform/console.h"
#include "tools/cli/cli_command.h"
#include "tools/cli/command_line.h"
#include "tools/cli/exit_codes.h"
#include "tools/cli/image_document.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <string>

namespace cli {

namespace {

QString Text(const std::string& ascii) { return QString::fromStdString(ascii); }

// The name comes in the bytes of a code page and is turned into UTF-8 first, because
// QString::fromStdString takes its input as UTF-8.
QString NameText(const Image& image, int n) {
    return QString::fromStdString(platform::CodePage::ToUtf8(FormatChannelName(image, n)));
}

// A limit in MHz with five decimals, as the band-limit texts show it.
QJsonObject ChannelJson(const Image& image, int n) {
    // `n` counts from 0 and "number" from 1, so the first channel, n = 0, is written as 1.
    QJsonObject channel{
        {"number", n + 1},
        {"inUse", IsChannelInUse(image, n)},
        {"rxFrequency", Text(FormatChannelFrequency(image, n, Side::receive))},
        {"txFrequency", Text(FormatChannelFrequency(image, n, Side::transmit))},
        {"rxTone", Text(FormatChannelTone(image, n, Side::receive))},
        {"txTone", Text(FormatChannelTone(image, n, Side::transmit))},
        {"name", NameText(image, n)},
    };
    // The remaining keys come from the field table, which the text output and the schema walk too,
    // so a field added to the table appears in all three.
    for (const ChannelField* field : ChannelRecord::kFields) {
        channel[field->name] = Read(image, ChannelRecordOffset(n), *field);
    }
    return channel;
}

// The frequency, tones and offset are written as formatted text, the table's fields as plain
// numbers. DumpSchema names the same keys by hand, so a key added here has to be added there.
QJsonObject BandJson(const Image& image, int band) {
    QJsonObject record{
        {"rxFrequency", Text(FormatVfoFrequency(image, band))},
        {"rxTone", Text(FormatVfoTone(image, band, Side::receive))},
        {"txTone", Text(FormatVfoTone(image, band, Side::transmit))},
        {"offset", Text(FormatVfoOffset(image, band))},
    };
    for (const SettingField* setting : VfoRecord::kFields) {
        record[setting->name] = Read(image, VfoRecordOffset(band), *setting);
    }
    return record;
}

// The keys written here have to match those of DumpSchema, whose objects admit no others; a key
// added on this side alone would make the dump fail its own schema.
QJsonDocument DumpJson(const CTorviaDoc& doc) {
    const Image& image = doc.image;
    QJsonArray channels;
    // Channels not in use are written as well, told apart by "inUse", so position n of the array
    // is always channel n + 1.
    for (int n = 0; n < kChannelCount; ++n) channels.append(ChannelJson(image, n));

    QJsonObject settings;
    for (const SettingField* setting : SettingsBlock::kFields) settings[setting->name] = Read(image, *setting);
    // The FM frequency is not taken from the field table but added by hand, here as a number and
    // in PrintText as formatted MHz. A change to it touches DumpSchema too.
    settings["fmFrequency"] = FmFrequency(image);

    QJsonArray codes;
    for (int slot = 0; slot < DtmfBlock::kCodeCount; ++slot) codes.append(Text(FormatDtmfCodeAt(image, slot)));
    QJsonObject dtmf{{"codes", codes}};
    for (const DtmfSetting& setting : kDtmfSettings) {
        const QString name = QString::fromUtf8(setting.name);
        // The kind decides both the form of the value and the key. DumpSchema and PrintText have
        // the same switch, so a new kind needs a case in all three.
        switch (setting.kind) {
        case DtmfKind::digits: dtmf[name] = Text(FormatDtmfDigits(image, setting.field)); break;
        // Times are converted and get the suffix in their key: a setting called "x" is written as
        // "xMs".
        case DtmfKind::time: dtmf[name + "Ms"] = DtmfTimeToMs(Read(image, setting.field)); break;
        case DtmfKind::noYes:
        case DtmfKind::digitList: dtmf[name] = Read(image, setting.field); break;
        }
    }

    return QJsonDocument(QJsonObject{
        {"channels", channels},
        {"settings", settings},
        {"bands", QJsonArray{BandJson(image, 0), BandJson(image, 1)}},
        {"dtmf", dtmf},
        {"bandLimits", QJsonObject{{"uhfLower", doc.bandLimits.uhfLower},
                                   {"uhfUpper", doc.bandLimits.uhfUpper},
                                   {"vhfLower", doc.bandLimits.vhfLower},
                                   {"vhfUpper", doc.bandLimits.vhfUpper}}},
    });
}

// Both bounds are themselves allowed values, as "minimum" and "maximum" are inclusive in JSON
// Schema.
QJsonObject Integer(int lowest, int highest) {
    return {{"type", "integer"}, {"minimum", lowest}, {"maximum", highest}};
}
// A list's values by their position, with what each means where the list
// names them ("0: High, 1: Mid, 2: Low").
QJsonObject ListValue(const SettingField& setting) {
    // The range is the constraint, and the description built below only explains it: a position
    // without a text is still allowed and is merely left out of the description.
    const ValueRange range = ListValueRange(setting);
    QJsonObject value = Integer(range.lowest, range.highest);
    // A list of channels in use names only "none"; its numbers are channels.
    if (setting.choices.kind == ChoiceKind::channelsInUse) return value;
    QStringList meanings;
    for (int position = range.lowest; position <= range.highest; ++position) {
        const std::string text = SettingChoiceText(setting, position);
        if (!text.empty()) meanings.append(QString::number(position) + ": " + QString::fromStdString(text));
    }
    if (!meanings.isEmpty()) value["description"] = meanings.join(", ");
    return value;
}
QJsonObject TextMatching(const char* pattern) { return {{"type", "string"}, {"pattern", pattern}}; }
// An object of exactly these keys, none of them required.
QJsonObject Closed(const QJsonObject& properties) {
    return {{"type", "object"}, {"properties", properties}, {"additionalProperties", false}};
}
// `most` is only an upper limit, so a shorter list, even an empty one, also fits the schema.
QJsonObject ArrayOf(const QJsonObject& items, int most) {
    return {{"type", "array"}, {"items", items}, {"maxItems", most}};
}

// The outer group is optional, so an empty text matches, as do "145" and "145.5". "145." does not,
// since a point needs one to five digits after it.
constexpr const char* kFrequencyPattern = "^([0-9]+(\\.[0-9]{1,5})?)?$";
// Either two or three digits with one decimal, as in "88.5", or D, three octal digits and N or I,
// as in "D023N". "D089N" fails on its 8 and 9; an empty text matches.
constexpr const char* kTonePattern = "^([0-9]{2,3}\\.[0-9]|D[0-7]{3}[NI])?$";
// Up to five characters, none included; the letters have to be capitals.
constexpr const char* kDtmfPattern = "^[0-9A-D*#]{0,5}$";

// Describes what DumpJson writes without needing an image: the tables supply the list fields, and
// the keys that DumpJson sets by hand are repeated by hand.
QJsonDocument DumpSchema() {
    QJsonObject channel{
        {"number", Integer(1, kChannelCount)},
        {"inUse", QJsonObject{{"type", "boolean"}}},
        {"rxFrequency", TextMatching(kFrequencyPattern)},
        {"txFrequency", TextMatching(kFrequencyPattern)},
        {"rxTone", TextMatching(kTonePattern)},
        {"txTone", TextMatching(kTonePattern)},
        {"name", QJsonObject{{"type", "string"}}},
    };
    for (const ChannelField* field : ChannelRecord::kFields) channel[field->name] = ListValue(*field);

    QJsonObject settings{
        {"fmFrequency", Integer(SettingsBlock::kLowestFmFrequency, SettingsBlock::kHighestFmFrequency)}};
    for (const SettingField* setting : SettingsBlock::kFields) settings[setting->name] = ListValue(*setting);

    // The offset, unlike the frequencies, may not be empty. It takes one or two digits and at most
    // three decimals: "7.6" matches, "100" does not.
    QJsonObject band{
        {"rxFrequency", TextMatching(kFrequencyPattern)},
        {"rxTone", TextMatching(kTonePattern)},
        {"txTone", TextMatching(kTonePattern)},
        {"offset", TextMatching("^[0-9]{1,2}(\\.[0-9]{1,3})?$")},
    };
    for (const SettingField* setting : VfoRecord::kFields) band[setting->name] = ListValue(*setting);

    QJsonObject dtmf{{"codes", ArrayOf(TextMatching(kDtmfPattern), DtmfBlock::kCodeCount)}};
    for (const DtmfSetting& setting : kDtmfSettings) {
        const QString name = QString::fromUtf8(setting.name);
        // The key gets the same "Ms" suffix for times as in DumpJson, and the bounds are in
        // milliseconds to suit the converted value.
        switch (setting.kind) {
        case DtmfKind::digits: dtmf[name] = TextMatching(kDtmfPattern); break;
        case DtmfKind::time: dtmf[name + "Ms"] = Integer(DtmfBlock::kShortestTimeMs, DtmfBlock::kLongestTimeMs); break;
        case DtmfKind::noYes: dtmf[name] = Integer(0, 1); break;
        case DtmfKind::digitList: dtmf[name] = Integer(0, 15); break;
        }
    }
    // The band limits are held to whole numbers only, with no range.
    const QJsonObject limit{{"type", "integer"}};
    QJsonObject schema = Closed({
        {"channels", ArrayOf(Closed(channel), kChannelCount)},
        {"settings", Closed(settings)},
        {"bands", ArrayOf(Closed(band), kBandCount)},
        {"dtmf", Closed(dtmf)},
        {"bandLimits", Closed({{"uhfLower", limit}, {"uhfUpper", limit}, {"vhfLower", limit}, {"vhfUpper", limit}})},
    });
    // Added after Closed has built the object, because Closed also makes the nested objects, where
    // these two keys do not belong.
    schema["$schema"] = "https://json-schema.org/draft/2020-12/schema";
    schema["title"] = "Torvia memory image";
    return QJsonDocument(schema);
}

void PrintJson(const QJsonDocument& json) {
    const QByteArray text = json.toJson(QJsonDocument::Indented);
    std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stdout);
}

// "-" for an empty text, so that the columns stay readable.
std::string Shown(const std::string& text) { return text.empty() ? "-" : text; }

// Shows the same image as DumpJson but for reading: channels not in use are left out, and the FM
// frequency and band limits are formatted in MHz.
void PrintText(const CTorviaDoc& doc) {
    const Image& image = doc.image;
    std::printf("Band limits: VHF %s-%s MHz, UHF %s-%s MHz\n\n", FormatLimit(doc.bandLimits.vhfLower).c_str(),
                FormatLimit(doc.bandLimits.vhfUpper).c_str(), FormatLimit(doc.bandLimits.uhfLower).c_str(),
                FormatLimit(doc.bandLimits.uhfUpper).c_str());

    std::printf("Channels in use:\n");
    // The widths 4, 10, 10, 6 and 6 are repeated in the row format below; change both together or
    // the columns no longer stand under their headings.
    std::printf("  %-4s %-10s %-10s %-6s %-6s", "CH", "receive", "transmit", "decode", "encode");
    for (const ChannelField* field : ChannelRecord::kFields) std::printf(" %s", field->name);
    std::printf(" name\n");
    int inUse = 0;
    for (int n = 0; n < kChannelCount; ++n) {
        // Skipped channels do not shift the numbering, since the row prints n + 1 and not the
        // count.
        if (!IsChannelInUse(image, n)) continue;
        ++inUse;
        std::printf("  %-4d %-10s %-10s %-6s %-6s", n + 1,
                    Shown(FormatChannelFrequency(image, n, Side::receive)).c_str(),
                    Shown(FormatChannelFrequency(image, n, Side::transmit)).c_str(),
                    Shown(FormatChannelTone(image, n, Side::receive)).c_str(),
                    Shown(FormatChannelTone(image, n, Side::transmit)).c_str());
        for (const ChannelField* field : ChannelRecord::kFields) {
            // The width is the length of the field's name, which is its heading: under a
            // five-letter name the value 1 is printed as four blanks and the digit.
            std::printf(" %*d", static_cast<int>(std::string_view(field->name).size()),
                        Read(image, ChannelRecordOffset(n), *field));
        }
        // The name has no fixed width, so it comes last, where it cannot push another column
        // aside.
        std::printf(" %s\n", platform::Printable(NameText(image, n).toStdString()).c_str());
    }
    if (inUse == 0) std::printf("  (none)\n");

    std::printf("\nSettings:\n");
    for (const SettingField* setting : SettingsBlock::kFields) {
        std::printf("  %-16s %d\n", setting->name, Read(image, *setting));
    }
    std::printf("  %-16s %s MHz\n", "fmFrequency", FormatFmFrequency(image).c_str());

    for (int band = 0; band < kBandCount; ++band) {
        // Index 0 is band A and index 1 band B, the order in which DumpJson lists them.
        std::printf("\nBand %c:\n", band == 0 ? 'A' : 'B');
        std::printf("  %-16s %s MHz\n", "rxFrequency", FormatVfoFrequency(image, band).c_str());
        std::printf("  %-16s %s\n", "rxTone", Shown(FormatVfoTone(image, band, Side::receive)).c_str());
        std::printf("  %-16s %s\n", "txTone", Shown(FormatVfoTone(image, band, Side::transmit)).c_str());
        std::printf("  %-16s %s MHz\n", "offset", FormatVfoOffset(image, band).c_str());
        for (const SettingField* setting : VfoRecord::kFields) {
            std::printf("  %-16s %d\n", setting->name, Read(image, VfoRecordOffset(band), *setting));
        }
    }

    std::printf("\nDTMF:\n");
    for (int slot = 0; slot < DtmfBlock::kCodeCount; ++slot) {
        // "code " takes five places and the number eleven, sixteen together, so the codes line up
        // with the values of the "%-16s" lines below.
        std::printf("  code %-11d %s\n", slot + 1, Shown(FormatDtmfCodeAt(image, slot)).c_str());
    }
    for (const DtmfSetting& setting : kDtmfSettings) {
        switch (setting.kind) {
        case DtmfKind::digits:
            std::printf("  %-16s %s\n", setting.name, Shown(FormatDtmfDigits(image, setting.field)).c_str());
            break;
        case DtmfKind::time:
            std::printf("  %-16s %d ms\n", setting.name, DtmfTimeToMs(Read(image, setting.field)));
            break;
        case DtmfKind::noYes:
        case DtmfKind::digitList: std::printf("  %-16s %d\n", setting.name, Read(image, setting.field)); break;
        }
    }
}

}  // namespace

// A schema needs no image, so that request is served before a file name is asked for.
int RunDump(const CliCommand& self, const std::vector<std::string>& arguments) {
    CommandLine line{{"json"}, {"schema"}, kAnySizeOption};
    std::string problem;
    if (!line.Parse(arguments, problem)) return UsageError(self, problem);
    if (line.IsSet("schema")) {
        if (!line.IsSet("json") || !line.Positional().empty())
            return UsageError(self, "--schema goes with --json alone");
        // Loaded before the schema is built, because the meanings of list values come in the
        // language of the settings file. The schema is printed even when Load returns false.
        if (AppConfig::Load()) NoteSettingsProblems(self.name);
        PrintJson(DumpSchema());
        return kExitOk;
    }
    if (line.Positional().size() != 1) return UsageError(self);
    const std::string& path = line.Positional()[0];

    CTorviaDoc doc;
    // `doc` brings both the image and the band limits, and both kinds of output need the two.
    if (!LoadImageDocument(self.name, path, line.IsSet("any-size"), doc)) return kExitFileError;
    if (line.IsSet("json")) {
        PrintJson(DumpJson(doc));
    } else {
        PrintText(doc);
    }
    return kExitOk;
}

}  // namespace cli
