#pragma once
// One torvia-cli command: its name, its usage line, a one-line summary for
// --help, and the function that runs it on the arguments after its name,
// which are the bytes the shell passed (see CommandLine).

#include "platform/json.h"

#include <string>
#include <vector>

namespace cli {

struct CliCommand {
    const char* name;
    const char* usage;  // arguments after the command name
    const char* summary;
    int (*run)(const CliCommand& self, const std::vector<std::string>& arguments);
};

// Every command, in the order --help lists them.
const std::vector<CliCommand>& Commands();

// Prints the problem and "usage: torvia-cli <name> <usage>" to standard
// error and returns kExitUsage.
int UsageError(const CliCommand& command, const std::string& problem = {});

// `json` on standard output, as the --json of every command writes it.
void PrintJson(const platform::JsonValue& json);

}  // namespace cli
