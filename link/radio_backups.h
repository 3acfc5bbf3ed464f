#pragma once
// Every memory image read from a radio is kept as a backup in the user's
// data folder, so that what a radio held before it was overwritten is never
// lost: one file per read, named by the local date and time and the device
// ("2026-12-16_041233_usb-Prolific_...-port0.data"), written through the
// safe writer, never over another backup. Beside it a small ".about" file
// records when it was taken, in what order, and from which device (its full
// path): the name only helps the eye. A read that gives what the newest
// backup of its device holds is not kept twice, and only the newest backups
// are kept, by the order they were taken in, whatever the clock said.

#include "image/memory_image.h"
#include "link/rw_job.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

// $XDG_DATA_HOME/torvia/radio-backups, ~/.local/share/... by default.
std::filesystem::path RadioBackupFolder();

// The device as a backup names it: the /dev/serial/by-id name that links to
// `devicePath` where there is one, else the device's own name ("ttyUSB0");
// anything but letters, digits, '.', '_' and '-' becomes '_'.
std::string BackupDeviceName(const std::string& devicePath);

struct RadioBackup {
    std::filesystem::path path;
    std::string taken;   // "2026-12-16 04:12:33", local time
    std::string device;  // as BackupDeviceName gives it
    // What the ".about" file records; for a backup without one, its file's
    // time, order 0 and the device its name gives.
    std::int64_t takenAt = 0;  // seconds since the epoch
    std::uint64_t order = 0;   // grows with each backup kept in the folder
    std::string devicePath;    // the device it was read from
    BackupOrigin origin;       // a read for a backup without one
};

// The word a backup's record and `backups --json` use for `reason`:
// "read", "before-write", "compare".
const char* BackupReasonWord(BackupReason reason);

// The backups in `folder`, newest first (by the order they were taken in);
// files of other names are no backups and are left out.
std::vector<RadioBackup> ListRadioBackups(const std::filesystem::path& folder);

struct BackupResult {
    // nothing: the job read no whole image.
    enum class Outcome { nothing, kept, alreadyKept, failed } outcome = Outcome::failed;
    std::filesystem::path path;  // the backup that holds the image
    std::error_code error;       // why it could not be kept
};

// Keeps `image`, read from the device `devicePath` at `when` for `origin`,
// in `folder` unless the newest backup of that device holds it already;
// then removes the oldest backups beyond `kept` (the new one always stays).
BackupResult KeepRadioBackup(const std::filesystem::path& folder, const Image& image, const std::string& devicePath,
                             std::chrono::system_clock::time_point when, std::size_t kept,
                             const BackupOrigin& origin = {});

// A job that read the whole radio: its image is kept in RadioBackupFolder()
// under the device that answered, for the job's backup origin. Nothing for
// any other job.
BackupResult KeepBackupOfRead(const RwJob& job, std::size_t kept);

// What a backup holds, for a list of them: the channels in use and the
// first of their names (UTF-8 in the names' code page).
struct BackupContent {
    int channelsInUse = 0;
    std::vector<std::string> firstNames;
};
// False, with the reason, when the file is no memory image.
bool ReadBackupContent(const std::filesystem::path& path, Image& image, BackupContent& content, std::error_code& error);
