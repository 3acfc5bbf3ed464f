// torvia-cli backups [--json]: the backups of what radios held, newest
// first, each with the time it was read, the device, the channels in use
// and the first of their names, and why it was taken; a file among them that is no memory image
// is named with its fault.

#include "link/radio_backups.h"
#include "platform/console.h"
#include "tools/cli/cli_command.h"
#include "tools/cli/command_line.h"
#include "tools/cli/exit_codes.h"

#include <cstdio>

namespace cli {

namespace {

struct Listed {
    RadioBackup backup;
    BackupContent content;
    std::error_code error;
};

// The order of ListRadioBackups is kept. A file that can't be read stays in the list with its
// error, so one bad file doesn't hide the others.
std::vector<Listed> ReadBackups() {
    std::vector<Listed> listed;
    for (RadioBackup& backup : ListRadioBackups(RadioBackupFolder())) {
        // The backup is moved out of the folder listing here, so its path has to be taken from
        // `entry` from now on, not from `backup`.
        Listed entry{std::move(backup), {}, {}};
        // The image only serves the read. The callers use the summary in `content` and the error,
        // so the image is dropped after each round.
        Image image{};
        ReadBackupContent(entry.backup.path, image, entry.content, entry.error);
        listed.push_back(std::move(entry));
    }
    return listed;
}

// An entry has either "error" or the pair "channels" and "names", never both, so a reader of the
// JSON can tell a bad file by its "error" key.
platform::JsonValue BackupsJson(const std::vector<Listed>& listed) {
    platform::JsonValue::Array list;
    for (const Listed& entry : listed) {
        platform::JsonValue object = platform::JsonValue::Object{
            {"file", entry.backup.path.string()},
            {"taken", entry.backup.taken},
            {"device", entry.backup.device},
            {"reason", BackupReasonWord(entry.backup.origin.reason)},
        };
        // The key is there only for a backup taken before a write. Its value is empty when the
        // document written had never been saved, which WhyText puts into words.
        if (entry.backup.origin.reason == BackupReason::beforeWrite)
            object["writtenFile"] = entry.backup.origin.writtenFile;
        if (entry.error) {
            object["error"] = entry.error.message();
        } else {
            object["channels"] = entry.content.channelsInUse;
            object["names"] =
                platform::JsonValue::Array(entry.content.firstNames.begin(), entry.content.firstNames.end());
        }
        list.push_back(std::move(object));
    }
    return list;
}

// Why a backup was taken: "read", "before writing /home/ann/club.data".
std::string WhyText(const BackupOrigin& origin) {
    // `read` leaves the switch and shares the return below it, so the function still returns a
    // text for a value that no case names.
    switch (origin.reason) {
    case BackupReason::read: break;
    case BackupReason::beforeWrite:
        return "before writing " +
               (origin.writtenFile.empty() ? std::string("a document never saved") : origin.writtenFile);
    case BackupReason::compare: return "read to compare";
    }
    return "read";
}

void PrintBackups(const std::vector<Listed>& listed) {
    if (listed.empty()) std::printf("No backups in %s\n", RadioBackupFolder().c_str());
    for (const Listed& entry : listed) {
        std::string what;
        if (entry.error) {
            what = "cannot be read: " + entry.error.message();
        } else {
            what = std::to_string(entry.content.channelsInUse) + " channels";
            for (std::size_t i = 0; i < entry.content.firstNames.size(); ++i) {
                // Names come out of a radio's memory, so they pass through Printable before they
                // reach the terminal. With 12 channels in use and the names Alpha and Beta the
                // text is "12 channels: Alpha, Beta".
                what += (i == 0 ? ": " : ", ") + platform::Printable(entry.content.firstNames[i]);
            }
        }
        std::printf("%s  %s  %s\n  %s\n  %s\n", entry.backup.taken.c_str(), entry.backup.device.c_str(), what.c_str(),
                    WhyText(entry.backup.origin).c_str(), entry.backup.path.c_str());
    }
}

}  // namespace

int RunBackups(const CliCommand& self, const std::vector<std::string>& arguments) {
    CommandLine line{{"json"}};
    std::string problem;
    if (!line.Parse(arguments, problem)) return UsageError(self, problem);
    if (!line.Positional().empty()) return UsageError(self);
    // A folder that is none, or cannot be read, is no empty list.
    const std::filesystem::path folder = RadioBackupFolder();
    std::error_code error;
    // A folder that doesn't exist yet passes this test and ends as an empty list.
    if (std::filesystem::exists(folder, error) && !std::filesystem::is_directory(folder, error)) {
        std::fprintf(stderr, "torvia-cli backups: %s is no folder; no backups can be kept there\n", folder.c_str());
        return kExitFileError;
    }
    // The iterator is opened only for the error it sets, which replaces the one left by the test
    // above. A missing folder is let through, since it only means that there are no backups.
    if (std::filesystem::directory_iterator(folder, error); error && error != std::errc::no_such_file_or_directory) {
        std::fprintf(stderr, "torvia-cli backups: cannot read %s: %s\n", folder.c_str(), error.message().c_str());
        return kExitFileError;
    }
    const std::vector<Listed> listed = ReadBackups();
    if (line.IsSet("json")) {
        PrintJson(BackupsJson(listed));
    } else {
        PrintBackups(listed);
    }
    // Backups that could not be read don't change the exit status; they show only in the output.
    return kExitOk;
}

}  // namespace cli
