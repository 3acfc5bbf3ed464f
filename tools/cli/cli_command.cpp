/*
 * Gives the commands a shared way to refuse a wrong call, on standard error with the usage exit
 * code, and to write JSON to standard output.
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

void PrintJson(const platform::JsonValue& json) {
    const std::string text = platform::WriteJson(json);
    // Written by length and without a format string, so a percent sign stays as it is.
    std::fwrite(text.data(), 1, text.size(), stdout);
}

}  // namespace cli
