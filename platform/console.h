#pragma once
// Stands in for the console queries of a command-line tool: whether a
// standard stream is a terminal (a progress bar) or a file or pipe (plain
// lines).

#include <cstdio>

namespace platform {

bool IsTerminal(std::FILE* stream);

}  // namespace platform
