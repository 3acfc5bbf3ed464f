#include "platform/atomic_file.h"

#include "platform/file_error.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace platform {

namespace {

// As many links as the system itself follows before it gives up (ELOOP).
constexpr int kMaxLinks = 40;

std::error_code LastError() { return {errno, std::generic_category()}; }

std::filesystem::path FolderOf(const std::filesystem::path& path) {
    return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

// The file a write to `path` lands in: `path` itself, or the end of its
// chain of symbolic links (which need not exist yet).
std::error_code FollowLinks(const std::filesystem::path& path, std::filesystem::path& target) {
    target = path;
    for (int hops = 0; hops < kMaxLinks; ++hops) {
        struct stat info {};
        if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return {};
        char link[PATH_MAX];
        const ssize_t length = ::readlink(target.c_str(), link, sizeof link);
        if (length < 0) return LastError();
        if (static_cast<std::size_t>(length) == sizeof link) return std::make_error_code(std::errc::filename_too_long);
        const std::filesystem::path next(std::string(link, static_cast<std::size_t>(length)));
        target = next.is_absolute() ? next : FolderOf(target) / next;
    }
    return std::make_error_code(std::errc::too_many_symbolic_link_levels);
}

bool MayWrite(const std::filesystem::path& path, const struct stat& info) {
    // The system lets root write any file; a file without any write bit is
    // one its owner meant to keep, so root is refused it too.
    if (::geteuid() == 0) return (info.st_mode & 0222) != 0;
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

// What must hold before `target` (links followed) is replaced; the status of
// the existing file, if any, in `existing`.
std::error_code CheckTarget(const std::filesystem::path& target, std::optional<struct stat>& existing) {
    if (target.empty()) return std::make_error_code(std::errc::no_such_file_or_directory);
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) return std::make_error_code(std::errc::is_a_directory);
        if (!S_ISREG(info.st_mode)) return FileError::notRegularFile;
        if (!MayWrite(target, info)) return std::make_error_code(std::errc::permission_denied);
        existing = info;
    } else if (errno != ENOENT) {
        return LastError();
    }
    // "name/" names a folder, which is never replaced by a file.
    if (!target.has_filename()) return std::make_error_code(std::errc::is_a_directory);
    const std::filesystem::path folder = FolderOf(target);
    struct stat folderInfo {};
    if (::stat(folder.c_str(), &folderInfo) != 0) return LastError();
    if (!S_ISDIR(folderInfo.st_mode)) return std::make_error_code(std::errc::not_a_directory);
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) return LastError();
    return {};
}

// Gives the temporary file the mode, owner and group of the file it
// replaces, or the usual mode of a new file rather than mkstemp's 0600.
void TakeOverAttributes(int fd, const std::optional<struct stat>& existing) {
    if (!existing) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
        return;
    }
    // Owner first: a change of owner clears the set-id bits the mode then
    // restores. Only root may give a file away; anyone may keep the group
    // where they belong to it, and otherwise the file becomes their own.
    if (::fchown(fd, existing->st_uid, existing->st_gid) != 0) ::fchown(fd, static_cast<uid_t>(-1), existing->st_gid);
    ::fchmod(fd, existing->st_mode & 07777);
}

bool WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The temporaries of writes whose process was killed before its rename: our
// own name pattern, a regular file, untouched for over a minute (a write in
// progress touches its file all the time).
void RemoveStaleTemporaries(const std::filesystem::path& folder) {
    constexpr std::string_view kPrefix = ".torvia-";
    constexpr std::size_t kNameLength = kPrefix.size() + 6;
    const auto oldest = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(1);
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.size() != kNameLength || !name.starts_with(kPrefix)) continue;
        std::error_code ignored;
        if (entry.is_symlink(ignored) || !entry.is_regular_file(ignored)) continue;
        if (entry.last_write_time(ignored) < oldest && !ignored) std::filesystem::remove(entry.path(), ignored);
    }
}

}  // namespace

std::error_code CheckReplaceable(const std::filesystem::path& path) {
    std::filesystem::path target;
    if (const std::error_code error = FollowLinks(path, target)) return error;
    std::optional<struct stat> existing;
    return CheckTarget(target, existing);
}

std::error_code CheckRoomFor(const std::filesystem::path& path, std::size_t bytes) {
    std::filesystem::path target;
    if (const std::error_code error = FollowLinks(path, target)) return error;
    struct statvfs space {};
    if (::statvfs(FolderOf(target).c_str(), &space) != 0) return LastError();
    const auto available = static_cast<unsigned long long>(space.f_bavail) * space.f_frsize;
    return available < bytes ? std::make_error_code(std::errc::no_space_on_device) : std::error_code();
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view content, std::error_code& error) {
    std::filesystem::path target;
    std::optional<struct stat> existing;
    error = FollowLinks(path, target);
    if (!error) error = CheckTarget(target, existing);
    if (error) return false;

    RemoveStaleTemporaries(FolderOf(target));
    // A short name of its own, so that a target name at the file system's
    // length limit still leaves room for it.
    std::string temporary = (FolderOf(target) / ".torvia-XXXXXX").string();
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        error = LastError();
        return false;
    }
    TakeOverAttributes(fd, existing);
    if (!WriteAll(fd, content) || ::fsync(fd) != 0) {
        error = LastError();
        ::close(fd);
        ::unlink(temporary.c_str());
        return false;
    }
    if (::close(fd) != 0 || ::rename(temporary.c_str(), target.c_str()) != 0) {
        error = LastError();
        ::unlink(temporary.c_str());
        return false;
    }
    error.clear();
    return true;
}

}  // namespace platform
