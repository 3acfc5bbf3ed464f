// The desktop program's command line: the file to open, the demo radio,
// help and version without a window, and exit status 2 for an unknown
// option.

#include "desktop/command_line.h"

#include "tests/support/run_program.h"

#include <gtest/gtest.h>

namespace {

using Action = CommandLine::Action;
using Options = CommandLine::WindowSystemOptions;

// Parse runs once per row, at one of two stages. With Options::present a single-dash word may
// still be the window system's, so it passes through untouched; with Options::taken a leftover
// such as -bogus belongs to no one and becomes usage.
TEST(CommandLineTest, OptionsAreToldApartBeforeAndAfterTheWindowSystemTakesItsOwn) {
    struct Case {
        QStringList arguments;
        Options windowSystemOptions;
        Action action;
        QStringList remaining;
        // No value means the option was absent; a null QString means a bare --demo-radio. The bare
        // form does not swallow the next word, so radio.data stays in `remaining`, while
        // --demo-radio=mem.data carries its file itself.
        std::optional<QString> demoRadio;
    };
    // The two rows with --bogus and --version fix the order: the first deciding word wins, so
    // --version in front prints the version and --bogus in front is an error.
    const Case cases[] = {
        {{}, Options::present, Action::run, {}, std::nullopt},
        {{"radio.data"}, Options::present, Action::run, {"radio.data"}, std::nullopt},
        {{"--demo-radio", "radio.data"}, Options::taken, Action::run, {"radio.data"}, QString()},
        {{"--demo-radio=mem.data"}, Options::taken, Action::run, {}, QString("mem.data")},
        {{"radio.data", "--help"}, Options::present, Action::help, {}, std::nullopt},
        {{"-h"}, Options::present, Action::help, {}, std::nullopt},
        {{"--version", "--bogus"}, Options::present, Action::version, {}, std::nullopt},
        {{"--bogus", "--version"}, Options::present, Action::usage, {}, std::nullopt},
        // "-platform offscreen" is the window system's until it has taken it.
        {{"-platform", "offscreen"}, Options::present, Action::run, {"-platform", "offscreen"}, std::nullopt},
        {{"-bogus"}, Options::taken, Action::usage, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const CommandLine line = CommandLine::Parse(c.arguments, c.windowSystemOptions);
        EXPECT_EQ(line.action, c.action);
        // For help, version and usage the action alone is compared; the empty `remaining` and
        // `demoRadio` in those rows promise nothing.
        if (c.action == Action::run) {
            EXPECT_EQ(line.arguments, c.remaining);
            EXPECT_EQ(line.demoRadio, c.demoRadio);
        }
    }
    EXPECT_EQ(CommandLine::Parse({"--bogus"}, Options::present).problem, "unknown option '--bogus'");
}

// Without a display: help and version never reach the window system.
const std::vector<std::string> kNoDisplay = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};

TEST(CommandLineTest, HelpAndVersionPrintWithoutOpeningAWindow) {
    const testsupport::ProgramResult version = testsupport::RunProgram("torvia", {"--version"}, kNoDisplay);
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, CommandLine::VersionText().toStdString());
    // The comparison above would still hold if VersionText() itself changed, so the start of the
    // text is pinned literally as well.
    EXPECT_TRUE(version.out.starts_with("torvia 1.")) << version.out;

    const testsupport::ProgramResult help = testsupport::RunProgram("torvia", {"--help"}, kNoDisplay);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.out, CommandLine::HelpText().toStdString());
    EXPECT_TRUE(help.out.starts_with("usage: torvia [OPTIONS] [FILE.data]\n"));
}

TEST(CommandLineTest, AnUnknownOptionGetsTheUsageAndExitStatusTwo) {
    // By the table above, --bogus is refused while the window system's options are still present,
    // but -bogus not until they are taken. The offscreen platform lets the program get that far
    // without a display.
    for (const char* option : {"--bogus", "-bogus"}) {
        SCOPED_TRACE(option);
        const testsupport::ProgramResult result =
            testsupport::RunProgram("torvia", {option}, {"QT_QPA_PLATFORM=offscreen"});
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_TRUE(result.out.empty());
        // The window system may say something of its own first.
        EXPECT_NE(result.err.find(std::string("torvia: unknown option '") + option + "'\n\nusage: torvia"),
                  std::string::npos)
            << result.err;
    }
}

}  // namespace
