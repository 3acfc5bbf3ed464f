/*
 * Takes an exclusive advisory lock by opening the file and trying flock without blocking, again
 * and again until a deadline. The open descriptor is the lock, so closing it, in the destructor or
 * before a retry, releases it.
 */
#include "platform/file_lock.h"

#include "platform/tick.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr std::uint32_t kRetryMs = 10;

// Whether `fd` still is the file `path` names.
bool StillNamed(int fd, const std::filesystem::path& path) {
    struct stat held {};
    struct stat named {};
    return ::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

}  // namespace

FileLock::FileLock(const std::filesystem::path& path, std::chrono::milliseconds patience, std::error_code& error) {
    error.clear();
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (true) {
        // O_NONBLOCK keeps the open itself from waiting when the path names a pipe.
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) {
            if (errno != ENOENT) error = {errno, std::generic_category()};
            return;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            // If the file was replaced, this lock is on the old one; control falls through to
            // close it and open the path anew.
            if (StillNamed(fd, path)) return;
        } else if (errno != EWOULDBLOCK) {
            // A file system without locks: the read-modify-write goes on as
            // it would without them.
            ::close(fd);
            fd = -1;
            return;
        }
        ::close(fd);
        fd = -1;
        // Checked after an attempt, so a patience of zero still tries once.
        if (std::chrono::steady_clock::now() >= deadline) {
            error = std::make_error_code(std::errc::resource_unavailable_try_again);
            return;
        }
        SleepMs(kRetryMs);
    }
}

FileLock::~FileLock() {
    if (fd >= 0) ::close(fd);
}

}  // namespace platform
