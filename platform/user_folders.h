#pragma once
// Stands in for the per-user folders a desktop program keeps its files in:
// the user's home folder, the user's configuration, data and state folders
// (the XDG base directory rule), and the question whether this user may
// write a file.

#include <filesystem>

namespace platform {

// $HOME, else the home folder of the user's account; empty when neither says.
std::filesystem::path HomeFolder();

// $XDG_CONFIG_HOME when it is an absolute path, else ".config" in the home
// folder; empty when there is no home folder.
std::filesystem::path ConfigFolder();

// $XDG_DATA_HOME or ".local/share", and $XDG_STATE_HOME or ".local/state" in
// the home folder, by the same rule.
std::filesystem::path DataFolder();
std::filesystem::path StateFolder();

// True when this user may replace `file`: the file and its folder are
// writable, or, for a file that does not exist yet, its folder is.
bool MayWrite(const std::filesystem::path& file);

}  // namespace platform
