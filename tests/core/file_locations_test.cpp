// Where the program finds setting.txt and the language files, and the
// user's own copy of the settings made at the first start of an installed
// program.

#include "core/app_config.h"

#include "core/lang_text.h"
#include "platform/code_page.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <map>

namespace {

namespace fs = std::filesystem;

// Every file below `folder` with its bytes.
std::map<fs::path, std::string> Snapshot(const testsupport::TempDir& root, const fs::path& folder) {
    std::map<fs::path, std::string> files;
    std::error_code error;
    // The error code variants throw nothing: a folder that is not there gives an iterator equal to
    // the end and so an empty map.
    for (fs::recursive_directory_iterator entry(root.path / folder, error), end; !error && entry != end;
         entry.increment(error)) {
        if (!entry->is_regular_file()) continue;
        // Paths relative to the root serve both as keys that two snapshots share and as names that
        // the root can read.
        const fs::path relative = fs::relative(entry->path(), root.path);
        files[relative] = root.Read(relative.string());
    }
    return files;
}

// A program folder for TORVIA_HOME, a build folder with Data beside the
// executable, and an installed program below usr/, each with its own
// setting.txt (told apart by their ports) and an English language file.
class FileLocationsTest : public ::testing::Test {
protected:
    void SetUp() override { WriteFolders(); }

    // The program folders as shipped, and no user folder yet.
    void WriteFolders() const {
        // Each folder gets its own port, so the port that is loaded tells which file was read.
        for (const auto& [data, port] :
             {std::pair{"home/Data", "2"}, {"build/bin/Data", "3"}, {"usr/share/torvia/Data", "4"}}) {
            root.Write(std::string(data) + "/setting.txt", std::string("[setup]\nCommPort=") + port + "\n");
            root.Write(std::string(data) + "/lang_en.lng", "[String]\nIDS_YES=Yes\n");
        }
        fs::create_directories(root.path / "usr/bin");
        fs::create_directories(root.path / "user");
        // Without this a settings copy made by an earlier case would be taken for the user's own
        // file, and the next case would not be a first start.
        fs::remove_all(root.path / "config");
    }

    // Loading changes state that belongs to the whole process, so the language file is closed and
    // the code page set back for the tests that follow.
    void TearDown() override {
        AppConfig::langFile.Close();
        platform::CodePage::Select(savedCodePage);
    }

    // TORVIA_HOME counts as unset unless a test fills it in. Whether a file may be written is
    // answered by a function, so a test can act out an unwritable folder without changing
    // permissions, which would not hold back the superuser.
    LocationFacts Facts(const char* executableFolder) const {
        LocationFacts facts;
        facts.executableFolder = root.path / executableFolder;
        facts.configFolder = root.path / "config";
        facts.homeFolder = root.path / "user";
        facts.mayWrite = [](const fs::path&) { return true; };
        return facts;
    }

    std::string At(const char* relative) const { return (root.path / relative).string(); }

    testsupport::TempDir root;
    testsupport::ScopedEnv lcAll{"LC_ALL", nullptr};
    testsupport::ScopedEnv lcMessages{"LC_MESSAGES", nullptr};
    // LC_ALL and LC_MESSAGES take precedence over LANG by the POSIX rules, so LANG decides the
    // language only with those two out of the way.
    testsupport::ScopedEnv lang{"LANG", "en_US.UTF-8"};
    // Read while the fixture is built, before a test loads settings that may select another code
    // page.
    std::string savedCodePage = platform::CodePage::Name();
};

// The first fields set the scene and the rest are the expected results. The expected paths are
// relative to the temporary root.
struct LocationCase {
    const char* name;
    bool torviaHome;  // TORVIA_HOME names root/home
    const char* executableFolder;
    bool userFileExists;    // config/torvia/setting.txt with port 5
    bool settingsWritable;  // the user may write the program folder's setting.txt
    // Expected:
    const char* programFolder;
    const char* settingsFile;
    const char* languageFile;
    const char* dataFolder;
    int commPort;
};

// Where the settings stay beside the program, the data folder is that folder's Bin; where they lie
// in config/torvia, it is the user's home. In the unwritable cases the port is still the shipped
// one, for example 3 for the build folder, because the user's file begins as a copy.
const LocationCase kLocationCases[] = {
    {"TORVIA_HOME comes before the build folder", true, "build/bin", false, true, "home", "home/Data/setting.txt",
     "home/Data/lang_en.lng", "home/Bin", 2},
    {"the build folder keeps Data beside the executable", false, "build/bin", false, true, "build/bin",
     "build/bin/Data/setting.txt", "build/bin/Data/lang_en.lng", "build/bin/Bin", 3},
    {"an installed program's first start copies the shipped settings", false, "usr/bin", false, true,
     "usr/share/torvia", "config/torvia/setting.txt", "usr/share/torvia/Data/lang_en.lng", "user", 4},
    {"an installed program keeps the user's existing settings", false, "usr/bin", true, true, "usr/share/torvia",
     "config/torvia/setting.txt", "usr/share/torvia/Data/lang_en.lng", "user", 5},
    {"an unwritable build folder is read as shipped", false, "build/bin", false, false, "build/bin",
     "config/torvia/setting.txt", "build/bin/Data/lang_en.lng", "user", 3},
    {"an unwritable TORVIA_HOME is read as shipped", true, "usr/bin", false, false, "home", "config/torvia/setting.txt",
     "home/Data/lang_en.lng", "user", 2},
};

TEST_F(FileLocationsTest, EachLayoutReadsAndWritesItsOwnSettingsFile) {
    for (const LocationCase& c : kLocationCases) {
        SCOPED_TRACE(c.name);
        WriteFolders();
        if (c.userFileExists) root.Write("config/torvia/setting.txt", "[setup]\nCommPort=5\n");
        LocationFacts facts = Facts(c.executableFolder);
        if (c.torviaHome) facts.torviaHome = At("home");
        // One answer serves for whatever path is asked about. The lambda refers to the current
        // case, so it is good for this pass only.
        facts.mayWrite = [&](const fs::path&) { return c.settingsWritable; };
        // Taken before the first load, so that both the copying at the start and the save further
        // down would show up as a difference.
        const std::map<fs::path, std::string> programFiles = Snapshot(root, c.programFolder);

        ASSERT_TRUE(AppConfig::Load(facts));
        EXPECT_EQ(AppConfig::appDir, At(c.programFolder));
        EXPECT_EQ(AppConfig::settingsFile, At(c.settingsFile));
        EXPECT_EQ(AppConfig::languageFile, At(c.languageFile));
        EXPECT_EQ(AppConfig::dataFolder, At(c.dataFolder));
        EXPECT_EQ(AppConfig::commPort, c.commPort);
        // The path above only says which file was chosen; a text from it shows that it was loaded
        // as well.
        EXPECT_EQ(GetLangString("IDS_YES"), "Yes");

        // Every settings write goes to the file that was read.
        AppConfig::dataFolder = "/radios";
        // The load that follows sets the data folder anew from the file, so the value comes back
        // only if the save went to the file that is read.
        ASSERT_TRUE(AppConfig::SaveDataFolder());
        ASSERT_TRUE(AppConfig::Load(facts));
        EXPECT_EQ(AppConfig::dataFolder, "/radios");
        if (!AppConfig::locations.SettingsBesideProgram()) {
            EXPECT_EQ(Snapshot(root, c.programFolder), programFiles) << "nothing written into the program's folder";
        } else {
            // The folder was removed at the start of the case, so its mere existence would betray
            // a write.
            EXPECT_FALSE(fs::exists(root.path / "config")) << "nothing written into the user's folder";
        }
    }
}

TEST_F(FileLocationsTest, FirstStartCopiesTheShippedSettingsByteForByte) {
    // The comment, the CR LF line ends, the empty value and the extra section are what a copy made
    // by parsing and writing again could lose.
    const std::string shipped = "; shipped\r\n[setup]\r\nlanguage=\r\nCommPort=4\r\n[modelU]\r\nvalue0=x\r\n";
    root.Write("usr/share/torvia/Data/setting.txt", shipped);

    ASSERT_TRUE(AppConfig::Load(Facts("usr/bin")));
    EXPECT_EQ(root.Read("config/torvia/setting.txt"), shipped);
    EXPECT_EQ(root.Read("usr/share/torvia/Data/setting.txt"), shipped);

    // From then on the user's file is the one read: the shipped one no
    // longer matters.
    root.Write("usr/share/torvia/Data/setting.txt", "[setup]\nCommPort=9\n");
    ASSERT_TRUE(AppConfig::Load(Facts("usr/bin")));
    // The port is still the 4 of the copy, not the 9 now in the shipped file.
    EXPECT_EQ(AppConfig::commPort, 4);
}

TEST_F(FileLocationsTest, SettingsThatCannotBeCopiedStopTheStartWithTheReason) {
    struct Case {
        const char* name;
        bool configFolderIsAFile;
        bool noConfigFolder;
        bool shippedSettings;
        // Only the beginning of the message is compared, so whatever follows it is left open.
        std::string problemStart;
        // The default lets the cases that have a home folder leave this field out.
        bool noHome = false;  // HOME names a folder that is not there
    };
    const std::string uncopied = AppConfig::kUncopiedSettingsText;
    const Case cases[] = {
        {"the configuration folder is a file", true, false, true, uncopied + " " + At("config/torvia/setting.txt")},
        {"the user has no configuration folder", false, true, true, uncopied},
        {"nothing shipped to copy", false, false, false, AppConfig::kMissingSettingsText},
        {"the home folder is not there", false, false, true, uncopied, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFolders();
        // A plain file in the place of the folder makes it impossible to create config/torvia
        // below it.
        if (c.configFolderIsAFile) root.Write("config", "not a folder");
        if (!c.shippedSettings) fs::remove(root.path / "usr/share/torvia/Data/setting.txt");
        LocationFacts facts = Facts("usr/bin");
        if (c.noConfigFolder) facts.configFolder.clear();
        if (c.noHome) {
            facts.homeFolder = root.path / "nonexistent";
            // The configuration folder lies below the missing home, so creating it with its
            // parents would create the home too. The last check of the loop rules that out.
            facts.configFolder = facts.homeFolder / ".config";
        }

        EXPECT_FALSE(AppConfig::Load(facts));
        EXPECT_EQ(AppConfig::loadProblem.substr(0, c.problemStart.size()), c.problemStart);
        EXPECT_FALSE(fs::exists(root.path / "nonexistent")) << "no home folder is made";
    }
}

TEST_F(FileLocationsTest, TheUsersOwnLanguageFileIsFoundBeforeTheShippedOne) {
    root.Write("config/torvia/setting.txt", "[setup]\nlanguage=lang_en\n");
    root.Write("config/torvia/lang_en.lng", "[String]\nIDS_YES=Mine\n");
    root.Write("config/torvia/lang_xx.lng", "[String]\nIDS_YES=Xx\n");
    root.Write("config/torvia/notes.txt", "not a language");
    root.Write("usr/share/torvia/Data/lang_cn.lng", "[String]\nIDS_YES=Cn\n");

    ASSERT_TRUE(AppConfig::Load(Facts("usr/bin")));
    EXPECT_EQ(AppConfig::languageFile, At("config/torvia/lang_en.lng"));
    EXPECT_EQ(GetLangString("IDS_YES"), "Mine");
    // The list is in order of language name, not of folder. English exists in both places and
    // appears once, as the user's file, and notes.txt is left out.
    const std::vector<fs::path> expected = {root.path / "usr/share/torvia/Data/lang_cn.lng",
                                            root.path / "config/torvia/lang_en.lng",
                                            root.path / "config/torvia/lang_xx.lng"};
    EXPECT_EQ(AppConfig::LanguageFiles(), expected);
    // The language menu asks after each language without listing the folders.
    for (const char* name : {"lang_cn", "lang_en", "lang_xx"}) EXPECT_TRUE(AppConfig::HasLanguageFile(name)) << name;
    // The first has no file, the second is a file of another kind, and the third fails because a
    // language is asked for without its ending.
    for (const char* name : {"lang_de", "notes", "lang_en.lng"}) EXPECT_FALSE(AppConfig::HasLanguageFile(name)) << name;
}

}  // namespace
