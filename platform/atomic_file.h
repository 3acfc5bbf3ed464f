#pragma once
// Stands in for the careful file replacement that a settings write or a save
// needs: the new content goes to a temporary file in the same folder, which is
// flushed and then renamed over the target, so a crash or a full disk never
// leaves a half-written file behind.

#include <filesystem>
#include <string_view>
#include <system_error>

namespace platform {

// Replaces `path` with `content`. On failure returns false, sets `error` to
// the system's reason and leaves any existing file untouched.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view content,
                         std::error_code& error);

}  // namespace platform
