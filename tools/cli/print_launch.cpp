/*
 * Replaces the running process with torvia-print, handing over the user's arguments unchanged.
 */
#include "platform/module_path.h"
#include "tools/cli/exit_codes.h"
#include "tools/cli/print_command.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace cli {

int RunPrint(const CliCommand& self, const std::vector<std::string>& arguments) {
    // Beside torvia-cli, in the build's bin folder as in the package's.
    const std::string program = (platform::ExecutableFolder() / "torvia-print").string();
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // A successful exec discards stdio buffers, so pending output must go out first.
    std::fflush(stdout);
    ::execv(program.c_str(), argv.data());
    // Reached only when execv fails, as it does not return otherwise.
    std::fprintf(stderr, "torvia-cli %s: cannot run %s, which draws the printout: %s\n", self.name, program.c_str(),
                 std::strerror(errno));
    return kExitFileError;
}

}  // namespace cli
