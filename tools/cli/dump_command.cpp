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
#include "platform/json.h"
#include "tools/cli/cli_command.h"
#include "tools/cli/command_line.h"
#include "tools/cli/exit_codes.h"
#include "tools/cli/image_document.h"

#include <cstdio>
#include <string>

namespace cli {

namespace {

using platform::JsonValue;
using Array = JsonValue::Array;
using Object = JsonValue::Object;

// The name is held in the radio's code page; JSON and the terminal get it as UTF-8.
std::string NameText(const Image& image, int n) { return platform::CodePage::ToUtf8(FormatChannelName(image, n)); }

// `n` counts from 0 and "number" from 1, so n = 0 is written as channel 1. DumpSchema must offer
// the same keys, because its objects allow no others.
Object ChannelJson(const Image& image, int n) {
    Object channel{
        {"number", n + 1},
        {"inUse", IsChannelInUse(image, n)},
        {"rxFrequency", FormatChannelFrequency(image, n, Side::receive)},
        {"txFrequency", FormatChannelFrequency(image, n, Side::transmit)},
        {"rxTone", FormatChannelTone(image, n, Side::receive)},
        {"txTone", FormatChannelTone(image, n, Side::transmit)},
        {"name", NameText(image, n)},
    };
    // The remaining keys come from the field declarations, which the schema and the text output
    // also go through, so a field added there appears in all three.
    for (const ChannelField* field : ChannelRecord::kFields) {
        channel[field->name] = Read(image, ChannelRecordOffset(n), *field);
    }
    return channel;
}

// `band` is 0 for A and 1 for B. The transmit side is given by "offset", as there is no transmit
// frequency among the keys.
Object BandJson(const Image& image, int band) {
    Object record{
        {"rxFrequency", FormatVfoFrequency(image, band)},
        {"rxTone", FormatVfoTone(image, band, Side::receive)},
        {"txTone", FormatVfoTone(image, band, Side::transmit)},
        {"offset", FormatVfoOffset(image, band)},
    };
    for (const SettingField* setting : VfoRecord::kFields) {
        record[setting->name] = Read(image, VfoRecordOffset(band), *setting);
    }
    return record;
}

JsonValue DumpJson(const CTorviaDoc& doc) {
    const Image& image = doc.image;
    Array channels;
    // Channels not in use are written too, with "inUse" false, so the position in the array is
    // always the channel number less one. The text output leaves them out.
    for (int n = 0; n < kChannelCount; ++n) channels.push_back(ChannelJson(image, n));

    Object settings;
    for (const SettingField* setting : SettingsBlock::kFields) settings[setting->name] = Read(image, *setting);
    // Not read through the declared fields, so it is added by itself. It is the plain integer
    // here, where the text output shows it in MHz.
    settings["fmFrequency"] = FmFrequency(image);

    Array codes;
    // Each slot gets an entry, empty or not, so that the position in the array tells the slot.
    for (int slot = 0; slot < DtmfBlock::kCodeCount; ++slot) codes.push_back(FormatDtmfCodeAt(image, slot));
    Object dtmf{{"codes", codes}};
    for (const DtmfSetting& setting : kDtmfSettings) {
        const std::string name = setting.name;
        switch (setting.kind) {
        case DtmfKind::digits: dtmf[name] = FormatDtmfDigits(image, setting.field); break;
        // The unit becomes part of the key, so "digitDuration" is written as "digitDurationMs".
        // DumpSchema adds the same ending, and both have to change together.
        case DtmfKind::time: dtmf[name + "Ms"] = DtmfTimeToMs(Read(image, setting.field)); break;
        case DtmfKind::noYes:
        case DtmfKind::digitList: dtmf[name] = Read(image, setting.field); break;
        }
    }

    // The band limits are taken from the document, not from the bytes of the image.
    return JsonValue(Object{
        {"channels", channels},
        {"settings", settings},
        {"bands", Array{BandJson(image, 0), BandJson(image, 1)}},
        {"dtmf", dtmf},
        {"bandLimits", Object{{"uhfLower", doc.bandLimits.uhfLower},
                                   {"uhfUpper", doc.bandLimits.uhfUpper},
                                   {"vhfLower", doc.bandLimits.vhfLower},
                                   {"vhfUpper", doc.bandLimits.vhfUpper}}},
    });
}

// Both ends are allowed values.
Object Integer(int lowest, int highest) {
    return {{"type", "integer"}, {"minimum", lowest}, {"maximum", highest}};
}
// A list's values by their position, with what each means where the list
// names them ("0: High, 1: Mid, 2: Low").
Object ListValue(const SettingField& setting) {
    // The range comes from the declaration and need not start at 0, so the loop below counts from
    // `lowest` and shows the true value beside each text.
    const ValueRange range = ListValueRange(setting);
    Object value = Integer(range.lowest, range.highest);
    // A list of channels in use names only "none"; its numbers are channels.
    if (setting.choices.kind == ChoiceKind::channelsInUse) return value;
    std::string meanings;
    for (int position = range.lowest; position <= range.highest; ++position) {
        const std::string text = SettingChoiceText(setting, position);
        // A position without a text is left out of the description but is still allowed by the
        // minimum and maximum. For 0 to 2 with the texts Off, none and On, the result is "0: Off,
        // 2: On".
        if (text.empty()) continue;
        if (!meanings.empty()) meanings += ", ";
        meanings += std::to_string(position) + ": " + text;
    }
    // A list that names none of its values gets no description at all, rather than an empty one.
    if (!meanings.empty()) value["description"] = meanings;
    return value;
}
Object TextMatching(const char* pattern) { return {{"type", "string"}, {"pattern", pattern}}; }
// An object of exactly these keys, none of them required.
Object Closed(const Object& properties) {
    // A mistyped key fails validation instead of being passed over, while an object with only some
    // of the keys is valid.
    return {{"type", "object"}, {"properties", properties}, {"additionalProperties", false}};
}
Object ArrayOf(const Object& items, int most) {
    // There is an upper limit only, so a shorter array, even an empty one, is valid.
    return {{"type", "array"}, {"items", items}, {"maxItems", most}};
}

// Empty, or digits with up to five decimals: "145.5" and "145" match, "145." does not, since a
// point needs a digit after it.
constexpr const char* kFrequencyPattern = "^([0-9]+(\\.[0-9]{1,5})?)?$";
// Empty, a tone with exactly one decimal such as "88.5" or "103.5", or a digital code such as
// "D023N". The code's digits are octal, so "D089N" does not match.
constexpr const char* kTonePattern = "^([0-9]{2,3}\\.[0-9]|D[0-7]{3}[NI])?$";
// At most five characters, and none is allowed. Letters must be capitals: "12A*#" matches, "12a"
// does not.
constexpr const char* kDtmfPattern = "^[0-9A-D*#]{0,5}$";

// Mirrors the shape of DumpJson key by key. The keys written out by hand here must follow those in
// ChannelJson, BandJson and DumpJson; the loops over the declarations keep the others in step.
JsonValue DumpSchema() {
    Object channel{
        {"number", Integer(1, kChannelCount)},
        {"inUse", Object{{"type", "boolean"}}},
        {"rxFrequency", TextMatching(kFrequencyPattern)},
        {"txFrequency", TextMatching(kFrequencyPattern)},
        {"rxTone", TextMatching(kTonePattern)},
        {"txTone", TextMatching(kTonePattern)},
        {"name", Object{{"type", "string"}}},
    };
    for (const ChannelField* field : ChannelRecord::kFields) channel[field->name] = ListValue(*field);

    Object settings{
        {"fmFrequency", Integer(SettingsBlock::kLowestFmFrequency, SettingsBlock::kHighestFmFrequency)}};
    for (const SettingField* setting : SettingsBlock::kFields) settings[setting->name] = ListValue(*setting);

    // Unlike the frequencies and tones, the offset may not be empty: "7.6" matches, "" does not,
    // and more than two digits before the point are refused.
    Object band{
        {"rxFrequency", TextMatching(kFrequencyPattern)},
        {"rxTone", TextMatching(kTonePattern)},
        {"txTone", TextMatching(kTonePattern)},
        {"offset", TextMatching("^[0-9]{1,2}(\\.[0-9]{1,3})?$")},
    };
    for (const SettingField* setting : VfoRecord::kFields) band[setting->name] = ListValue(*setting);

    Object dtmf{{"codes", ArrayOf(TextMatching(kDtmfPattern), DtmfBlock::kCodeCount)}};
    for (const DtmfSetting& setting : kDtmfSettings) {
        const std::string name = setting.name;
        switch (setting.kind) {
        case DtmfKind::digits: dtmf[name] = TextMatching(kDtmfPattern); break;
        // The limits are in milliseconds, as DumpJson writes the value, not in the unit the image
        // stores.
        case DtmfKind::time: dtmf[name + "Ms"] = Integer(DtmfBlock::kShortestTimeMs, DtmfBlock::kLongestTimeMs); break;
        case DtmfKind::noYes: dtmf[name] = Integer(0, 1); break;
        case DtmfKind::digitList: dtmf[name] = Integer(0, 15); break;
        }
    }
    // Only the type is stated for the band limits; no range is given.
    const Object limit{{"type", "integer"}};
    Object schema = Closed({
        {"channels", ArrayOf(Closed(channel), kChannelCount)},
        {"settings", Closed(settings)},
        {"bands", ArrayOf(Closed(band), kBandCount)},
        {"dtmf", Closed(dtmf)},
        {"bandLimits", Closed({{"uhfLower", limit}, {"uhfUpper", limit}, {"vhfLower", limit}, {"vhfUpper", limit}})},
    });
    // These two describe the schema itself, so they are set beside "properties" and not among the
    // keys that Closed takes.
    schema["$schema"] = "https://json-schema.org/draft/2020-12/schema";
    schema["title"] = "Torvia memory image";
    return JsonValue(schema);
}

// "-" for an empty text, so that the columns stay readable.
std::string Shown(const std::string& text) { return text.empty() ? "-" : text; }

// Shows values by the same names as the JSON, but lists only the channels in use and gives
// frequencies their unit.
void PrintText(const CTorviaDoc& doc) {
    const Image& image = doc.image;
    std::printf("Band limits: VHF %s-%s MHz, UHF %s-%s MHz\n\n", FormatLimit(doc.bandLimits.vhfLower).c_str(),
                FormatLimit(doc.bandLimits.vhfUpper).c_str(), FormatLimit(doc.bandLimits.uhfLower).c_str(),
                FormatLimit(doc.bandLimits.uhfUpper).c_str());

    std::printf("Channels in use:\n");
    // The widths must equal those of the row format below, or the columns shift. "decode" heads
    // the receive tone and "encode" the transmit tone.
    std::printf("  %-4s %-10s %-10s %-6s %-6s", "CH", "receive", "transmit", "decode", "encode");
    for (const ChannelField* field : ChannelRecord::kFields) std::printf(" %s", field->name);
    std::printf(" name\n");
    int inUse = 0;
    for (int n = 0; n < kChannelCount; ++n) {
        if (!IsChannelInUse(image, n)) continue;
        ++inUse;
        std::printf("  %-4d %-10s %-10s %-6s %-6s", n + 1,
                    Shown(FormatChannelFrequency(image, n, Side::receive)).c_str(),
                    Shown(FormatChannelFrequency(image, n, Side::transmit)).c_str(),
                    Shown(FormatChannelTone(image, n, Side::receive)).c_str(),
                    Shown(FormatChannelTone(image, n, Side::transmit)).c_str());
        for (const ChannelField* field : ChannelRecord::kFields) {
            // Each number is set to the right in a column as wide as its heading: under a heading
            // of five letters, the value 2 prints as four spaces and the digit.
            std::printf(" %*d", static_cast<int>(std::string_view(field->name).size()),
                        Read(image, ChannelRecordOffset(n), *field));
        }
        // The name comes last because its length varies and no column after it can be pushed
        // aside. Printable keeps control characters from reaching the terminal.
        std::printf(" %s\n", platform::Printable(NameText(image, n)).c_str());
    }
    if (inUse == 0) std::printf("  (none)\n");

    std::printf("\nSettings:\n");
    for (const SettingField* setting : SettingsBlock::kFields) {
        // This is the stored number, not its meaning; the descriptions in the schema say what a
        // list's values stand for.
        std::printf("  %-16s %d\n", setting->name, Read(image, *setting));
    }
    std::printf("  %-16s %s MHz\n", "fmFrequency", FormatFmFrequency(image).c_str());

    for (int band = 0; band < kBandCount; ++band) {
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
        // "code " takes five places and the number eleven, which together make the 16 of the other
        // rows, so the values line up.
        std::printf("  code %-11d %s\n", slot + 1, Shown(FormatDtmfCodeAt(image, slot)).c_str());
    }
    for (const DtmfSetting& setting : kDtmfSettings) {
        switch (setting.kind) {
        case DtmfKind::digits:
            std::printf("  %-16s %s\n", setting.name, Shown(FormatDtmfDigits(image, setting.field)).c_str());
            break;
        case DtmfKind::time:
            // The name stays without the "Ms" of the JSON key, since the unit follows the value.
            std::printf("  %-16s %d ms\n", setting.name, DtmfTimeToMs(Read(image, setting.field)));
            break;
        case DtmfKind::noYes:
        case DtmfKind::digitList: std::printf("  %-16s %d\n", setting.name, Read(image, setting.field)); break;
        }
    }
}

}  // namespace

int RunDump(const CliCommand& self, const std::vector<std::string>& arguments) {
    CommandLine line{{"json"}, {"schema"}, kAnySizeOption};
    std::string problem;
    if (!line.Parse(arguments, problem)) return UsageError(self, problem);
    // Handled before the file count is checked, because the schema describes any image and takes
    // no file.
    if (line.IsSet("schema")) {
        if (!line.IsSet("json") || !line.Positional().empty())
            return UsageError(self, "--schema goes with --json alone");
        // The settings are loaded first because the schema's descriptions are in their language.
        // The schema is printed whatever Load returns.
        if (AppConfig::Load()) NoteSettingsProblems(self.name);
        PrintJson(DumpSchema());
        return kExitOk;
    }
    if (line.Positional().size() != 1) return UsageError(self);
    const std::string& path = line.Positional()[0];

    CTorviaDoc doc;
    // Both forms of output start from the same loaded document, and nothing has been printed to
    // standard output yet when loading fails.
    if (!LoadImageDocument(self.name, path, line.IsSet("any-size"), doc)) return kExitFileError;
    if (line.IsSet("json")) {
        PrintJson(DumpJson(doc));
    } else {
        PrintText(doc);
    }
    return kExitOk;
}

}  // namespace cli
