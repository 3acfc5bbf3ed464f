#include "platform/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

bool MappedFile::Map(const std::string& path) {
    Unmap();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= 0) {
        ::close(fd);
        return false;
    }
    const auto length = static_cast<std::size_t>(info.st_size);
    void* view = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE, fd, 0);
    ::close(fd);
    if (view == MAP_FAILED) return false;
    // Unlike Windows, Linux lets another program shorten a mapped file, and a
    // page that has gone from the file kills the reader with SIGBUS. Touching
    // every page gives the mapping its own private copy, which then stays
    // valid whatever happens to the file; only then is it made read-only.
    auto* bytes = static_cast<volatile char*>(view);
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    for (std::size_t at = 0; at < length; at += page) bytes[at] = bytes[at];
    if (::mprotect(view, length, PROT_READ) != 0) {
        ::munmap(view, length);
        return false;
    }
    data = static_cast<const char*>(view);
    size = length;
    return true;
}

void MappedFile::Unmap() {
    if (data) ::munmap(const_cast<char*>(data), size);
    data = nullptr;
    size = 0;
}

}  // namespace platform
