#pragma once
// One torvia-cli command: its name, its usage line, a one-line summary for
// --help, and the function that runs it on the arguments after its name.

#include <QStringList>

#include <vector>

namespace cli {

struct CliCommand {
    const char* name;
    const char* usage;    // arguments after the command name
    const char* summary;
    int (*run)(const CliCommand& self, const QStringList& arguments);
};

// Every command, in the order --help lists them.
const std::vector<CliCommand>& Commands();

// Prints the problem and "usage: torvia-cli <name> <usage>" to standard
// error and returns kExitUsage.
int UsageError(const CliCommand& command, const QString& problem = {});

}  // namespace cli
