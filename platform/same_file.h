#pragma once
// Whether two paths name one file (the same device and inode, links
// followed), so that a command never writes its output over its own input,
// nor two of its outputs into one file.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// False when either path names no existing file.
bool IsSameFile(const std::filesystem::path& a, const std::filesystem::path& b);

// Whether writes to the two paths would land in one file: the same existing
// file, or the same path once links, "." and ".." are resolved.
bool WriteSameFile(const std::filesystem::path& a, const std::filesystem::path& b);

// The first two of `paths` (by the later one's place) that WriteSameFile.
std::optional<std::pair<std::size_t, std::size_t>> FindSameFiles(const std::vector<std::string>& paths);

}  // namespace platform
