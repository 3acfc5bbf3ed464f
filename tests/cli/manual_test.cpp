/*
 * Compares two sets of command names, one from the output of torvia-cli --help and one from the
 * source of its manual page, so a command present in just one of them fails the test. HelpCommands
 * and ManualCommands both scan line by line with a flag for the section they are in.
 */
#include "tests/support/run_program.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

// The commands `torvia-cli --help` lists: the indented lines under "Commands:".
std::set<std::string> HelpCommands() {
    const auto result = testsupport::RunProgram("torvia-cli", {"--help"});
    std::set<std::string> commands;
    std::istringstream lines(result.out);
    std::string line;
    bool listing = false;
    const std::regex command("^  ([a-z][a-z-]*)( |$)");
    while (std::getline(lines, line)) {
        if (line == "Commands:") listing = true;
        // A blank line or another heading ends the list.
        if (line.empty() || line.back() == ':') listing = line == "Commands:";
        std::smatch match;
        if (listing && std::regex_search(line, match, command)) commands.insert(match[1]);
    }
    return commands;
}

// The commands the manual describes: the first word of each entry of its
// COMMANDS section.
std::set<std::string> ManualCommands() {
    std::ifstream manual(TORVIA_SOURCE_DIR "/packaging/man/torvia-cli.1");
    std::set<std::string> commands;
    std::string line;
    bool inCommands = false;
    bool entry = false;
    const std::regex command(R"re(^\.B[IR]? "?([a-z][a-z\\-]*))re");
    while (std::getline(manual, line)) {
        if (line.starts_with(".SH")) inCommands = line == ".SH COMMANDS";
        std::smatch match;
        if (inCommands && entry && std::regex_search(line, match, command)) {
            // The page may write a hyphen as \-, so lang\-check becomes lang-check here.
            commands.insert(std::regex_replace(match[1].str(), std::regex(R"(\\-)"), "-"));
        }
        // Set after the match, so it tells whether the previous line was .TP.
        entry = line == ".TP";
    }
    return commands;
}

TEST(ManualTest, TheManualDescribesEveryCommandTheHelpLists) {
    const std::set<std::string> help = HelpCommands();
    // Keeps two empty sets from passing as equal.
    ASSERT_GE(help.size(), 8u) << "the help lists the commands";
    EXPECT_EQ(ManualCommands(), help);
}

}  // namespace
