// torvia-cli write [--port N | --device PATH] [--verify] [--force]
// [--any-size] IN.data: writes a memory image to the radio (everything below
// its read-only area), and with --verify reads that part back and compares.
// An image holding values no editor produces is refused unless --force.
// With --backup the radio is read first and what it held kept as a backup.
// Several --device (or --port) write several radios at once.

#include "core/app_config.h"
#include "image/image_check.h"
#include "image/image_fields.h"
#include "tools/cli/cli_command.h"
#include "tools/cli/exit_codes.h"
#include "tools/cli/fleet_transfer.h"
#include "tools/cli/image_document.h"
#include "tools/cli/radio_transfer.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace cli {

namespace {

// The first of `lines` a line each, then how many of `total` were left out.
void PrintListed(const std::vector<std::string>& lines, std::size_t total) {
    for (std::size_t i = 0; i < lines.size() && i < kListedFirst; ++i) std::fprintf(stderr, "  %s\n", lines[i].c_str());
    const std::size_t shown = std::min(lines.size(), kListedFirst);
    if (total > shown) std::fprintf(stderr, "  and %zu more\n", total - shown);
}

// False after listing what makes the image implausible.
bool IsPlausible(const std::string& path, const CTorviaDoc& doc) {
    const std::vector<std::string> problems = FindImplausibleValues(doc);
    if (problems.empty()) return true;
    std::fprintf(stderr, "torvia-cli write: %s holds %zu value%s no editor makes; nothing was written:\n", path.c_str(),
                 problems.size(), problems.size() == 1 ? "" : "s");
    PrintListed(problems, problems.size());
    std::fprintf(stderr, "Give --force to write it all the same.\n");
    return false;
}

// The written file as a backup names it: by its absolute path.
std::string WrittenFileName(const std::string& path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.string();
}

// `text` as one word of a shell's command line.
std::string ShellWord(const std::string& text) {
    std::string word = "'";
    for (const char c : text) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return word + '\'';
}

}  // namespace

int RunWrite(const CliCommand& self, const std::vector<std::string>& arguments) {
    CommandLine line = RadioCommandLine({{"verify"}, {"force"}, {"backup"}, kAnySizeOption});
    std::string problem;
    if (!line.Parse(arguments, problem)) return UsageError(self, problem);
    RadioTarget target;
    if (!ParseRadioOptions(line, target, problem)) return UsageError(self, problem);
    if (line.Positional().size() != 1) return UsageError(self);

    const std::string& path = line.Positional()[0];
    CTorviaDoc doc;
    if (!LoadImageDocument(self.name, path, line.IsSet("any-size"), doc)) return kExitFileError;
    // The settings name the language file, whose lists the check counts.
    if (!LoadLinkSettings(self.name)) return kExitFileError;
    if (!line.IsSet("force") && !IsPlausible(path, doc)) return kExitFileError;
    if (const std::vector<RadioTarget> radios = FleetTargets(line, target); !radios.empty()) {
        if (const std::string shared = SharedDevice(radios); !shared.empty()) return UsageError(self, shared);
        std::vector<std::shared_ptr<FleetTask>> tasks;
        for (const RadioTarget& radio : radios) {
            auto task = std::make_shared<FleetTask>();
            task->job = NewJob(Direction::write, radio);
            task->job->buffer = doc.image;
            task->verify = line.IsSet("verify");
            task->backup = line.IsSet("backup");
            task->backupsKept = static_cast<std::size_t>(AppConfig::radioBackupsKept);
            task->writtenFile = WrittenFileName(path);
            tasks.push_back(std::move(task));
        }
        return RunFleet(self.name, tasks, target.quiet);
    }
    // The port that answered the backup's read is the configured port then.
    RadioTarget writeTarget = target;
    // The backup, the write and the check are steps of one progress.
    const int steps = 1 + int{line.IsSet("backup")} + int{line.IsSet("verify")};
    int step = 0;
    const auto activity = [&step, steps](const char* what) {
        ++step;
        return steps == 1 ? std::string(what)
                          : "step " + std::to_string(step) + '/' + std::to_string(steps) + ' ' + what;
    };
    BackupResult kept{BackupResult::Outcome::nothing, {}, {}};
    if (line.IsSet("backup")) {
        const auto backupRead = NewJob(Direction::read, target);
        backupRead->backupOrigin = {BackupReason::beforeWrite, WrittenFileName(path)};
        const int backedUp = RunRadioJob(self.name, backupRead, activity("backing up").c_str(), target, &kept);
        if (backedUp != kExitOk) {
            std::fprintf(stderr, "torvia-cli write: nothing was written: what the radio held could not be read.\n");
            return backedUp;
        }
        // The backup was asked for: without it the radio's memory would be
        // lost by the write.
        if (kept.outcome == BackupResult::Outcome::failed) {
            std::fprintf(stderr, "torvia-cli write: nothing was written: the backup asked for could not be kept.\n");
            return kExitFileError;
        }
        writeTarget.port = 0;
    }
    const auto job = NewJob(Direction::write, writeTarget);
    job->buffer = doc.image;

    const int status = RunRadioJob(self.name, job, activity("writing").c_str(), target);
    if (WrittenPartOf(*job) == WrittenPart::part && !kept.path.empty()) {
        std::fprintf(stderr,
                     "torvia-cli write: what the radio held before this write is kept in %s;\n"
                     "  to put it back: torvia-cli write --force %s\n",
                     kept.path.c_str(), ShellWord(kept.path.string()).c_str());
    }
    if (status != kExitOk || !line.IsSet("verify")) return status;

    // A second handshake on the port that answered, and the written part read back.
    RadioTarget sameRadio = target;
    sameRadio.port = 0;  // the port that answered is the configured port now
    const auto check = NewJob(Direction::read, sameRadio);
    check->readEnd = radio::kWritableEnd;
    const int checked = RunRadioJob(self.name, check, activity("verifying").c_str(), target);
    if (checked != kExitOk) {
        std::fprintf(stderr,
                     "torvia-cli write: the write itself completed (every block was acknowledged), but the check\n"
                     "could not be finished, so the radio's memory was not compared with %s.\n",
                     path.c_str());
        return checked;
    }
    const ImageComparison comparison = CompareImages(job->buffer, check->buffer, radio::kWritableEnd, kListedFirst);
    if (comparison.count != 0) {
        std::fprintf(stderr, "torvia-cli write: verify failed: %zu field%s of the radio differ from %s:\n",
                     comparison.count, comparison.count == 1 ? "" : "s", path.c_str());
        std::vector<std::string> differences;
        for (const ImageDifference& difference : comparison.first) differences.push_back(DifferenceText(difference));
        PrintListed(differences, comparison.count);
        return kExitWriteFailed;
    }
    std::printf("verified\n");
    return kExitOk;
}

}  // namespace cli
