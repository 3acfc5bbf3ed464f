#pragma once
// Stands in for the console queries of a command-line tool: whether a
// standard stream is a terminal (a progress bar) or a file or pipe (plain
// lines).

#include <cstdio>
#include <string>
#include <string_view>

namespace platform {

bool IsTerminal(std::FILE* stream);

// `text` with every control byte (below 0x20, and 0x7F) written as "\x1b",
// so that stored data printed on a terminal can neither move its cursor nor
// retitle it.
std::string Printable(std::string_view text);

}  // namespace platform
