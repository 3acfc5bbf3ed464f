/*
 * Keeps images read from a radio as files in one folder, lists them and prunes the oldest. A
 * finished job goes through KeepBackupOfRead, which lets only whole reads pass, to
 * KeepRadioBackup. That one lists the folder, compares the image with the device's newest backup,
 * claims a file name, writes the image and then its record, and lists again to prune. Nothing is
 * remembered between calls, so the folder's contents alone decide order and duplicates.
 */
#include "link/radio_backups.h"

#include "image/channel_records.h"
#include "platform/atomic_file.h"
#include "platform/code_page.h"
#include "platform/file_error.h"
#include "platform/user_folders.h"
#include "platform/whole_file.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <optional>
#include <tuple>

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kStampLength = 17;  // "2026-12-16_041233"
constexpr std::string_view kExtension = ".data";
constexpr std::size_t kNamesShown = 3;

// "2026-12-16_041233" in local time.
std::string Stamp(std::chrono::system_clock::time_point when) {
    // Local time repeats when clocks go back an hour, so a stamp is not unique; ClaimBackupName
    // settles collisions.
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    ::localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d_%H%M%S", &local);
    return text;
}

bool IsDigitAt(std::string_view text, std::size_t at) { return text[at] >= '0' && text[at] <= '9'; }

// A backup's name: the stamp, '_', the device, ".data".
bool ParseBackupName(const std::string& name, RadioBackup& backup) {
    // The name must be longer than 17 + 1 + 5 = 23 characters, which leaves at least one for the
    // device and keeps the loop below inside the string.
    if (name.size() <= kStampLength + 1 + kExtension.size() || !name.ends_with(kExtension)) return false;
    constexpr std::string_view kPattern = "0000-00-00_000000_";
    for (std::size_t i = 0; i < kPattern.size(); ++i) {
        // A '0' in the pattern accepts any digit, other characters must match exactly. Only the
        // shape is checked, not whether the date exists.
        if (kPattern[i] == '0' ? !IsDigitAt(name, i) : name[i] != kPattern[i]) return false;
    }
    backup.taken = name.substr(0, 10) + ' ' + name.substr(11, 2) + ':' + name.substr(13, 2) + ':' + name.substr(15, 2);
    // A copy number stays in the device part: "..._ttyUSB0-2.data" gives "ttyUSB0-2" until a
    // record replaces it.
    backup.device = name.substr(kPattern.size(), name.size() - kPattern.size() - kExtension.size());
    return true;
}

constexpr std::string_view kAboutExtension = ".about";
constexpr std::string_view kAboutMagic = "torvia backup 1\n";

// Only the last extension is replaced, so dots within the device name survive: "a.b.data" becomes
// "a.b.about".
fs::path AboutFileOf(fs::path backup) { return backup.replace_extension(kAboutExtension); }

// "2026-12-16 04:12:33" in local time.
std::string TakenText(std::int64_t seconds) {
    const auto time = static_cast<std::time_t>(seconds);
    std::tm local{};
    ::localtime_r(&time, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

// ReadAbout searches this list to turn a word back into a reason. A reason absent here would be
// written but read back as a plain read.
constexpr BackupReason kReasons[] = {BackupReason::read, BackupReason::beforeWrite, BackupReason::compare};

// The lines must stay in the order in which ReadAbout asks for them.
std::string AboutText(const RadioBackup& backup) {
    std::string text = std::string(kAboutMagic) + "order " + std::to_string(backup.order) + "\ntaken " +
                       std::to_string(backup.takenAt) + "\ndevice " + backup.devicePath + "\nreason " +
                       BackupReasonWord(backup.origin.reason) + '\n';
    if (!backup.origin.writtenFile.empty()) text += "file " + backup.origin.writtenFile + '\n';
    return text;
}

// What the ".about" file beside a backup records; false when it has none
// that reads.
bool ReadAbout(const fs::path& backup, RadioBackup& about) {
    std::string text;
    if (platform::ReadFileStart(AboutFileOf(backup), 4096, text) || !text.starts_with(kAboutMagic)) return false;
    std::string_view rest = std::string_view(text).substr(kAboutMagic.size());
    // Takes one "key value" line off the front of rest. With "order 12\n" the key has 5 characters
    // and the newline is at 8, so the value is the 8 - 5 - 1 = 2 characters from 6, "12". On a
    // mismatch rest does not move, so an optional line can be missing and the next key still be
    // tried.
    const auto line = [&rest](std::string_view key) -> std::optional<std::string_view> {
        if (!rest.starts_with(key) || rest.size() <= key.size() || rest[key.size()] != ' ') return std::nullopt;
        const std::size_t end = rest.find('\n');
        if (end == std::string_view::npos) return std::nullopt;
        const std::string_view value = rest.substr(key.size() + 1, end - key.size() - 1);
        rest.remove_prefix(end + 1);
        return value;
    };
    // Parsing must stop exactly at the end of the value, so "12x" is refused.
    const auto number = [](std::optional<std::string_view> text, auto& value) {
        return text &&
               std::from_chars(text->data(), text->data() + text->size(), value).ptr == text->data() + text->size();
    };
    if (!number(line("order"), about.order) || !number(line("taken"), about.takenAt)) return false;
    const std::optional<std::string_view> device = line("device");
    if (!device) return false;
    about.devicePath = std::string(*device);
    // Backups kept before reasons were recorded were reads.
    if (const std::optional<std::string_view> reason = line("reason")) {
        // An unknown word leaves the default reason, and the record still counts as read.
        const auto known = std::ranges::find(kReasons, *reason, BackupReasonWord);
        if (known != std::end(kReasons)) about.origin.reason = *known;
    }
    if (const std::optional<std::string_view> file = line("file")) about.origin.writtenFile = std::string(*file);
    return true;
}

// A new file of its own for the backup: another program keeping a backup
// of a device of the same name in the same second gets another name.
fs::path ClaimBackupName(const fs::path& folder, const std::string& stem, std::error_code& error) {
    for (int copy = 1;; ++copy) {
        const fs::path path = folder / (stem + (copy > 1 ? '-' + std::to_string(copy) : "") + std::string(kExtension));
        // Mode "wx" fails when the file exists, so creating the empty file claims the name in one
        // step. The second try is named "-2".
        if (std::FILE* file = std::fopen(path.c_str(), "wx")) {
            std::fclose(file);
            return path;
        }
        // Only a taken name leads to another try; any other error, such as a folder without write
        // permission, ends the search at once.
        if (errno != EEXIST || copy > 1000) {
            error = std::error_code(errno, std::generic_category());
            return {};
        }
    }
}

// Asks for one byte more than an image has, so a longer file differs in length. The cast matters
// where char is signed: byte 0xFF would otherwise compare as -1 against 255. An unreadable file
// counts as different, so the image is kept anew.
bool HoldsImage(const fs::path& path, const Image& image) {
    std::string bytes;
    if (platform::ReadFileStart(path, kImageSize + 1, bytes)) return false;
    return std::ranges::equal(bytes, image, [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

// The port scan stops at the first radio that answers, so at most one attempt is marked.
std::string DeviceAnswered(const RwJob& job) {
    for (const PortAttempt& attempt : job.portsTried) {
        if (attempt.answered) return attempt.device;
    }
    return job.device;
}

}  // namespace

fs::path RadioBackupFolder() {
    const fs::path data = platform::DataFolder();
    // An empty data folder stays empty, since appending to it would give a path relative to the
    // current directory. KeepRadioBackup reports the empty path as an error.
    return data.empty() ? data : data / "torvia" / "radio-backups";
}

std::string BackupDeviceName(const std::string& devicePath) {
    // "/dev/pts/3" is "pts_3"; a device elsewhere is named by its file.
    constexpr std::string_view kDevices = "/dev/";
    std::string name = devicePath.starts_with(kDevices) ? devicePath.substr(kDevices.size())
                                                        : fs::path(devicePath).filename().string();
    std::error_code error;
    // Without this directory the range is empty and the name from above stands.
    for (const fs::directory_entry& link : fs::directory_iterator("/dev/serial/by-id", error)) {
        std::error_code same;
        // The comparison follows symbolic links, so a by-id link matches the device node it points
        // to.
        if (fs::equivalent(link.path(), devicePath, same)) {
            name = link.path().filename().string();
            break;
        }
    }
    // Replacing '/' also keeps the result a single file name.
    for (char& c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                           c == '_' || c == '-';
        if (!plain) c = '_';
    }
    return name.empty() ? std::string("radio") : name;
}

std::vector<RadioBackup> ListRadioBackups(const fs::path& folder) {
    std::vector<RadioBackup> backups;
    std::error_code error;
    // A folder that does not exist yet gives an empty list.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        RadioBackup backup;
        std::error_code kind;
        if (!entry.is_regular_file(kind) || !ParseBackupName(entry.path().filename().string(), backup)) continue;
        backup.path = entry.path();
        if (ReadAbout(backup.path, backup)) {
            backup.taken = TakenText(backup.takenAt);
            // Worked out from the recorded path at listing time, so it follows the by-id links
            // present now, not those at the time of the backup.
            backup.device = BackupDeviceName(backup.devicePath);
        } else {
            // Kept before backups were described: the file's own time.
            const auto written = entry.last_write_time(kind);
            backup.takenAt = std::chrono::duration_cast<std::chrono::seconds>(
                                 std::chrono::file_clock::to_sys(written).time_since_epoch())
                                 .count();
            // A bare name such as "ttyUSB0" does not equal the path "/dev/ttyUSB0", so
            // KeepRadioBackup does not take this backup for that device's newest.
            backup.devicePath = backup.device;
        }
        backups.push_back(std::move(backup));
    }
    // Newest first by the order they were taken in; those without one by
    // their file's time.
    std::ranges::sort(backups, std::ranges::greater{},
                      [](const RadioBackup& b) { return std::tuple(b.order, b.takenAt, b.path.filename()); });
    return backups;
}

BackupResult KeepRadioBackup(const fs::path& folder, const Image& image, const std::string& devicePath,
                             std::chrono::system_clock::time_point when, std::size_t kept, const BackupOrigin& origin) {
    // The outcome starts as failed, so an early return needs to set only the error.
    BackupResult result;
    if (folder.empty()) {
        result.error = std::make_error_code(std::errc::no_such_file_or_directory);
        return result;
    }
    fs::create_directories(folder, result.error);
    if (result.error) return result;
    std::vector<RadioBackup> backups = ListRadioBackups(folder);
    // The list is newest first, so the first match is the device's newest. Older backups are not
    // compared: after images A and B, reading A again is kept.
    const auto newest =
        std::ranges::find_if(backups, [&](const RadioBackup& backup) { return backup.devicePath == devicePath; });
    if (newest != backups.end() && HoldsImage(newest->path, image)) {
        result.outcome = BackupResult::Outcome::alreadyKept;
        result.path = newest->path;
        return result;
    }
    RadioBackup backup;
    backup.path = ClaimBackupName(folder, Stamp(when) + '_' + BackupDeviceName(devicePath), result.error);
    if (result.error) return result;
    backup.takenAt = std::chrono::duration_cast<std::chrono::seconds>(when.time_since_epoch()).count();
    // One above the highest order in the folder, independent of the clock. Backups without a
    // record count as 0, so orders 0, 0 and 7 give 8.
    backup.order = backups.empty() ? 1 : std::ranges::max(backups, {}, &RadioBackup::order).order + 1;
    backup.devicePath = devicePath;
    backup.origin = origin;
    const std::string_view bytes(reinterpret_cast<const char*>(image.data()), image.size());
    if (!platform::WriteFileAtomically(backup.path, bytes, result.error) ||
        !platform::WriteFileAtomically(AboutFileOf(backup.path), AboutText(backup), result.error)) {
        // The claimed file must not remain as a backup without its image or record. A separate
        // error object keeps the reason for the failed write in the result.
        std::error_code removal;
        fs::remove(backup.path, removal);
        return result;
    }
    result.outcome = BackupResult::Outcome::kept;
    result.path = backup.path;
    // The oldest beyond the limit go; the new one stays whatever the others
    // say, and a backup that will not go stays.
    backups = ListRadioBackups(folder);
    std::erase_if(backups, [&](const RadioBackup& other) { return other.path == backup.path; });
    // The new backup takes one place, so with kept 5 the others at 0 to 3 stay and removal starts
    // at 4. Raising 0 to 1 before subtracting prevents the unsigned value from wrapping.
    for (std::size_t i = std::max<std::size_t>(kept, 1) - 1; i < backups.size(); ++i) {
        std::error_code removal;
        // The record goes only after its backup has gone, so a backup that stays keeps its
        // description.
        if (fs::remove(backups[i].path, removal)) fs::remove(AboutFileOf(backups[i].path), removal);
    }
    return result;
}

// These words are stored in the records; changing one makes existing records with it read back as
// plain reads.
const char* BackupReasonWord(BackupReason reason) {
    switch (reason) {
    case BackupReason::read: break;
    case BackupReason::beforeWrite: return "before-write";
    case BackupReason::compare: return "compare";
    }
    return "read";
}

BackupResult KeepBackupOfRead(const RwJob& job, std::size_t kept) {
    // A check after a write also ends as readComplete but with a shorter readEnd, and its buffer
    // is not wholly the radio's memory.
    if (job.direction.load() != Direction::read || job.status.load() != JobStatus::readComplete ||
        job.readEnd != radio::kMemorySize) {
        return {BackupResult::Outcome::nothing, {}, {}};
    }
    return KeepRadioBackup(RadioBackupFolder(), job.buffer, DeviceAnswered(job), std::chrono::system_clock::now(), kept,
                           job.backupOrigin);
}

bool ReadBackupContent(const fs::path& path, Image& image, BackupContent& content, std::error_code& error) {
    std::string bytes;
    error = platform::ReadFileStart(path, kImageSize + 1, bytes);
    // The extra byte asked for exposes files that are too long. Up to here neither image nor
    // content has been changed.
    if (!error && bytes.size() != kImageSize) error = platform::FileError::wrongKind;
    if (error) return false;
    std::ranges::copy(bytes, image.begin());
    content = {};
    for (int n = 0; n < kChannelCount; ++n) {
        if (!IsChannelInUse(image, n)) continue;
        ++content.channelsInUse;
        const std::string name = platform::CodePage::ToUtf8(FormatChannelName(image, n));
        // Channels without a name still count as in use, and counting goes on after three names
        // are collected.
        if (!name.empty() && content.firstNames.size() < kNamesShown) content.firstNames.push_back(name);
    }
    return true;
}
