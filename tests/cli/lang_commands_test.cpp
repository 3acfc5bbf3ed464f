/*
 * Runs torvia-cli and checks its lang and lang-check commands, plus --help and --version, by exit
 * status, standard output and error text. The fixture writes a small language file into a
 * temporary folder, and the tests add further files there to compare it with. The statuses tell
 * the outcomes apart: 0 for success, 1 for differences found by lang-check, 2 for a bad command
 * line and 6 for a file that can't be used.
 */
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

using testsupport::RunProgram;

class LangCommandsTest : public ::testing::Test {
protected:
    testsupport::TempDir folder;
    // Built from folder, so it must stay declared after it: members are initialised in declaration
    // order. The doubled backslash puts a backslash and an n into the file, not a line break, and
    // --unescape has to turn the pair into one.
    std::string lang = folder
                           .Write("test.lng",
                                  "[String]\nIDS_TWO=Line one\\nLine two\nIDS_QUOTED=\"  x  \"\n"
                                  "[N]\nhex=0x1A\nbad=abc\n")
                           .string();
};

// Section and key match without regard to case, and outer quotes go while the spaces inside them
// stay. An absent key or section is no error: it prints an empty line, or 0 with --int. Numbers
// may be hexadecimal, so 0x1A gives 1*16+10 = 26.
TEST_F(LangCommandsTest, LangPrintsTheLookups) {
    const struct {
        std::vector<std::string> arguments;
        std::string out;
    } cases[] = {
        {{"lang", lang, "String", "IDS_TWO"}, "Line one\\nLine two\n"},
        {{"lang", lang, "string", "ids_quoted"}, "  x  \n"},
        {{"lang", lang, "String", "IDS_ABSENT"}, "\n"},
        {{"lang", lang, "Absent", "IDS_TWO"}, "\n"},
        {{"lang", lang, "String", "IDS_TWO", "--unescape"}, "Line one\nLine two\n"},
        {{"lang", lang, "N", "hex", "--int"}, "26\n"},
        {{"lang", lang, "N", "bad", "--int"}, "0\n"},
        {{"lang", lang, "N", "absent", "--int"}, "0\n"},
    };
    for (const auto& c : cases) {
        const auto result = RunProgram("torvia-cli", c.arguments);
        // Index 3 is the key, which each row has, so it can label a failure.
        EXPECT_EQ(result.exitCode, 0) << c.arguments[3];
        EXPECT_EQ(result.out, c.out) << c.arguments[3];
    }
}

TEST_F(LangCommandsTest, BadCommandLinesPrintTheUsageAndExit2) {
    const std::vector<std::string> cases[] = {
        {"lang"},
        {"lang", lang, "String"},
        {"lang", lang, "String", "K", "extra"},
        {"lang", lang, "String", "K", "--int", "--unescape"},
        {"lang", lang, "N", "hex", "--unescape"},
        {"lang", lang, "String", "K", "--bogus"},
        {"lang-check"},
        {"lang-check", lang, lang},
        {"no-such-command"},
    };
    for (const auto& arguments : cases) {
        const auto result = RunProgram("torvia-cli", arguments);
        EXPECT_EQ(result.exitCode, 2) << arguments.size();
        EXPECT_NE(result.err.find("usage: torvia-cli"), std::string::npos) << result.err;
        EXPECT_EQ(result.out, "");
    }
}

TEST_F(LangCommandsTest, UnreadableLanguageFileExits6AsLangCheckDoes) {
    const auto result = RunProgram("torvia-cli", {"lang", (folder.path / "missing.lng").string(), "String", "K"});
    EXPECT_EQ(result.exitCode, 6);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("missing.lng"), std::string::npos);
}

// A finding is printed as section and key and makes the status 1. The lower-case ids_a counts as
// IDS_A, and the byte order mark doesn't hide [String], so IDS_B and WN 1 are left. An extra text
// such as IDS_C passes unsaid, while an extra numbered entry of [WN] is reported.
TEST_F(LangCommandsTest, LangCheckListsWhatTheTranslationLacks) {
    const std::string reference = folder.Write("en.lng", "[String]\nIDS_A=a\nIDS_B=b\n[WN]\n0=W\n1=N\n").string();
    const std::string partial = folder.Write("xx.lng", "\xEF\xBB\xBF[String]\nids_a=A\n[WN]\n0=W\n").string();
    auto result = RunProgram("torvia-cli", {"lang-check", partial, "--against", reference});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "String IDS_B\nWN 1\n");

    result = RunProgram("torvia-cli", {"lang-check", reference, "--against", reference});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "");

    // A list of a setting with more entries than the radio has values.
    const std::string longer =
        folder.Write("yy.lng", "[String]\nIDS_A=a\nIDS_B=b\nIDS_C=c\n[WN]\n0=W\n1=N\n2=X\n").string();
    result = RunProgram("torvia-cli", {"lang-check", longer, "--against", reference});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "WN 2: beyond the list, which the radio has no value for\n");

    result = RunProgram("torvia-cli", {"lang-check", (folder.path / "missing.lng").string(), "--against", reference});
    EXPECT_EQ(result.exitCode, 6);
}

TEST_F(LangCommandsTest, LangCheckComparesWithTheShippedEnglishByDefault) {
    // The shipped languages are complete; a one-key file lacks the rest.
    for (const char* shipped : {"lang_cn", "lang_de"}) {
        const auto check = RunProgram(
            "torvia-cli", {"lang-check", std::string(TORVIA_BIN_DIR) + "/Data/" + shipped + ".lng"}, {"TORVIA_HOME"});
        EXPECT_EQ(check.exitCode, 0) << shipped << ": " << check.out << check.err;
    }
    auto result = RunProgram("torvia-cli", {"lang-check", lang}, {"TORVIA_HOME"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.out.find("String IDS_NONE\n"), std::string::npos);
    EXPECT_NE(result.out.find("Difference Freq Direction 2\n"), std::string::npos);
}

// The language file is readable, but the home folder holds no Data/setting.txt, so the status
// comes from the settings.
TEST_F(LangCommandsTest, LangCheckWithoutSettingsExits6) {
    const auto result = RunProgram("torvia-cli", {"lang-check", lang}, {"TORVIA_HOME=" + folder.path.string()});
    EXPECT_EQ(result.exitCode, 6);
    EXPECT_NE(result.err.find("Can not find the file setting!"), std::string::npos);
}

TEST(CliTest, HelpAndVersion) {
    auto result = RunProgram("torvia-cli", {"--help"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_NE(result.out.find("lang-check FILE"), std::string::npos);
    result = RunProgram("torvia-cli", {"--version"});
    EXPECT_EQ(result.exitCode, 0);
    // Searching backwards from position 0 can match nowhere but at the start, so this is a prefix
    // test.
    EXPECT_EQ(result.out.rfind("torvia-cli ", 0), 0u);
    result = RunProgram("torvia-cli", {});
    EXPECT_EQ(result.exitCode, 2);
}

}  // namespace
