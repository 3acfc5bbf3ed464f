#pragma once
// The reasons of our own why a file is refused, beside the system's errno
// reasons: they travel in the same std::error_code, so every caller reports
// "cannot read FILE: reason" the same way whichever side found the fault.

#include <system_error>

namespace platform {

enum class FileError {
    notRegularFile = 1,  // a device, named pipe or socket
    tooLarge,            // larger than any valid file of its kind
    empty,               // holds nothing where something is needed
    notText,             // holds NUL bytes: binary, or text in UTF-16
    wrongKind,           // text, but none of what a file of its kind holds
    notSerialDevice,     // opened for a radio link, but no terminal device
};

const std::error_category& FileErrorCategory();
std::error_code make_error_code(FileError error);

}  // namespace platform

template <>
struct std::is_error_code_enum<platform::FileError> : std::true_type {};
