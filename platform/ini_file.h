#pragma once
// Stands in for the Windows initialisation-file calls that read and write
// `setting.txt`: read a text into a bounded buffer with a default, read an
// integer with a default, and write a text. Every call reads the file afresh,
// as the Windows calls do.
//
// Section and key names compare without regard to case; blanks around keys
// and values are trimmed; one pair of enclosing double quotes is removed from
// a value; the first of duplicate keys wins. A missing file, section or key
// gives the default, and so does a file that cannot be read (not a regular
// file, larger than any settings file).

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace platform {

// The value of `key`, or `defaultText` when it is absent, cut to
// `bufferSize` - 1 characters as a buffer of that size would hold it.
std::string ReadProfileText(const std::filesystem::path& file, std::string_view section, std::string_view key,
                            std::string_view defaultText, std::size_t bufferSize);

// The leading decimal number of the value (optional sign; none gives 0), or
// `defaultValue` when the key is absent.
int ReadProfileInt(const std::filesystem::path& file, std::string_view section, std::string_view key, int defaultValue);

// Replaces the key's line in place, or adds the key at the end of its section,
// creating the section and the file when needed. Every other line keeps its
// text and place. The file is replaced atomically; on failure it is untouched,
// false is returned and `error` holds the reason. A section, key or value
// holding a line break is refused (invalid argument): it would write lines of
// its own into the file. A file that holds the value already is not written.
bool WriteProfileText(const std::filesystem::path& file, std::string_view section, std::string_view key,
                      std::string_view value, std::error_code& error);

// The read-modify-write of several keys of one section, under the file's
// lock from the read to the replacement: `change` gets the keys' values as
// the file holds them then ("" for an absent key) and gives the values to
// write, in the same order. Written and refused as WriteProfileText.
using ProfileChange = std::function<std::vector<std::string>(const std::vector<std::string>&)>;
bool UpdateProfileTexts(const std::filesystem::path& file, std::string_view section,
                        const std::vector<std::string>& keys, const ProfileChange& change, std::error_code& error);

}  // namespace platform
