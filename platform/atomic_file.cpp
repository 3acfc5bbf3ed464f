#include "platform/atomic_file.h"

#include "platform/file_error.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <random>
#include <string>
#include <string_view>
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

// A named temporary carries this marker, its writer's process id and a
// random part: ".torvia-tmp.4711.a1B2c3". Only a name of that form whose
// writer is gone can be a leftover of ours; any other file is the user's.
constexpr std::string_view kTemporaryMarker = ".torvia-tmp.";

std::string TemporaryPrefix() { return std::string(kTemporaryMarker) + std::to_string(::getpid()) + "."; }

// The writer's process id in a temporary's name; nothing for any other name.
std::optional<pid_t> TemporaryWriter(std::string_view name) {
    if (!name.starts_with(kTemporaryMarker)) return std::nullopt;
    name.remove_prefix(kTemporaryMarker.size());
    const std::size_t dot = name.find('.');
    if (dot == 0 || dot == std::string_view::npos || name.size() - dot - 1 != 6) return std::nullopt;
    pid_t pid = 0;
    for (const char c : name.substr(0, dot)) {
        if (c < '0' || c > '9' || pid > 99999999) return std::nullopt;
        pid = pid * 10 + (c - '0');
    }
    return pid;
}

bool IsRunning(pid_t pid) { return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM); }

// The temporaries of writes whose process was killed between naming the
// file and its rename: our marker, a writer that is gone, untouched for over
// a minute (a process id of another machine on a shared folder means
// nothing here).
void RemoveStaleTemporaries(const std::filesystem::path& folder) {
    const auto oldest = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(1);
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::optional<pid_t> writer = TemporaryWriter(entry.path().filename().string());
        if (!writer || IsRunning(*writer)) continue;
        std::error_code ignored;
        if (entry.is_symlink(ignored) || !entry.is_regular_file(ignored)) continue;
        if (entry.last_write_time(ignored) < oldest && !ignored) std::filesystem::remove(entry.path(), ignored);
    }
}

// The new content in a file of the target's folder that has no name yet
// (nothing is left behind when the process dies), or, where the file system
// has no unnamed files, in a named temporary. `named` is the temporary's
// path, or empty for an unnamed file.
int OpenTemporary(const std::filesystem::path& folder, std::string& named) {
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0) {
        named.clear();
        return fd;
    }
    named = (folder / (TemporaryPrefix() + "XXXXXX")).string();
    return ::mkstemp(named.data());
}

// Gives an unnamed temporary a name of our own form in `folder`; `named`
// stays empty when it could not.
std::error_code NameTemporary(int fd, const std::filesystem::path& folder, std::string& named) {
    static constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::minstd_rand random(std::random_device{}());
    const std::string proc = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = TemporaryPrefix();
        for (int i = 0; i < 6; ++i) name += kLetters[random() % kLetters.size()];
        const std::string path = (folder / name).string();
        if (::linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            named = path;
            return {};
        }
        if (errno != EEXIST) return LastError();
    }
    return std::make_error_code(std::errc::file_exists);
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

    const std::filesystem::path folder = FolderOf(target);
    RemoveStaleTemporaries(folder);
    // A short name of its own, so that a target name at the file system's
    // length limit still leaves room for it.
    std::string temporary;
    const int fd = OpenTemporary(folder, temporary);
    if (fd < 0) {
        error = LastError();
        return false;
    }
    TakeOverAttributes(fd, existing);
    if (!WriteAll(fd, content) || ::fsync(fd) != 0) {
        error = LastError();
    } else if (temporary.empty()) {
        error = NameTemporary(fd, folder, temporary);
    }
    if (error) {
        ::close(fd);
        if (!temporary.empty()) ::unlink(temporary.c_str());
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
