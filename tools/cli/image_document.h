#pragma once
// What the commands that work on a memory image file share: the document
// loaded from it, with the band limits and the code page of the program's
// settings file (the built-in ones without a settings file).

#include "image/torvia_doc.h"
#include "tools/cli/command_line.h"

#include <string>

namespace cli {

// Every command that reads a memory image takes it: a file of another size
// than the radio's 8192 bytes is then read as the program opens one (a
// shorter file over a new image, a longer one cut).
inline constexpr OptionRule kAnySizeOption{"any-size"};

// Says on standard error which settings of the loaded settings file were
// not taken (a language that cannot be used, an unknown code page).
void NoteSettingsProblems(const char* command);

// Loads `path` into `doc`; false after saying why on standard error. A file
// of another size is refused unless `anySize`.
bool LoadImageDocument(const char* command, const std::string& path, bool anySize, CTorviaDoc& doc);

}  // namespace cli
