#pragma once
// Stands in for the call that gives the running program's own file name, from
// which the program finds the Data folder beside it.

#include <filesystem>

namespace platform {

// The folder that holds the running executable; empty when it cannot be told.
std::filesystem::path ExecutableFolder();

}  // namespace platform
