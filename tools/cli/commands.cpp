#include "tools/cli/cli_command.h"

#include "tools/cli/exit_codes.h"

#include <cstdio>

namespace cli {

const std::vector<CliCommand>& Commands() {
    static const std::vector<CliCommand> commands = {
    };
    return commands;
}

int UsageError(const CliCommand& command, const QString& problem) {
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "torvia-cli %s: %s\n", command.name, qPrintable(problem));
    }
    std::fprintf(stderr, "usage: torvia-cli %s %s\n", command.name, command.usage);
    return kExitUsage;
}

}  // namespace cli
