#include "platform/user_folders.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace platform {

std::filesystem::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* account = ::getpwuid(::getuid()); account && account->pw_dir) {
        return account->pw_dir;
    }
    return {};
}

namespace {

// The folder an XDG variable names when it is an absolute path, else
// `fallback` in the home folder.
std::filesystem::path XdgFolder(const char* variable, const char* fallback) {
    if (const char* folder = std::getenv(variable); folder && *folder == '/') return folder;
    const std::filesystem::path home = HomeFolder();
    return home.empty() ? home : home / fallback;
}

}  // namespace

std::filesystem::path ConfigFolder() { return XdgFolder("XDG_CONFIG_HOME", ".config"); }
std::filesystem::path DataFolder() { return XdgFolder("XDG_DATA_HOME", ".local/share"); }
std::filesystem::path StateFolder() { return XdgFolder("XDG_STATE_HOME", ".local/state"); }

bool MayWrite(const std::filesystem::path& file) {
    // A settings write replaces the file through a new one in the same
    // folder, so the folder must be writable too.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    if (::access(folder.c_str(), W_OK | X_OK) != 0) return false;
    return ::access(file.c_str(), F_OK) != 0 || ::access(file.c_str(), W_OK) == 0;
}

}  // namespace platform
