/*
 * Reports wrong use of a command on standard error, the problem first if there is one, then the
 * usage line.
 */
#include "tools/cli/cli_command.h"

#include "tools/cli/exit_codes.h"

#include <cstdio>

namespace cli {

int UsageError(const CliCommand& command, const std::string& problem) {
    if (!problem.empty()) {
        std::fprintf(stderr, "torvia-cli %s: %s\n", command.name, problem.c_str());
    }
    std::fprintf(stderr, "usage: torvia-cli %s %s\n", command.name, command.usage);
    return kExitUsage;
}

}  // namespace cli
