// torvia-print: the drawing part of torvia-cli print, the one command that
// needs Qt's GUI libraries; torvia-cli runs it with the command's arguments.

#include "tools/cli/exit_codes.h"
#include "tools/cli/print_command.h"

#include <csignal>
#include <string>
#include <vector>

int main(int argc, char* argv[]) {
    std::signal(SIGPIPE, SIG_IGN);
    static const cli::CliCommand print{"print", cli::kPrintUsage, cli::kPrintSummary, cli::DrawPrintout};
    return print.run(print, std::vector<std::string>(argv + 1, argv + argc));
}
