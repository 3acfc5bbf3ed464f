#pragma once
// Stands in for the read-only file mapping that the language reader searches
// in place: map a whole file for reading, look at its bytes, unmap it. An
// empty file cannot be mapped, as on the original platform. The view holds
// the file's bytes as they were when it was mapped, so another program
// shortening or rewriting the file cannot pull the bytes from under a reader;
// like every whole-file read it takes regular files of a sane size only.

#include <cstddef>
#include <string>
#include <system_error>

namespace platform {

class MappedFile {
public:
    MappedFile() = default;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // Maps the whole of an existing regular file; unmaps what was mapped
    // before. False, with the reason in `error`, when the file cannot be
    // read, is empty or is larger than any text file of the program.
    bool Map(const std::string& path, std::error_code& error);
    void Unmap();

    bool IsMapped() const { return !bytes.empty(); }
    const char* Data() const { return IsMapped() ? bytes.data() : nullptr; }
    std::size_t Size() const { return bytes.size(); }

private:
    std::string bytes;
};

}  // namespace platform
