#pragma once
// torvia-cli print: the printout as a PDF. Drawing it needs Qt's GUI
// libraries, which no other command loads: the command runs the program
// torvia-print, which draws it (DrawPrintout) and takes the same arguments.

#include "tools/cli/cli_command.h"

#include <string>
#include <vector>

namespace cli {

inline constexpr const char* kPrintUsage = "IMAGE.data -o OUT.pdf [--lang FILE] [--any-size]";
inline constexpr const char* kPrintSummary =
    "write the printout of the channels in use, the settings and the DTMF codes as a PDF";

// torvia-cli's print: runs torvia-print with `arguments` in its place.
int RunPrint(const CliCommand& self, const std::vector<std::string>& arguments);

// What torvia-print does: the printout of the image `arguments` name.
int DrawPrintout(const CliCommand& self, const std::vector<std::string>& arguments);

}  // namespace cli
