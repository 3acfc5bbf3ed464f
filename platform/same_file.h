#pragma once
// Whether two paths name one file (the same device and inode, links
// followed), so that a command never writes its output over its own input.

#include <filesystem>

namespace platform {

// False when either path names no existing file.
bool IsSameFile(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace platform
