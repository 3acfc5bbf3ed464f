/*
 * Loads a file into a string whose being empty is the only sign that nothing is mapped.
 */
#include "platform/mapped_file.h"

#include "platform/file_error.h"
#include "platform/whole_file.h"

namespace platform {

bool MappedFile::Map(const std::string& path, std::error_code& error) {
    Unmap();
    error = ReadWholeFile(path, kTextFileLimit, bytes);
    if (!error && bytes.empty()) error = FileError::empty;
    if (error) Unmap();
    return !error;
}

void MappedFile::Unmap() {
    bytes.clear();
    // clear() alone would keep the capacity.
    bytes.shrink_to_fit();
}

}  // namespace platform
