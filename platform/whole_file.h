#pragma once
// Stands in for the framework's file reads of a whole small file (a memory
// image, a settings or language file): regular files only, so a named pipe
// cannot hang the program and a device or /proc file cannot feed it without
// end, and never more bytes than the caller can use. Failures come back as
// the system's reason or a FileError.

#include <cstddef>
#include <filesystem>
#include <string>
#include <system_error>

namespace platform {

// Enough for any language file; a larger one is refused rather than read
// into memory.
constexpr std::size_t kTextFileLimit = 16 * 1024 * 1024;
// Enough for any settings file (the shipped one holds a few hundred bytes);
// a larger one is refused rather than read and searched at every lookup.
constexpr std::size_t kSettingsFileLimit = 1024 * 1024;

// The whole of the regular file `path` in `content`; FileError::tooLarge
// (and nothing read) when it holds more than `limit` bytes.
std::error_code ReadWholeFile(const std::filesystem::path& path, std::size_t limit, std::string& content);

// The first `count` bytes of the regular file `path` (fewer when it is
// shorter); the rest of the file is not read.
std::error_code ReadFileStart(const std::filesystem::path& path, std::size_t count, std::string& content);

}  // namespace platform
