// torvia-cli: the command-line face of Torvia. `torvia-cli COMMAND ...`;
// --help lists the commands from the command table.

#include "tools/cli/cli_command.h"
#include "tools/cli/exit_codes.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

void PrintHelp(std::FILE* out) {
    std::fprintf(out,
                 "usage: torvia-cli COMMAND [ARGUMENTS]\n\n"
                 "Torvia programs two-band hand-held radios; this tool works on\n"
                 "their memory images, language files and the radio link.\n\n"
                 "Commands:\n");
    for (const auto& command : cli::Commands()) {
        std::fprintf(out, "  %s %s\n      %s\n", command.name, command.usage, command.summary);
    }
    std::fprintf(out, "\nOptions:\n  --help     show this help\n  --version  show the version\n");
}

}  // namespace

int main(int argc, char* argv[]) {
    // The arguments stay the bytes they are: a file name need not be valid
    // UTF-8, and no decoding may change it on its way to the system.
    if (argc < 2) {
        PrintHelp(stderr);
        return cli::kExitUsage;
    }
    const std::string first = argv[1];
    const std::vector<std::string> arguments(argv + 2, argv + argc);
    if (first == "--help" || first == "-h") {
        PrintHelp(stdout);
        return cli::kExitOk;
    }
    if (first == "--version") {
        std::printf("torvia-cli %s\n", TORVIA_VERSION);
        return cli::kExitOk;
    }
    for (const auto& command : cli::Commands()) {
        if (first == command.name) return command.run(command, arguments);
    }
    std::fprintf(stderr, "torvia-cli: unknown command '%s'\n\n", first.c_str());
    PrintHelp(stderr);
    return cli::kExitUsage;
}
