/*
 * Tests how AppConfig::Load turns Data/setting.txt and the locale into the program's settings,
 * language texts and code page. Each test writes files below a temporary home named by
 * TORVIA_HOME, calls Load and reads the results from AppConfig's static members, which keep their
 * values between loads and between tests. Several tests change a file and load again, to show that
 * the second load replaces what the first one left.
 */
#include "core/app_config.h"

#include "core/lang_text.h"
#include "platform/code_page.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

using testsupport::ScopedEnv;

class AppConfigTest : public ::testing::Test {
protected:
    // The language file and the code page belong to the whole process and not to the fixture. This
    // runs before the members are destroyed, so the file is closed before the temporary folder
    // goes, and the next test starts with the code page this one found.
    void TearDown() override {
        AppConfig::langFile.Close();
        platform::CodePage::Select(savedCodePage);
    }

    testsupport::TempDir home;
    // Uses the path of home and so must stay declared after it. LC_ALL and LC_MESSAGES come before
    // LANG when a locale is chosen, so they get no value here and LANG alone decides.
    ScopedEnv torviaHome{"TORVIA_HOME", home.path.c_str()};
    ScopedEnv lcAll{"LC_ALL", nullptr};
    ScopedEnv lcMessages{"LC_MESSAGES", nullptr};
    ScopedEnv lang{"LANG", "en_US.UTF-8"};
    std::string savedCodePage = platform::CodePage::Name();
};

TEST_F(AppConfigTest, MissingSettingsFileFailsTheLoad) {
    EXPECT_FALSE(AppConfig::Load());
    EXPECT_STREQ(AppConfig::kMissingSettingsText, "Can not find the file setting!");
    EXPECT_EQ(AppConfig::loadProblem, AppConfig::kMissingSettingsText);
}

TEST_F(AppConfigTest, AbsentKeysGiveTheDefaults) {
    home.Write("Data/setting.txt", "; nothing set\n");
    // Each value is set to something other than its default first. Otherwise a load that left them
    // untouched could pass.
    AppConfig::commPort = 7;
    AppConfig::commType = 7;
    AppConfig::echoReadback = 7;
    AppConfig::editingEnabled = true;
    AppConfig::saveAsRequired = false;

    ASSERT_TRUE(AppConfig::Load());
    const std::string dir = home.path.string();
    EXPECT_EQ(AppConfig::appDir, dir);
    EXPECT_EQ(AppConfig::settingsFile, dir + "/Data/setting.txt");
    EXPECT_EQ(AppConfig::languageFile, dir + "/Data/lang_en.lng");
    EXPECT_EQ(AppConfig::dataFolder, dir + "/Bin");
    EXPECT_EQ(AppConfig::radioType, "Torvia");
    EXPECT_EQ(AppConfig::title, "Torvia");
    EXPECT_EQ(AppConfig::version, "1.00.00");
    EXPECT_EQ(AppConfig::commPort, 1);
    EXPECT_EQ(AppConfig::commType, 0);
    EXPECT_EQ(AppConfig::echoReadback, 0);
    EXPECT_FALSE(AppConfig::editingEnabled);
    EXPECT_TRUE(AppConfig::needsNewDocument);
    EXPECT_TRUE(AppConfig::saveAsRequired);
    EXPECT_EQ(platform::CodePage::Name(), "CP1252");
    // No language file is no error: texts are empty.
    EXPECT_FALSE(AppConfig::langFile.IsOpen());
    // The locale's choice of language is not written back.
    EXPECT_EQ(home.Read("Data/setting.txt"), "; nothing set\n");
}

// The local variable overrides the LANG of the fixture until the test ends. An empty language=
// counts as not set, so the locale picks lang_cn and, with no CodePage key, GBK. The text still
// comes back as the UTF-8 bytes of the file: GBK doesn't apply to it.
TEST_F(AppConfigTest, ChineseLocaleChoosesChineseTextsAndGbk) {
    ScopedEnv chinese{"LANG", "zh_CN.UTF-8"};
    home.Write("Data/setting.txt", "[setup]\nlanguage=\n");
    home.Write("Data/lang_cn.lng", "[String]\nIDS_YES=\xE6\x98\xAF\n");
    ASSERT_TRUE(AppConfig::Load());
    EXPECT_EQ(AppConfig::languageFile, home.path.string() + "/Data/lang_cn.lng");
    EXPECT_EQ(platform::CodePage::Name(), "GBK");
    EXPECT_EQ(GetLangString("IDS_YES"), "\xE6\x98\xAF");
}

// A German system speaks German where the German file is there, and
// English where it is not.
TEST_F(AppConfigTest, GermanLocaleChoosesGermanTextsWhereTheyAreShipped) {
    ScopedEnv german{"LANG", "de_DE.UTF-8"};
    home.Write("Data/setting.txt", "[setup]\nlanguage=\n");
    home.Write("Data/lang_en.lng", "[String]\nIDS_YES=Yes\n");
    ASSERT_TRUE(AppConfig::Load());
    EXPECT_EQ(AppConfig::languageFile, home.path.string() + "/Data/lang_en.lng");
    home.Write("Data/lang_de.lng", "\xEF\xBB\xBF[String]\nIDS_YES=Ja\n");
    // The same settings and locale as before, so the new German file alone changes the outcome. It
    // starts with a byte order mark, which must not hide the [String] section.
    ASSERT_TRUE(AppConfig::Load());
    EXPECT_EQ(AppConfig::languageFile, home.path.string() + "/Data/lang_de.lng");
    EXPECT_EQ(GetLangString("IDS_YES"), "Ja");
    EXPECT_EQ(platform::CodePage::Name(), "CP1252");
}

// RadioType names another section of the file: title, version and type are read from [Mine], and
// type becomes echoReadback. The lines end in CR LF, and the exact comparisons would fail if a CR
// stayed in a value.
TEST_F(AppConfigTest, SettingsComeFromTheFile) {
    home.Write("Data/setting.txt",
               "[setup]\r\nlanguage=lang_x\r\nCommPort=4\r\nCommType=1\r\nRadioType=Mine\r\n"
               "BinFile=/srv/radio\r\nCodePage=GBK\r\n[Mine]\r\ntitle=My radio\r\n"
               "version=2.0\r\ntype=2\r\n");
    home.Write("Data/lang_x.lng", "[String]\nIDS_YES=Oui\n");
    ASSERT_TRUE(AppConfig::Load());
    EXPECT_EQ(AppConfig::languageFile, home.path.string() + "/Data/lang_x.lng");
    EXPECT_EQ(AppConfig::dataFolder, "/srv/radio");
    EXPECT_EQ(AppConfig::radioType, "Mine");
    EXPECT_EQ(AppConfig::title, "My radio");
    EXPECT_EQ(AppConfig::version, "2.0");
    EXPECT_EQ(AppConfig::echoReadback, 2);
    EXPECT_EQ(AppConfig::commPort, 4);
    EXPECT_EQ(AppConfig::commType, 1);
    EXPECT_EQ(platform::CodePage::Name(), "GBK");
    EXPECT_EQ(GetLangString("IDS_YES"), "Oui");
}

// A code page that isn't known doesn't fail the load. The problem text belongs to the latest load,
// so the good name written afterwards empties it.
TEST_F(AppConfigTest, UnknownCodePageFallsBackToTheLocaleDefaultAndSaysSo) {
    home.Write("Data/setting.txt", "[setup]\nCodePage=NO-SUCH-CODE-PAGE\n");
    ASSERT_TRUE(AppConfig::Load());
    EXPECT_EQ(platform::CodePage::Name(), "CP1252");
    EXPECT_NE(AppConfig::codePageProblem.find("CodePage=NO-SUCH-CODE-PAGE"), std::string::npos);
    EXPECT_NE(AppConfig::codePageProblem.find("CP1252 is used"), std::string::npos);
    home.Write("Data/setting.txt", "[setup]\nCodePage=GBK\n");
    ASSERT_TRUE(AppConfig::Load());
    EXPECT_EQ(AppConfig::codePageProblem, "");
}

// The whole value has to be a number above zero. "1e3" and "12 backups" begin with digits, yet
// they aren't cut to 1 and 12, and an empty value is reported too, unlike an empty language=. A
// valid 12 then clears the problem.
TEST_F(AppConfigTest, AMistypedNumberOfBackupsKeepsTheDefaultAndSaysSo) {
    for (const char* typed : {"", "abc", "0", "-5", "1e3", "12 backups"}) {
        home.Write("Data/setting.txt", std::string("[setup]\nRadioBackupsKept=") + typed + "\n");
        ASSERT_TRUE(AppConfig::Load());
        EXPECT_EQ(AppConfig::radioBackupsKept, AppConfig::kDefaultBackupsKept) << typed;
        EXPECT_NE(AppConfig::backupsKeptProblem.find(std::string("RadioBackupsKept=") + typed + " is no whole number"),
                  std::string::npos)
            << typed << ": " << AppConfig::backupsKeptProblem;
    }
    home.Write("Data/setting.txt", "[setup]\nRadioBackupsKept=12\n");
    ASSERT_TRUE(AppConfig::Load());
    EXPECT_EQ(AppConfig::radioBackupsKept, 12);
    EXPECT_EQ(AppConfig::backupsKeptProblem, "");
}

// A language the program cannot use leaves the shipped English texts for
// every lookup, with the file or setting and the reason to say.
TEST_F(AppConfigTest, ALanguageThatCannotBeUsedGivesTheEnglishTextsAndItsReason) {
    home.Write("Data/lang_en.lng", "[String]\nIDS_YES=Yes\nIDS_NO=No\n");
    // The length is given because the text holds a NUL, at which a plain C string would end: 9
    // bytes for the section line, 11 for the key line and the NUL make 21.
    home.Write("Data/nul.lng", std::string("[String]\nIDS_YES=Ja\n\0", 21));
    home.Write("Data/part.lng", "[String]\nIDS_YES=Ja\n");
    const struct {
        const char* language;
        const char* yes;
        const char* problem;
    } cases[] = {
        {"gone", "Yes", "gone.lng: No such file"},
        {"nul", "Yes", "NUL bytes"},
        {"../Data/part", "Yes", "is no language name"},
        {"part", "Ja", ""},  // a text it lacks is the English one
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        home.Write("Data/setting.txt", std::string("[setup]\nlanguage=") + c.language + "\n");
        ASSERT_TRUE(AppConfig::Load());
        EXPECT_EQ(GetLangString("IDS_YES"), c.yes);
        EXPECT_EQ(GetLangString("IDS_NO"), "No");
        EXPECT_NE(AppConfig::LanguageProblem().find(c.problem), std::string::npos) << AppConfig::LanguageProblem();
        // The search above finds an empty text in any string, so for the last row this line is
        // what proves that no problem was recorded.
        EXPECT_EQ(AppConfig::LanguageProblem().empty(), *c.problem == '\0');
    }
}

// Paths are built by adding "/Data/..." to appDir, so a separator kept at its end would show up
// doubled in each of them.
TEST_F(AppConfigTest, TrailingSeparatorOfTheHomeIsDropped) {
    ScopedEnv slash{"TORVIA_HOME", (home.path.string() + "/").c_str()};
    home.Write("Data/setting.txt", "");
    ASSERT_TRUE(AppConfig::Load());
    EXPECT_EQ(AppConfig::appDir, home.path.string());
}

TEST_F(AppConfigTest, DataFolderIsWrittenBackAndTheRestKept) {
    home.Write("Data/setting.txt", "; mine\n[setup]\nlanguage=\nCommPort=3\n");
    ASSERT_TRUE(AppConfig::Load());
    // The file has no BinFile yet, so saving has to add the key at the end of [setup] and leave
    // the comment line and the other keys as they were. Loading again shows that the value is read
    // back from the file in place of the default Bin folder.
    AppConfig::dataFolder = "/home/user/radios";
    ASSERT_TRUE(AppConfig::SaveDataFolder());
    EXPECT_EQ(home.Read("Data/setting.txt"), "; mine\n[setup]\nlanguage=\nCommPort=3\nBinFile=/home/user/radios\n");
    ASSERT_TRUE(AppConfig::Load());
    EXPECT_EQ(AppConfig::dataFolder, "/home/user/radios");
}

}  // namespace
