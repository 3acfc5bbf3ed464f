/*
 * Checks reading and writing of settings files through real files in the temporary folder. The
 * tests put down exact bytes, call the profile functions and compare either the value returned or
 * the bytes left behind, so line ends, order and untouched lines count as much as values. Two
 * tests fork a second process that writes the same file at the same time, and others cover writes
 * that must be refused or must leave the file alone. They share a fixture that starts with no file
 * at its path and removes what is left there.
 */
#include "platform/ini_file.h"

#include "platform/file_error.h"
#include "platform/whole_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class IniFileTest : public ::testing::Test {
protected:
    std::filesystem::path file;

    void SetUp() override {
        // The test's name and the process id make the path unique, so tests run side by side in
        // separate processes don't touch each other's file.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        file = std::filesystem::temp_directory_path() /
               (std::string("torvia-ini-") + info->name() + "-" + std::to_string(::getpid()) + ".txt");
        std::filesystem::remove(file);
    }
    void TearDown() override { std::filesystem::remove(file); }

    // Binary mode keeps "\r\n" and "\n" as given. The temporary stream closes at the end of the
    // statement, so the text is in the file before the code under test opens it.
    void Write(const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
    std::string Contents() const {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(IniFileTest, ReadsFollowTheWindowsRules) {
    Write(
        "; comment\r\n[Setup]\r\n  Language = \"lang_en\" \r\nCommPort=5abc\r\ncommport=7\r\n"
        "Empty=\r\nBinFile=a=b\r\nNeg=-12\r\nPlain=x\r\n[other]\r\nkey=v");
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    } const cases[] = {
        {"setup", "LANGUAGE", "lang_en"},  // case, blanks and quotes
        {"SETUP", "commport", "5abc"},     // the first duplicate wins
        {"setup", "empty", ""},            // present but empty is not the default
        {"setup", "BinFile", "a=b"},       // "=" inside a value
        {"other", "key", "v"},             // no final line feed
        {"setup", "missing", "dflt"},
        {"nosection", "key", "dflt"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::ReadProfileText(file, c.section, c.key, "dflt", 260), c.expected)
            << c.section << "/" << c.key;
    }
    // Leading digits count and the rest is dropped: "5abc" gives 5. Text without a number gives 0,
    // as Plain=x does below; the default is only for a key that isn't there.
    EXPECT_EQ(platform::ReadProfileInt(file, "setup", "CommPort", 1), 5);
    EXPECT_EQ(platform::ReadProfileInt(file, "setup", "Neg", 1), -12);
    EXPECT_EQ(platform::ReadProfileInt(file, "setup", "Plain", 1), 0);
    EXPECT_EQ(platform::ReadProfileInt(file, "setup", "Missing", 9), 9);
}

TEST_F(IniFileTest, ReadIsCutToTheBuffer) {
    Write("[s]\nk=abcdef\n");
    // The size counts a place for the terminator, as a C buffer would: 4 leaves room for three
    // characters.
    EXPECT_EQ(platform::ReadProfileText(file, "s", "k", "", 4), "abc");
}

TEST_F(IniFileTest, MissingFileGivesDefaults) {
    // SetUp removed the file and nothing wrote it again, so both reads meet a path that doesn't
    // exist.
    EXPECT_EQ(platform::ReadProfileText(file, "s", "k", "d", 260), "d");
    EXPECT_EQ(platform::ReadProfileInt(file, "s", "k", 3), 3);
}

TEST_F(IniFileTest, WriteReplacesTheLineInPlaceAndKeepsTheRest) {
    Write("; keep me\r\n[setup]\r\nlanguage=lang_cn\r\nCommPort=1\r\n\r\n[Torvia]\r\ntitle=T\r\n");
    std::error_code error;
    // The section is matched without regard to case and its header keeps its spelling, while the
    // key's line is rewritten as the caller spells it: "language=lang_cn" becomes
    // "Language=lang_en".
    ASSERT_TRUE(platform::WriteProfileText(file, "SETUP", "Language", "lang_en", error));
    // A new key goes after the section's last line that isn't blank, so the empty line before
    // [Torvia] still separates the two. A new section, as in the next call, goes at the end, with
    // the file's own "\r\n".
    ASSERT_TRUE(platform::WriteProfileText(file, "setup", "BinFile", "/home/x", error));
    ASSERT_TRUE(platform::WriteProfileText(file, "new", "k", "v", error));
    EXPECT_EQ(Contents(),
              "; keep me\r\n[setup]\r\nLanguage=lang_en\r\nCommPort=1\r\nBinFile=/home/x\r\n\r\n"
              "[Torvia]\r\ntitle=T\r\n[new]\r\nk=v\r\n");
}

TEST_F(IniFileTest, WriteCreatesTheFile) {
    std::error_code error;
    ASSERT_TRUE(platform::WriteProfileText(file, "setup", "CommPort", "3", error));
    // With no earlier line ends to follow, a new file gets plain line feeds.
    EXPECT_EQ(Contents(), "[setup]\nCommPort=3\n");
}

TEST_F(IniFileTest, TwoProgramsWritingAtOnceKeepEachOthersLines) {
    Write("[setup]\nlanguage=lang_en\n");
    constexpr int kKeys = 40;
    const auto writeKeys = [this](const char* prefix) {
        for (int i = 0; i < kKeys; ++i) {
            std::error_code error;
            if (!platform::WriteProfileText(file, "setup", prefix + std::to_string(i), "1", error)) return false;
        }
        return true;
    };
    const pid_t other = ::fork();
    // The child must leave by _Exit: returning would carry on with the test run in a second
    // process, and its TearDown would remove the file still in use. Both processes use the same
    // path because it was built before the fork.
    if (other == 0) std::_Exit(writeKeys("other") ? 0 : 1);
    ASSERT_GT(other, 0);
    EXPECT_TRUE(writeKeys("ours"));
    int status = 0;
    ::waitpid(other, &status, 0);
    // An expectation failing in the child would not reach this process's results, so the exit
    // status carries its outcome.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (const char* prefix : {"ours", "other"}) {
        for (int i = 0; i < kKeys; ++i) {
            EXPECT_EQ(platform::ReadProfileText(file, "setup", prefix + std::to_string(i), "lost", 260), "1")
                << prefix << i;
        }
    }
}

// A read-modify-write holds the lock from its read to its write: two
// programs counting up one key at once lose no count.
TEST_F(IniFileTest, TwoProgramsUpdatingOneKeyAtOnceLoseNoChange) {
    Write("[RecentFileList]\nCount=0\n");
    constexpr int kRounds = 40;
    const auto countUp = [this] {
        for (int i = 0; i < kRounds; ++i) {
            std::error_code error;
            // Runs on the values held under the given keys, in their order, and returns the new
            // ones: {"0"} becomes {"1"}.
            const auto increment = [](const std::vector<std::string>& values) {
                return std::vector{std::to_string(std::stoi(values[0]) + 1)};
            };
            if (!platform::UpdateProfileTexts(file, "RecentFileList", {"Count"}, increment, error)) return false;
        }
        return true;
    };
    const pid_t other = ::fork();
    if (other == 0) std::_Exit(countUp() ? 0 : 1);
    ASSERT_GT(other, 0);
    EXPECT_TRUE(countUp());
    int status = 0;
    ::waitpid(other, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Starting from 0, two processes adding 40 each must reach 80; an update based on a stale
    // count would end lower. The default of -1 tells a lost key from a low count.
    EXPECT_EQ(platform::ReadProfileInt(file, "RecentFileList", "Count", -1), 2 * kRounds);
}

TEST_F(IniFileTest, WriteReplacesTheWholeFileAtOnce) {
    Write("[setup]\nCommPort=1\n");
    // A reader that opened the file before the write still sees the old file
    // whole: the new content arrived under a new name and was renamed over it.
    std::ifstream before(file, std::ios::binary);
    std::error_code error;
    ASSERT_TRUE(platform::WriteProfileText(file, "setup", "CommPort", "2", error));
    std::stringstream old;
    old << before.rdbuf();
    EXPECT_EQ(old.str(), "[setup]\nCommPort=1\n");
    EXPECT_EQ(Contents(), "[setup]\nCommPort=2\n");
    // No temporary file is left beside it.
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
        // A temporary file would carry the settings file's name with a dot in front.
        EXPECT_FALSE(entry.path().filename().string().starts_with("." + file.filename().string())) << entry.path();
    }
}

TEST_F(IniFileTest, AFileThatHoldsTheValueAlreadyIsLeftAsItIs) {
    Write("[setup]\nCommPort=1\nBinFile=/home/a\n");
    // A second name of the same file, which a replacement would part from it.
    const std::filesystem::path second = file.string() + ".second";
    std::filesystem::remove(second);
    std::filesystem::create_hard_link(file, second);
    std::error_code error;
    ASSERT_TRUE(platform::WriteProfileText(file, "setup", "CommPort", "1", error));
    ASSERT_TRUE(platform::UpdateProfileTexts(
        file, "setup", {"BinFile", "CommPort"}, [](const std::vector<std::string>& held) { return held; }, error));
    // Both names lead to one file only while nothing has been renamed over the first, so this
    // shows that neither call replaced it.
    EXPECT_TRUE(std::filesystem::equivalent(file, second)) << "not replaced";
    EXPECT_EQ(Contents(), "[setup]\nCommPort=1\nBinFile=/home/a\n");
    // An empty value the file does not hold yet is written.
    ASSERT_TRUE(platform::WriteProfileText(file, "setup", "language", "", error));
    EXPECT_EQ(Contents(), "[setup]\nCommPort=1\nBinFile=/home/a\nlanguage=\n");
    // TearDown knows only the first name, so the second is removed here.
    std::filesystem::remove(second);
}

TEST_F(IniFileTest, WriteKeepsLineFeedsAndAddsAMissingFinalOne) {
    Write("[setup]\nlanguage\nCommPort=1");
    std::error_code error;
    ASSERT_TRUE(platform::WriteProfileText(file, "setup", "BinFile", "a=b", error));
    EXPECT_EQ(Contents(), "[setup]\nlanguage\nCommPort=1\nBinFile=a=b\n");
    EXPECT_EQ(platform::ReadProfileText(file, "setup", "BinFile", "", 260), "a=b");
    // A key without "=" is no key.
    EXPECT_EQ(platform::ReadProfileText(file, "setup", "language", "none", 260), "none");
}

TEST_F(IniFileTest, FailedWriteLeavesTheFileAndSaysWhy) {
    std::error_code error;
    // The folder doesn't exist, so the file can't be created there; the reason comes back in error
    // and nothing is thrown.
    EXPECT_FALSE(platform::WriteProfileText("/nonexistent-folder/setting.txt", "s", "k", "v", error));
    EXPECT_TRUE(error);
}

TEST_F(IniFileTest, AValueWithALineBreakIsNotWrittenAndThePreviousValueStays) {
    Write("[setup]\nBinFile=/home/a\nCommPort=3\n");
    // A folder name may hold a line feed on Linux; written as it stands it
    // would add a section and a port of its own.
    for (const char* value : {"/tmp/x\n[setup]\nCommPort=9", "/tmp/x\rCommPort=9", "\n"}) {
        std::error_code error;
        EXPECT_FALSE(platform::WriteProfileText(file, "setup", "BinFile", value, error));
        EXPECT_EQ(error, std::errc::invalid_argument);
    }
    std::error_code error;
    // Section and key are held to the same rule as the value, since a line feed in either would
    // also start a line of its own.
    EXPECT_FALSE(platform::WriteProfileText(file, "setup\n[x]", "k", "v", error));
    EXPECT_FALSE(platform::WriteProfileText(file, "setup", "k\nCommPort", "v", error));
    EXPECT_EQ(Contents(), "[setup]\nBinFile=/home/a\nCommPort=3\n");
}

TEST_F(IniFileTest, ASettingsFileThatCannotBeReadGivesDefaultsAndIsNotOverwritten) {
    // Too large to be a settings file: read as absent, and a write, which
    // would lose every other line, is refused.
    Write("[setup]\nCommPort=3\n");
    // Growing the file keeps its text in front, so CommPort=3 is still there; the default of 1
    // read next shows that the size alone rules the file out.
    std::filesystem::resize_file(file, platform::kSettingsFileLimit + 1);
    EXPECT_EQ(platform::ReadProfileInt(file, "setup", "CommPort", 1), 1);
    std::error_code error;
    EXPECT_FALSE(platform::WriteProfileText(file, "setup", "CommPort", "2", error));
    EXPECT_EQ(error, platform::FileError::tooLarge);
    EXPECT_EQ(std::filesystem::file_size(file), platform::kSettingsFileLimit + 1);
    // The path must be free before a folder can take it.
    std::filesystem::remove(file);

    // A folder in its place: defaults, and no crash.
    std::filesystem::create_directory(file);
    EXPECT_EQ(platform::ReadProfileText(file, "setup", "BinFile", "default", 260), "default");
    EXPECT_FALSE(platform::WriteProfileText(file, "setup", "CommPort", "2", error));
    EXPECT_TRUE(std::filesystem::is_directory(file));
    std::filesystem::remove(file);
}

}  // namespace

namespace {

TEST_F(IniFileTest, AByteOrderMarkHidesNoSectionAndStaysInFront) {
    Write("\xEF\xBB\xBF[setup]\r\nCommPort=3\r\nlanguage=lang_en\r\n");
    EXPECT_EQ(platform::ReadProfileInt(file, "setup", "CommPort", 1), 3);
    std::error_code error;
    ASSERT_TRUE(platform::WriteProfileText(file, "setup", "language", "lang_cn", error));
    // Had the mark been taken as part of the first line, [setup] would not be found and a second
    // one would be added at the end.
    EXPECT_EQ(Contents(), "\xEF\xBB\xBF[setup]\r\nCommPort=3\r\nlanguage=lang_cn\r\n") << "no second [setup]";
}

}  // namespace
