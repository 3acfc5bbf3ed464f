#pragma once
// Stands in for the read-only file mapping that the language reader searches
// in place: map a whole file for reading, look at its bytes, unmap it. An
// empty file cannot be mapped, as on the original platform. The view holds
// the file's bytes as they were when it was mapped, so another program
// shortening or rewriting the file cannot pull the bytes from under a reader.

#include <cstddef>
#include <string>

namespace platform {

class MappedFile {
public:
    MappedFile() = default;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile() { Unmap(); }

    // Maps the whole of an existing regular file; unmaps what was mapped
    // before. False when the file cannot be opened, is empty or cannot be
    // mapped.
    bool Map(const std::string& path);
    void Unmap();

    bool IsMapped() const { return data != nullptr; }
    const char* Data() const { return data; }
    std::size_t Size() const { return size; }

private:
    const char* data = nullptr;
    std::size_t size = 0;     // bytes of the file
    std::size_t mapping = 0;  // bytes mapped
};

}  // namespace platform
