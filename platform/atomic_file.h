#pragma once
// Stands in for the careful file replacement that a save, a settings write or
// an export needs: the new content goes to a temporary file in the target's
// folder, which is flushed and then renamed over the target, so a crash or a
// full disk never leaves a half-written file behind.
//
// Only regular files are replaced: a device, named pipe, socket or folder at
// the path is refused and left alone. A symbolic link is followed and its
// target replaced (in the target's folder). A file the user may not write is
// refused, as a text editor refuses it; for root, whom the system lets write
// anything, that is a file without any write bit. The replacement keeps the
// mode, owner and group of the file it replaces (the owner only where the
// system lets this user give files away).

#include <filesystem>
#include <string_view>
#include <system_error>

namespace platform {

// Why `path` could not be replaced by WriteFileAtomically, or a clear code
// when it could: its folder exists and may be written, and what the path
// names (if anything) is a regular file the user may write. Lets a command
// refuse an output file before it does long work for it.
std::error_code CheckReplaceable(const std::filesystem::path& path);

// No space left on device when the folder `path` would be written into
// has less than `bytes` free for this user.
std::error_code CheckRoomFor(const std::filesystem::path& path, std::size_t bytes);

// Replaces `path` with `content` under the rules above. On failure returns
// false, sets `error` to the reason and leaves any existing file untouched.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view content, std::error_code& error);

}  // namespace platform
