#pragma once
// Stands in for the share modes a read-modify-write of a file relies on: an
// advisory lock on the file, held from before it is read until its new
// content has replaced it, so that two programs changing one file at once
// take turns instead of one losing the other's change. The lock is on the
// file the path names at the time: when a writer has replaced it (a new
// file renamed over it) while we waited, the lock is taken on the new one.

#include <chrono>
#include <filesystem>
#include <system_error>

namespace platform {

class FileLock {
public:
    // Waits up to `patience` for the lock on `path`. A missing file needs
    // no lock: the lock is held and empty. On failure `error` says why
    // (resource_unavailable_try_again when another program kept it).
    FileLock(const std::filesystem::path& path, std::chrono::milliseconds patience, std::error_code& error);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    int fd = -1;
};

// How long a read-modify-write waits for another one of the same file.
inline constexpr std::chrono::milliseconds kFileLockPatience{10000};

}  // namespace platform
