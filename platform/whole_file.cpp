#include "platform/whole_file.h"

#include "platform/file_error.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

std::error_code LastError() { return {errno, std::generic_category()}; }

class Descriptor {
public:
    explicit Descriptor(int fd) : fd(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
    int fd;
};

// Reads up to `count` bytes (at most `count`, whatever the file claims).
std::error_code Read(const std::filesystem::path& path, std::size_t count, bool refuseMore, std::string& content) {
    content.clear();
    // Non-blocking, so that opening a named pipe returns at once; it is
    // refused below like every other file that is not a regular one.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.fd < 0) return LastError();
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) return LastError();
    if (S_ISDIR(info.st_mode)) return std::make_error_code(std::errc::is_a_directory);
    if (!S_ISREG(info.st_mode)) return FileError::notRegularFile;
    if (refuseMore && info.st_size > 0 && static_cast<std::size_t>(info.st_size) > count) return FileError::tooLarge;

    // One byte more than wanted tells a file that grew (or that reports no
    // size, as /proc files do) from one that fits. The buffer starts at the
    // size the file reports and grows only for a file that reports none or
    // grew meanwhile, never past what the caller can use.
    const std::size_t wanted = refuseMore ? count + 1 : count;
    constexpr std::size_t kFirstStep = 4096;
    const std::size_t reported = info.st_size > 0 ? static_cast<std::size_t>(info.st_size) + 1 : kFirstStep;
    content.resize(std::min(wanted, reported));
    std::size_t done = 0;
    while (done < wanted) {
        if (done == content.size()) content.resize(std::min(wanted, std::max(kFirstStep, 2 * content.size())));
        const ssize_t got = ::read(file.fd, content.data() + done, content.size() - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            const std::error_code error = LastError();
            content.clear();
            return error;
        }
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    content.resize(done);
    if (refuseMore && done > count) {
        content.clear();
        return FileError::tooLarge;
    }
    return {};
}

}  // namespace

std::error_code ReadWholeFile(const std::filesystem::path& path, std::size_t limit, std::string& content) {
    return Read(path, limit, true, content);
}

std::error_code ReadFileStart(const std::filesystem::path& path, std::size_t count, std::string& content) {
    return Read(path, count, false, content);
}

}  // namespace platform
