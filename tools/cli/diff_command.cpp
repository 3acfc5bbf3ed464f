// torvia-cli diff A.data B.data [--json] and torvia-cli diff A.data --device
// PATH (or --port N): every field that differs between two memory images,
// or between an image and what the radio holds (read as `read` reads it),
// as people name it, grouped by channels, settings, bands and DTMF. Exit 0
// when they are the same, 1 when they differ.

#include "image/image_fields.h"
#include "image/torvia_doc.h"
#include "platform/console.h"
#include "tools/cli/cli_command.h"
#include "tools/cli/exit_codes.h"
#include "tools/cli/image_document.h"
#include "tools/cli/radio_transfer.h"

#include <cstdio>

namespace cli {

namespace {

// A flat list in the order of `differences`; the area is a key of each entry, not a level of its
// own. "a" is the value in the first image (`wrote`) and "b" the one in the second (`holds`).
platform::JsonValue DifferencesJson(const std::vector<ImageDifference>& differences) {
    platform::JsonValue::Array list;
    for (const ImageDifference& difference : differences) {
        const ImageFieldName& field = difference.field;
        // Only a channel has a record number to show. For the other areas "channel" is still
        // written, with an empty JsonValue, so that each entry has the same keys.
        const bool channel = field.area == RecordArea::channels;
        list.push_back(platform::JsonValue::Object{
            {"area", AreaWord(field.area)},
            {"channel", channel ? platform::JsonValue(field.record) : platform::JsonValue()},
            // The identifier dump --json writes; the name as people say it.
            {"field", field.id.empty() ? field.name : field.id},
            {"name", field.name},
            {"a", difference.wrote},
            {"b", difference.holds},
            {"offset", static_cast<long long>(field.offset)},
        });
    }
    return list;
}

// Prints a heading each time the area changes, so the differences must come grouped by area, or a
// heading would appear more than once.
void PrintDifferences(const std::vector<ImageDifference>& differences, const std::string& a, const std::string& b) {
    std::optional<RecordArea> shownArea;
    bool first = true;
    for (const ImageDifference& difference : differences) {
        // `first` also keeps the blank line between groups from being printed above the first
        // heading.
        if (first || difference.field.area != shownArea) {
            std::printf("%s%s:\n", first ? "" : "\n", AreaWord(difference.field.area).c_str());
            shownArea = difference.field.area;
            first = false;
        }
        std::printf("  %s: %s in %s, %s in %s\n", platform::Printable(difference.field.name).c_str(),
                    platform::Printable(difference.wrote).c_str(), a.c_str(),
                    platform::Printable(difference.holds).c_str(), b.c_str());
    }
    if (differences.empty()) {
        std::printf("%s and %s are the same\n", a.c_str(), b.c_str());
    } else {
        std::printf("%zu %s\n", differences.size(), differences.size() == 1 ? "difference" : "differences");
    }
}

}  // namespace

// The options and the first file are checked before the radio is read, so a mistyped path fails
// without a transfer.
int RunDiff(const CliCommand& self, const std::vector<std::string>& arguments) {
    CommandLine line = RadioCommandLine({{"json"}, kAnySizeOption});
    std::string problem;
    if (!line.Parse(arguments, problem)) return UsageError(self, problem);
    RadioTarget target;
    if (!ParseRadioOptions(line, target, problem)) return UsageError(self, problem);
    const std::vector<std::string>& files = line.Positional();
    const bool radio = line.IsSet("device") || line.IsSet("port");
    // With a radio given, one file is expected, otherwise two: "diff a.data --port 3" passes,
    // while "diff a.data" alone gets the usage line.
    if (files.size() != (radio ? 1u : 2u)) return UsageError(self);

    CTorviaDoc a;
    if (!LoadImageDocument(self.name, files[0], line.IsSet("any-size"), a)) return kExitFileError;
    Image b{};
    std::string bName;
    if (radio) {
        if (!LoadLinkSettings(self.name)) return kExitFileError;
        const auto job = NewJob(Direction::read, target);
        // Set before the job runs, so that a backup of what was read carries this reason; the
        // backups command shows it as "read to compare".
        job->backupOrigin.reason = BackupReason::compare;
        // A failed transfer ends the command with the job's own status, before anything is
        // compared.
        if (const int status = RunRadioJob(self.name, job, "reading", target); status != kExitOk) return status;
        b = job->buffer;
        bName = "the radio";
    } else {
        CTorviaDoc other;
        if (!LoadImageDocument(self.name, files[1], line.IsSet("any-size"), other)) return kExitFileError;
        // The image is copied out because `other` ends with this block, while `b` is compared
        // after it.
        b = other.image;
        bName = files[1];
    }

    const std::vector<ImageDifference> differences = DifferencesByArea(a.image, b);
    if (line.IsSet("json")) {
        PrintJson(DifferencesJson(differences));
    } else {
        PrintDifferences(differences, files[0], bName);
    }
    // kExitFailure stands for "they differ" here, even though the command did its work; a script
    // can test it without reading the output.
    return differences.empty() ? kExitOk : kExitFailure;
}

}  // namespace cli
