#include "platform/mapped_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Reads up to `size` bytes of `fd` into `target`; the number read.
std::size_t ReadUpTo(int fd, char* target, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = ::read(fd, target + done, size - done);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

}  // namespace

bool MappedFile::Map(const std::string& path) {
    Unmap();
    // Non-blocking, so that a named pipe given as a file cannot hang the
    // program; it is refused below as not a regular file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= 0) {
        ::close(fd);
        return false;
    }
    // Windows does not let anyone shorten a mapped file; Linux does, and a
    // mapped page that has left the file kills the reader with SIGBUS (even
    // a private copy of it is dropped). So the mapping is a private one
    // filled from the file, which then stays valid whatever happens to the
    // file, and is made read-only like a view of the file.
    const auto length = static_cast<std::size_t>(info.st_size);
    void* view = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (view == MAP_FAILED) {
        ::close(fd);
        return false;
    }
    const std::size_t got = ReadUpTo(fd, static_cast<char*>(view), length);
    ::close(fd);
    if (got == 0 || ::mprotect(view, length, PROT_READ) != 0) {
        ::munmap(view, length);
        return false;
    }
    data = static_cast<const char*>(view);
    mapping = length;
    size = got;
    return true;
}

void MappedFile::Unmap() {
    if (data) ::munmap(const_cast<char*>(data), mapping);
    data = nullptr;
    size = 0;
    mapping = 0;
}

}  // namespace platform
