/*
 * Lets a FileError travel as a std::error_code: make_error_code pairs its number with the
 * category, and the category turns the number back into a message.
 */
#include "platform/file_error.h"

#include <string>

namespace platform {

namespace {

class Category : public std::error_category {
public:
    const char* name() const noexcept override { return "torvia file"; }
    std::string message(int value) const override {
        switch (static_cast<FileError>(value)) {
        case FileError::notRegularFile: return "not a regular file (a device, pipe or socket)";
        case FileError::tooLarge: return "too large for a file of this kind";
        case FileError::empty: return "the file is empty";
        case FileError::notText: return "not a text file (it holds NUL bytes, as binary and UTF-16 files do)";
        case FileError::wrongKind: return "not a file of this kind";
        case FileError::notSerialDevice: return "not a serial device";
        }
        // Reached for a number that is no enumerator, such as 0, since an error code can carry any
        // int.
        return "unknown file problem";
    }
};

}  // namespace

const std::error_category& FileErrorCategory() {
    // Categories compare by address, so all codes must refer to this one object, built on first
    // use.
    static const Category category;
    return category;
}

std::error_code make_error_code(FileError error) { return {static_cast<int>(error), FileErrorCategory()}; }

}  // namespace platform
