// torvia-cli new OUT.data: writes the memory image of a new radio, as the
// program's New command makes it.

#include "image/torvia_doc.h"
#include "tools/cli/cli_command.h"
#include "tools/cli/command_line.h"
#include "tools/cli/exit_codes.h"

#include <cstdio>

namespace cli {

int RunNew(const CliCommand& self, const std::vector<std::string>& arguments) {
    CommandLine line{};
    std::string problem;
    if (!line.Parse(arguments, problem)) return UsageError(self, problem);
    if (line.Positional().size() != 1) return UsageError(self);
    const std::string& path = line.Positional()[0];
    // The band limits are not part of the image, so no settings file is needed.
    CTorviaDoc doc;
    doc.OnNewDocument();
    std::error_code error;
    if (!doc.SaveDataFile(path, error)) {
        std::fprintf(stderr, "torvia-cli new: cannot write %s: %s\n", path.c_str(), error.message().c_str());
        return kExitFileError;
    }
    return kExitOk;
}

}  // namespace cli
