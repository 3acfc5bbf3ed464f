// torvia-cli: the command-line face of Torvia. `torvia-cli COMMAND ...`;
// --help lists the commands from the command table.

#include "tools/cli/cli_command.h"
#include "tools/cli/exit_codes.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <string>
#include <system_error>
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
    std::fprintf(out,
                 "\nOptions:\n  --help     show this help\n  --version  show the version\n"
                 "Options of read and write:\n"
                 "  --patience N  wait N times as long (1-20) for the radio's answers, for slow adapters\n");
}

// A full disk on standard output fails the run, saying why, whatever the
// command did. A reader that closed the pipe (`| head`) had all it wanted:
// the command ends quietly, as standard tools do.
// A write that failed while the command ran leaves its reason in errno.
int CheckedOutput(const char* command, int status) {
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return status;
    const std::error_code error(errno != 0 ? errno : EIO, std::generic_category());
    if (error == std::errc::broken_pipe) return status;
    std::fprintf(stderr, "torvia-cli%s%s: cannot write the output: %s\n", *command ? " " : "", command,
                 error.message().c_str());
    return cli::kExitFileError;
}

}  // namespace

int main(int argc, char* argv[]) {
    // A closed pipe is a failed write, reported like any other, not the end
    // of a command that may still have a file to save.
    std::signal(SIGPIPE, SIG_IGN);
    // The arguments stay the bytes they are: a file name need not be valid
    // UTF-8, and no decoding may change it on its way to the system.
    if (argc < 2) {
        PrintHelp(stderr);
        return cli::kExitUsage;
    }
    errno = 0;
    const std::string first = argv[1];
    const std::vector<std::string> arguments(argv + 2, argv + argc);
    if (first == "--help" || first == "-h") {
        PrintHelp(stdout);
        return CheckedOutput("", cli::kExitOk);
    }
    if (first == "--version") {
        std::printf("torvia-cli %s\n", TORVIA_VERSION);
        return CheckedOutput("", cli::kExitOk);
    }
    for (const auto& command : cli::Commands()) {
        if (first == command.name) return CheckedOutput(command.name, command.run(command, arguments));
    }
    std::fprintf(stderr, "torvia-cli: unknown command '%s'\n\n", first.c_str());
    PrintHelp(stderr);
    return cli::kExitUsage;
}
