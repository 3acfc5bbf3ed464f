// torvia-cli import IMAGE.data IN.csv [-o OUT.data] [--append | --replace] [--dry-run]:
// stores the rows of a channel list into the memory image. Rows that cannot
// be stored are reported and skipped, the others are written (exit 1 when
// any was skipped); a file that is no channel list changes nothing (exit 6).
// The channels in use the list does not name are kept and said, or cleared
// with --replace.
// Without -o the image file itself is replaced, atomically.

#include "core/lang_text.h"
#include "image/channel_csv.h"
#include "image/csv_texts.h"
#include "image/image_fields.h"
#include "platform/console.h"
#include "platform/file_lock.h"
#include "platform/same_file.h"
#include "tools/cli/cli_command.h"
#include "tools/cli/command_line.h"
#include "tools/cli/exit_codes.h"
#include "tools/cli/image_document.h"

#include <cstdio>
#include <optional>

namespace cli {

namespace {

// A dry run says what the import would do, since nothing was imported,
// down to each field that would change.
void PrintReport(const Image& before, const ChannelCsvImport& result, bool dryRun, bool replacing) {
    if (dryRun) {
        for (const ImageDifference& difference : DifferencesByArea(before, result.image)) {
            std::printf("would change %s\n", platform::Printable(ChangeText(difference)).c_str());
        }
    }
    for (const CsvReportEntry& entry : result.report) {
        std::printf("line %d: %s: ", entry.line, SkipsRow(entry.issue.problem) ? "skipped" : "warning");
        std::printf(
            "%s\n",
            FilledText(CsvProblemText(entry.issue.problem).english, platform::Printable(entry.issue.detail)).c_str());
    }
    if (!result.unlistedChannels.empty()) {
        std::string channels;
        for (const int channel : result.unlistedChannels) {
            channels += (channels.empty() ? "" : ", ") + std::to_string(channel);
        }
        std::printf("channels %s are in use and not in the list: %s\n", channels.c_str(),
                    replacing ? (dryRun ? "would be cleared" : "cleared") : "kept");
    }
    std::printf("%d %s, %d skipped, %d warnings\n", result.imported, dryRun ? "would be imported" : "imported",
                result.skipped, result.warnings);
}

}  // namespace

int RunImport(const CliCommand& self, const std::vector<std::string>& arguments) {
    CommandLine line{{"output", 'o', true}, {"append"}, {"replace"}, {"dry-run"}, kAnySizeOption};
    std::string problem;
    if (!line.Parse(arguments, problem)) return UsageError(self, problem);
    if (line.IsSet("append") && line.IsSet("replace"))
        return UsageError(self, "--append fills the empty channels; it cannot clear any (--replace)");
    const std::vector<std::string>& positional = line.Positional();
    if (positional.size() != 2) return UsageError(self);
    const std::string& imagePath = positional[0];
    const std::string& listPath = positional[1];
    const std::string output = line.IsSet("output") ? line.Value("output") : imagePath;

    if (platform::IsSameFile(output, listPath))
        return UsageError(self, "the output " + output + " is the channel list");
    // An import into the image itself reads, changes and replaces it: a
    // second program doing the same waits for its turn.
    std::optional<platform::FileLock> lock;
    if (!line.IsSet("dry-run") && platform::WriteSameFile(output, imagePath)) {
        std::error_code error;
        lock.emplace(imagePath, platform::kFileLockPatience, error);
        if (error) {
            std::fprintf(stderr,
                         "torvia-cli import: %s is being changed by another program (%s); nothing was changed\n",
                         imagePath.c_str(), error.message().c_str());
            return kExitFileError;
        }
    }
    CTorviaDoc doc;
    if (!LoadImageDocument(self.name, imagePath, line.IsSet("any-size"), doc)) return kExitFileError;
    // What the editors would correct on opening is corrected, and said: the
    // image written is one the check before a write accepts.
    for (const std::string& field : doc.CorrectOnOpening()) {
        std::printf("%s %s to a value the radio knows\n", line.IsSet("dry-run") ? "would correct" : "corrected",
                    platform::Printable(field).c_str());
    }
    ChannelList list;
    if (const std::error_code error = ReadChannelListFile(listPath, list)) {
        std::fprintf(stderr, "torvia-cli import: cannot read %s: %s\n", listPath.c_str(), error.message().c_str());
        return kExitFileError;
    }

    const CsvPlacement placement = line.IsSet("append")    ? CsvPlacement::append
                                   : line.IsSet("replace") ? CsvPlacement::replace
                                                           : CsvPlacement::byLocation;
    const ChannelCsvImport result = ImportChannelsCsv(doc, list, placement);
    if (result.refusal != CsvRefusal::none) {
        const std::string refusal =
            FilledText(CsvRefusalText(result.refusal).english, std::to_string(result.refusalLine));
        std::fprintf(stderr, "torvia-cli import: %s %s; nothing was changed\n", listPath.c_str(), refusal.c_str());
        return kExitFileError;
    }
    // The image is saved before the report is printed: a reader of the
    // report that goes away early must not cost the import.
    const Image before = doc.image;
    if (!line.IsSet("dry-run")) {
        doc.Edit({"IDS_STEP_IMPORT"}, [&](Image& image) { image = result.image; });
        std::error_code error;
        if (!doc.SaveDataFile(output, error)) {
            std::fprintf(stderr, "torvia-cli import: cannot write %s: %s\n", output.c_str(), error.message().c_str());
            return kExitFileError;
        }
    }
    PrintReport(before, result, line.IsSet("dry-run"), placement == CsvPlacement::replace);
    return result.skipped == 0 ? kExitOk : kExitFailure;
}

}  // namespace cli
