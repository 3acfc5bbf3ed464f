/*
 * Holds the table that ties each command word to its usage line, its summary and the function that
 * runs it. The functions are defined in other source files and meet only here, through the
 * declarations below or the header of the print command. Each takes a CliCommand as `self`, from
 * which it gets the name and usage line for its messages.
 */
#include "tools/cli/cli_command.h"

#include "tools/cli/print_command.h"

namespace cli {

// These declarations have to agree with the definitions in namespace and parameters. A definition
// with other parameters is another overload to C++, so the mistake shows up only when the program
// is linked. A new command needs its declaration as well as its row in the table.
int RunLang(const CliCommand& self, const std::vector<std::string>& arguments);
int RunLangCheck(const CliCommand& self, const std::vector<std::string>& arguments);
int RunNew(const CliCommand& self, const std::vector<std::string>& arguments);
int RunDump(const CliCommand& self, const std::vector<std::string>& arguments);
int RunDiff(const CliCommand& self, const std::vector<std::string>& arguments);
int RunExport(const CliCommand& self, const std::vector<std::string>& arguments);
int RunImport(const CliCommand& self, const std::vector<std::string>& arguments);
int RunLoad(const CliCommand& self, const std::vector<std::string>& arguments);
int RunPorts(const CliCommand& self, const std::vector<std::string>& arguments);
int RunRead(const CliCommand& self, const std::vector<std::string>& arguments);
int RunWrite(const CliCommand& self, const std::vector<std::string>& arguments);
int RunBackups(const CliCommand& self, const std::vector<std::string>& arguments);

// The table is built at the first call and lives until the program ends, so the reference stays
// valid for callers that keep it. Being local to the function, it does not depend on the order in
// which source files initialise their globals.
const std::vector<CliCommand>& Commands() {
    // Each row follows the member order of CliCommand: name, usage, summary, run. The first three
    // are all plain strings, so swapping two of them still compiles. Neighbouring string literals
    // are joined with nothing between them, so a text that goes on in the next line has to carry
    // its own space at the break.
    static const std::vector<CliCommand> commands = {
        {"lang", "FILE SECTION KEY [--int | --unescape]",
         "print a text of a language file (--int: as a number; --unescape: a String text as shown)", RunLang},
        {"lang-check", "FILE [--against REFERENCE]",
         "list the keys of REFERENCE (default: Data/lang_en.lng) that FILE lacks, and list entries beyond its lists",
         RunLangCheck},
        {"new", "OUT.data", "write the memory image of a new radio", RunNew},
        {"dump", "FILE.data [--json] [--any-size] | --json --schema",
         "print the channels, settings, bands, DTMF codes and band limits of a memory image (--schema: the JSON "
         "Schema of --json)",
         RunDump},
        {"diff", "A.data (B.data | --device PATH | --port N) [--json] [--any-size]",
         "name every field that differs between two memory images, or between an image and the radio; exit 1 "
         "when they differ",
         RunDiff},
        {"export", "IMAGE.data [-o OUT.csv] [--any-size]",
         "write the channels in use as a CSV channel list (standard output without -o)", RunExport},
        {"import", "IMAGE.data IN.csv [-o OUT.data] [--append | --replace] [--dry-run] [--any-size]",
         "store the rows of a CSV channel list into IMAGE.data (or OUT.data); skipped rows are reported", RunImport},
        {"load", "IN.json -o OUT.data [--base BASE.data] [--any-size]",
         "write the memory image that IN.json (as dump --json writes it) describes, over BASE.data or a new "
         "radio's image; a value the radio cannot hold is refused and nothing is written",
         RunLoad},
        {"print", kPrintUsage, kPrintSummary, RunPrint},
        {"ports", "[--json]",
         "list the serial devices present, each with its port number, by-id name, maker, product and USB id", RunPorts},
        {"read", "[--port N | --device PATH] [--quiet] -o OUT.data",
         "read the whole radio into OUT.data (Ctrl+C cancels); several --device PATH -o OUT.data pairs "
         "read several radios at once",
         RunRead},
        {"write", "[--port N | --device PATH] [--quiet] [--verify] [--backup] [--force] [--any-size] IN.data",
         "write IN.data to the radio; --verify reads it back and compares; --backup first keeps what the radio "
         "held as a backup; an image with values no editor makes is refused unless --force; several --device "
         "(or --port) write several radios at once",
         RunWrite},
        {"backups", "[--json]",
         "list the backups of what radios held, kept at every read, newest first: when, the device, the channels "
         "in use and their first names",
         RunBackups},
    };
    return commands;
}

}  // namespace cli
