// torvia-cli load IN.json -o OUT.data [--base BASE.data]: the memory image
// that the JSON of dump --json describes, over BASE (a new radio's image
// without it). Every value goes through the store rules an edit uses and
// the image rules after them; a value the radio cannot hold, a key the
// format does not have or a value of the wrong type is refused with its
// place in the JSON ("channels[4].txPower: 7 is not one of 0-2"), and
// nothing is written. A key left out keeps BASE's value, and a value that
// reads as BASE's leaves BASE's bytes, so that dump then load gives back
// the image. "bandLimits" are what the settings file gave dump: they are
// read for their form and not stored (the image holds none).

#include "core/app_config.h"
#include "image/band_records.h"
#include "image/channel_records.h"
#include "image/dtmf_block.h"
#include "image/image_fields.h"
#include "image/settings_block.h"
#include "image/text_values.h"
#include "image/torvia_doc.h"
#include "platform/console.h"
#include "platform/file_lock.h"
#include "platform/json.h"
#include "platform/same_file.h"
#include "platform/whole_file.h"
#include "tools/cli/cli_command.h"
#include "tools/cli/command_line.h"
#include "tools/cli/exit_codes.h"
#include "tools/cli/image_document.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <set>
#include <string>

namespace cli {

namespace {

using platform::JsonValue;

// A dump of a whole image is about 60 KB.
constexpr std::size_t kJsonFileLimit = 1 << 20;
// Beyond any value of the image; larger numbers are refused before they
// are made an int.
constexpr double kLargestNumber = 1e9;

// The JSON's values stored into an image, one place after the other; the
// first problem ends the walk.
class JsonLoader {
public:
    // The loader keeps references, so the image and the limits must outlive it. It serves one
    // walk: the channel numbers seen and the problem found are not reset.
    JsonLoader(Image& image, const BandLimits& limits) : image(image), limits(limits) {}

    // Sections are walked in this fixed order, whatever their order in the JSON. The chain of &&
    // ends at the first failure with its text in problem. What was stored before that stays in the
    // image, so after false the caller must not save it.
    bool Load(const JsonValue& root) {
        return Keys(root, "", {"channels", "settings", "bands", "dtmf", "bandLimits"}) &&
               Each(root, "channels", kChannelCount,
                    [this](const JsonValue& value, const std::string& path, int n) {
                        return Channel(value, path, n);
                    }) &&
               Object(
                   root, "settings",
                   [this](const JsonValue& settings, const std::string& path) { return Settings(settings, path); }) &&
               Each(root, "bands", kBandCount,
                    [this](const JsonValue& value, const std::string& path, int band) {
                        return Band(value, path, band);
                    }) &&
               Object(root, "dtmf",
                      [this](const JsonValue& dtmf, const std::string& path) { return Dtmf(dtmf, path); }) &&
               Object(root, "bandLimits", [this](const JsonValue& bandLimits, const std::string& path) {
                   return BandLimitsForm(bandLimits, path);
               });
    }

    // Empty until Fail fills it. Since Fail puts ": " into the text, an empty string after the
    // walk means success, which is what RunLoad tests.
    std::string problem;

private:
    using Store = std::function<std::string()>;

    // Returns false in any case, so that a check can end with "return Fail(...)" or with
    // "problemText.empty() || Fail(...)".
    bool Fail(const std::string& path, const std::string& message) {
        problem = path + ": " + message;
        return false;
    }
    // Builds the place shown in a message: "channels[4]" and "txPower" give "channels[4].txPower",
    // while a top-level key with the empty path stays "channels".
    static std::string Member(const std::string& path, const std::string& key) {
        return path.empty() ? key : path + "." + key;
    }

    // Only the keys the format has.
    bool Keys(const JsonValue& object, const std::string& path, const std::set<std::string>& known) {
        // The value must be known to be an object by now: RunLoad checks the root, Object checks
        // the sections, and Channel and Band check their own entry.
        for (const auto& [key, value] : object.AsObject()) {
            if (!known.contains(key)) return Fail(Member(path, key), "no such key");
        }
        return true;
    }
    // Walks a section that is itself an object. The default empty path suits the top-level keys,
    // which is how Load uses it.
    bool Object(const JsonValue& parent, const char* key,
                const std::function<bool(const JsonValue&, const std::string&)>& walk, const std::string& path = {}) {
        // A section left out is no error; the image keeps what it held there.
        if (!parent.Contains(key)) return true;
        const std::string place = Member(path, key);
        if (!parent[key].IsObject()) return Fail(place, "an object was expected");
        return walk(parent[key], place);
    }
    // Walks an array, giving walk the entry, its place and its zero-based index. The array may be
    // shorter than most; the records past its end are then left as they were.
    bool Each(const JsonValue& parent, const char* key, int most,
              const std::function<bool(const JsonValue&, const std::string&, int)>& walk,
              const std::string& path = {}) {
        if (!parent.Contains(key)) return true;
        const std::string place = Member(path, key);
        if (!parent[key].IsArray()) return Fail(place, "an array was expected");
        const JsonValue::Array& items = parent[key].AsArray();
        // Checked before the walk, so that the index handed on stays below most and can serve as a
        // record number. With a limit of 128, an array of 129 entries is refused before its first
        // entry is stored.
        if (items.size() > static_cast<std::size_t>(most)) {
            return Fail(place, "more than " + std::to_string(most) + " entries");
        }
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (!walk(items[i], place + "[" + std::to_string(i) + "]", static_cast<int>(i))) return false;
        }
        return true;
    }

    // The value of `key`, when the object has it, given to `store`.
    bool Text(const JsonValue& object, const std::string& path, const char* key,
              const std::function<std::string(std::string_view)>& store) {
        if (!object.Contains(key)) return true;
        const std::string place = Member(path, key);
        if (!object[key].IsString()) return Fail(place, "a text was expected");
        // A store function answers with an empty text when it took the value, else with the reason
        // for refusing it. The reason is joined to the place here, so the store functions need not
        // know about the JSON.
        const std::string problemText = store(object[key].AsString());
        return problemText.empty() || Fail(place, problemText);
    }
    // The key is a std::string, unlike in Text, because Dtmf passes names it puts together.
    bool Number(const JsonValue& object, const std::string& path, const std::string& key,
                const std::function<std::string(int)>& store) {
        if (!object.Contains(key)) return true;
        const std::string place = Member(path, key);
        const JsonValue& value = object[key];
        const double number = value.AsNumber();
        // Whole numbers only, and none beyond what the radio's values can be.
        if (!value.IsNumber() || number != std::trunc(number) || std::fabs(number) > kLargestNumber) {
            // 2.5 ends here because its truncated value is 2, and 1e10 because it is above the
            // limit; 1e9 itself still passes on to the store function.
            return Fail(place, "a whole number was expected");
        }
        // The cast cannot overflow: the number is whole and its size at most 1e9, which a 32-bit
        // int holds.
        const std::string problemText = store(static_cast<int>(number));
        return problemText.empty() || Fail(place, problemText);
    }
    // Stores one value of a table-described field. The base is where the record begins in the
    // image: 0 for the settings, the record's own offset for a channel or a band. The key in the
    // JSON is the field's name, so a field added to a table is read without a change here.
    bool List(const JsonValue& object, const std::string& path, std::size_t base, const SettingField& setting) {
        return Number(object, path, setting.name,
                      [&](int value) { return StoreListValue(image, base, setting, value); });
    }

    // Stores one entry of "channels". The number is settled first, then duplicates and inUse are
    // checked, and only then is anything of this entry written.
    bool Channel(const JsonValue& channel, const std::string& path, int index) {
        if (!channel.IsObject()) return Fail(path, "an object was expected");
        std::set<std::string> known{"number", "inUse", "rxFrequency", "txFrequency", "rxTone", "txTone", "name"};
        for (const ChannelField* field : ChannelRecord::kFields) known.insert(field->name);
        if (!Keys(channel, path, known)) return false;
        // The position stands for the channel unless "number" says otherwise: the entry at index 4
        // is channel 5, but with "number": 7 it goes to n = 6. Messages keep naming the position,
        // channels[4], since that is where to look in the JSON.
        int n = index;
        if (channel.Contains("number") && !Number(channel, path, "number", [&](int number) {
                if (number < 1 || number > kChannelCount) return std::to_string(number) + " is not a channel 1-128";
                n = number - 1;
                return std::string();
            })) {
            return false;
        }
        // Works on the settled number, so it also catches a mix of both ways: a first entry with
        // "number": 2 and a second without a number both give n = 1, and the second is refused.
        if (!channels.insert(n).second) return Fail(path, "channel " + std::to_string(n + 1) + " is given twice");
        if (channel.Contains("inUse")) {
            if (!channel["inUse"].IsBool()) return Fail(path + ".inUse", "true or false was expected");
            const bool rxGiven = !channel["rxFrequency"].AsString().empty();
            // inUse is compared and never stored. True beside an empty rxFrequency is refused, and
            // so is false beside one that is filled in.
            if (channel["inUse"].AsBool() != rxGiven) {
                return Fail(path + ".inUse", "a channel is in use exactly when it has an rxFrequency");
            }
        }
        // Makes the store function for one side. It must come after the number is settled, because
        // n is copied into the inner lambda. The side is copied too: it is a parameter of the
        // outer lambda and is gone when the inner one runs.
        const auto frequency = [&](Side side) {
            return [this, n, side](std::string_view text) {
                return StoreChannelFrequencyValue(image, limits, n, side, text);
            };
        };
        const auto tone = [&](Side side) {
            return [this, n, side](std::string_view text) { return StoreChannelToneValue(image, n, side, text); };
        };
        if (!Text(channel, path, "rxFrequency", frequency(Side::receive)) ||
            !Text(channel, path, "txFrequency", frequency(Side::transmit)) ||
            !Text(channel, path, "rxTone", tone(Side::receive)) ||
            !Text(channel, path, "txTone", tone(Side::transmit)) ||
            !Text(channel, path, "name",
                  [&](std::string_view text) { return StoreChannelNameValue(image, n, text); })) {
            return false;
        }
        // The fields of the table go to the record of channel n, not to that of the entry's
        // position.
        for (const ChannelField* field : ChannelRecord::kFields) {
            if (!List(channel, path, ChannelRecordOffset(n), *field)) return false;
        }
        return true;
    }

    // The settings are one block, so their fields are stored from base 0.
    bool Settings(const JsonValue& settings, const std::string& path) {
        std::set<std::string> known{"fmFrequency"};
        for (const SettingField* setting : SettingsBlock::kFields) known.insert(setting->name);
        if (!Keys(settings, path, known)) return false;
        for (const SettingField* setting : SettingsBlock::kFields) {
            if (!List(settings, path, 0, *setting)) return false;
        }
        // fmFrequency is not in the field table and has a store function of its own. It is given
        // in tenths as a whole number; 101.5 would be refused by Number.
        return Number(settings, path, "fmFrequency",
                      [this](int tenths) { return StoreFmFrequencyValue(image, tenths); });
    }

    // The position alone names the band, as there is no "number" key here. To leave a band as it
    // is and still give a later one, put an empty object in its place: it passes the checks and
    // stores nothing.
    bool Band(const JsonValue& record, const std::string& path, int band) {
        if (!record.IsObject()) return Fail(path, "an object was expected");
        std::set<std::string> known{"rxFrequency", "rxTone", "txTone", "offset"};
        for (const SettingField* setting : VfoRecord::kFields) known.insert(setting->name);
        if (!Keys(record, path, known)) return false;
        const auto tone = [&](Side side) {
            return [this, band, side](std::string_view text) { return StoreBandToneValue(image, band, side, text); };
        };
        if (!Text(record, path, "rxFrequency",
                  [&](std::string_view text) { return StoreBandFrequencyValue(image, limits, band, text); }) ||
            !Text(record, path, "rxTone", tone(Side::receive)) || !Text(record, path, "txTone", tone(Side::transmit)) ||
            !Text(record, path, "offset",
                  [&](std::string_view text) { return StoreBandOffsetValue(image, band, text); })) {
            return false;
        }
        for (const SettingField* setting : VfoRecord::kFields) {
            if (!List(record, path, VfoRecordOffset(band), *setting)) return false;
        }
        return true;
    }

    // Reads the codes, then the settings of the table. A time has "Ms" added to its name in the
    // JSON. The set of known keys and the switch below must form that name alike, or a key would
    // be accepted and its value never stored.
    bool Dtmf(const JsonValue& dtmf, const std::string& path) {
        std::set<std::string> known{"codes"};
        for (const DtmfSetting& setting : kDtmfSettings) {
            known.insert(std::string(setting.name) + (setting.kind == DtmfKind::time ? "Ms" : ""));
        }
        if (!Keys(dtmf, path, known)) return false;
        const bool codes = Each(
            dtmf, "codes", DtmfBlock::kCodeCount,
            [this](const JsonValue& value, const std::string& place, int slot) {
                if (!value.IsString()) return Fail(place, "a text was expected");
                const std::string problemText = StoreDtmfCodeValue(image, slot, value.AsString());
                return problemText.empty() || Fail(place, problemText);
            },
            path);
        // Without the path given to Each, a bad code would be reported as "codes[3]" instead of
        // "dtmf.codes[3]".
        if (!codes) return false;
        for (const DtmfSetting& setting : kDtmfSettings) {
            const Field field = setting.field;
            bool stored = true;
            // The kind decides the JSON type: digits are a text, times a number of milliseconds,
            // and the other two kinds a plain number. Those two share a store function that takes
            // the whole setting, not just its field. A new kind needs a case here, since stored
            // starts as true.
            switch (setting.kind) {
            case DtmfKind::digits:
                stored = Text(dtmf, path, setting.name,
                              [&](std::string_view text) { return StoreDtmfDigitsValue(image, field, text); });
                break;
            case DtmfKind::time:
                stored = Number(dtmf, path, std::string(setting.name) + "Ms",
                                [&](int ms) { return StoreDtmfTimeValue(image, field, ms); });
                break;
            case DtmfKind::noYes:
            case DtmfKind::digitList:
                stored = Number(dtmf, path, setting.name,
                                [&](int value) { return StoreDtmfNumberValue(image, setting, value); });
                break;
            }
            if (!stored) return false;
        }
        return true;
    }

    // One set serves both as the allowed keys and as the list to check. The store function given
    // to Number drops the value and reports no problem, so the limits must still be whole numbers
    // but change nothing.
    bool BandLimitsForm(const JsonValue& bandLimits, const std::string& path) {
        const std::set<std::string> known{"uhfLower", "uhfUpper", "vhfLower", "vhfUpper"};
        if (!Keys(bandLimits, path, known)) return false;
        for (const std::string& key : known) {
            if (!Number(bandLimits, path, key, [](int) { return std::string(); })) return false;
        }
        return true;
    }

    Image& image;
    const BandLimits& limits;
    // Zero-based numbers of the channels given so far, filled by Channel to find duplicates.
    std::set<int> channels;
};

}  // namespace

// The steps run in an order that leaves the output untouched until the end: command line, lock,
// base image, JSON, storing, and saving last. Every failure returns before the save or from it.
int RunLoad(const CliCommand& self, const std::vector<std::string>& arguments) {
    CommandLine line{{"output", 'o', true}, {"base", 0, true}, kAnySizeOption};
    std::string problem;
    if (!line.Parse(arguments, problem)) return UsageError(self, problem);
    if (line.Positional().size() != 1) return UsageError(self);
    if (!line.IsSet("output")) return UsageError(self, "the image to write is missing (-o OUT.data)");
    const std::string& jsonPath = line.Positional()[0];
    const std::string output = line.Value("output");
    // Saving over the JSON would replace the input with an image, so this is refused before
    // anything is read.
    if (platform::IsSameFile(output, jsonPath)) return UsageError(self, "the output " + output + " is the JSON file");

    // Loading over the output itself reads, changes and replaces it: a
    // second program doing the same waits for its turn.
    std::optional<platform::FileLock> lock;
    if (line.IsSet("base") && platform::WriteSameFile(output, line.Value("base"))) {
        std::error_code error;
        // The lock is taken before the base is read and held until the function returns, past the
        // save. A change made by another holder in between would otherwise be overwritten. With an
        // output other than the base no lock is needed, as the file read is not the one replaced.
        lock.emplace(line.Value("base"), platform::kFileLockPatience, error);
        if (error) {
            std::fprintf(stderr, "torvia-cli load: %s is being changed by another program (%s); nothing was written\n",
                         line.Value("base").c_str(), error.message().c_str());
            return kExitFileError;
        }
    }
    CTorviaDoc doc;
    if (line.IsSet("base")) {
        if (!LoadImageDocument(self.name, line.Value("base"), line.IsSet("any-size"), doc)) return kExitFileError;
    } else {
        // Settings that cannot be loaded do not end the command here, unlike in lang-check without
        // a reference; the new image is made all the same.
        if (AppConfig::Load()) NoteSettingsProblems(self.name);
        doc.settingsFile = AppConfig::settingsFile;
        doc.OnNewDocument();
    }

    std::string text;
    if (const std::error_code error = platform::ReadWholeFile(jsonPath, kJsonFileLimit, text)) {
        std::fprintf(stderr, "torvia-cli load: cannot read %s: %s; nothing was written\n", jsonPath.c_str(),
                     error.message().c_str());
        return kExitFileError;
    }
    platform::JsonParseError parseError;
    const std::optional<JsonValue> json = platform::ParseJson(text, parseError);
    // Text that parses but holds something else at the top, such as an array, is refused too; the
    // loader counts on an object as its root.
    if (!json || !json->IsObject()) {
        const std::string why =
            !json ? parseError.reason + " at byte " + std::to_string(parseError.offset) : "not one JSON object";
        std::fprintf(stderr, "torvia-cli load: %s: %s; nothing was written\n", jsonPath.c_str(), why.c_str());
        return kExitFileError;
    }

    // The values through the document's door, which applies the image
    // rules; what the rules change of what the JSON asked for is said.
    Image asked{};
    std::string refusal;
    // The copy into asked is made as the last step inside the edit, before the document applies
    // its image rules, so that the two states can be compared afterwards. After a refusal the
    // document may hold part of the JSON's values.
    doc.Edit({"IDS_STEP_IMPORT"}, [&](Image& image) {
        JsonLoader loader(image, doc.bandLimits);
        if (!loader.Load(*json)) refusal = loader.problem;
        asked = image;
    });
    // Returning here is what keeps a partly filled image out of the output file.
    if (!refusal.empty()) {
        std::fprintf(stderr, "torvia-cli load: %s: %s; nothing was written\n", jsonPath.c_str(),
                     platform::Printable(refusal).c_str());
        return kExitFileError;
    }
    // Compared with asked, not with the base: this lists what the rules changed, and not
    // everything the JSON changed. Such corrections do not alter the exit status.
    for (const ImageDifference& correction : DifferencesByArea(asked, doc.image)) {
        std::printf("corrected %s\n", platform::Printable(ChangeText(correction)).c_str());
    }
    std::error_code error;
    if (!doc.SaveDataFile(output, error)) {
        std::fprintf(stderr, "torvia-cli load: cannot write %s: %s\n", output.c_str(), error.message().c_str());
        return kExitFileError;
    }
    return kExitOk;
}

}  // namespace cli
