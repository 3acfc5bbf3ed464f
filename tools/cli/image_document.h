#pragma once
// What the commands that work on a memory image file share: the document
// loaded from it, with the band limits and the code page of the program's
// settings file (the built-in ones without a settings file).

#include "image/torvia_doc.h"

#include <string>

namespace cli {

// Loads `path` into `doc`; false after saying why on standard error.
bool LoadImageDocument(const char* command, const std::string& path, CTorviaDoc& doc);

}  // namespace cli
