// The language files shipped in Data/: both define the same keys, every key
// the program needs has a text, and every key the code looks up by a literal
// name exists, so a text added in code without a language entry fails here.

#include "core/lang_check.h"
#include "core/lang_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Both Data/ and the scanned source folders are read below this path at run time, so these tests
// need the source tree and not just the built program.
const std::filesystem::path kSourceDir = TORVIA_SOURCE_DIR;
// English must stay first: the tests take index 0 as the reference and start at 1 for the
// translations. A further language needs only its name added here, since the array of readers
// takes its size from this list.
const char* const kLanguageFiles[] = {"lang_en.lng", "lang_cn.lng", "lang_de.lng"};

// Binary mode keeps each byte as it is in the file, which the ASCII check relies on. A file that
// cannot be opened gives an empty string.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// A key the code looks up: its section, and its key unless any key of the
// section will do (a number computed at run time).
struct LookedUpKey {
    std::string section;
    std::string key;
    // Compares the section first and then the key. This gives std::set its order and also the
    // equality used to compare two whole sets.
    auto operator<=>(const LookedUpKey&) const = default;
};

// The literal keys of the lookups in one source text.
std::set<LookedUpKey> LiteralLookups(const std::string& source) {
    // Static, so the expressions are compiled on the first call and not again for each source
    // file. The patterns overlap on purpose: GetLangItemText("WN", 1) matches the one with a
    // number and the one that stops at the comma, which yields both the exact key and the demand
    // that the section exists. Lookups whose first argument is not a literal match none of them.
    static const struct {
        std::regex pattern;
        const char* section;  // nullptr: the first group is the section
    } patterns[] = {
        {std::regex(R"re(GetLangString\(\s*"([^"]+)"\s*\))re"), "String"},
        {std::regex(R"re(GetLangItemText\(\s*"([^"]+)"\s*,\s*(-?\d+)\s*\))re"), nullptr},
        {std::regex(R"re(GetLangItemText\(\s*"([^"]+)"\s*,)re"), nullptr},
        {std::regex(R"re(ApplyLangToDialog\([^,()]*,\s*(\d+)\s*\))re"), "Resource"},
        {std::regex(R"re(\.Get(?:String|Int)\(\s*"([^"]+)"\s*,\s*"([^"]+)")re"), nullptr},
        {std::regex(R"re(\.Get(?:String|Int)\(\s*"([^"]+)"\s*,)re"), nullptr},
    };
    std::set<LookedUpKey> keys;
    for (const auto& p : patterns) {
        for (std::sregex_iterator it(source.begin(), source.end(), p.pattern), end; it != end; ++it) {
            const auto& match = *it;
            if (p.section) {
                // With a fixed section the only group is the key, so ApplyLangToDialog(this, 153)
                // gives "153" in [Resource].
                keys.insert({p.section, match[1]});
            } else {
                // The size counts the whole match as well, so two groups make 3 and one group
                // makes 2. With one group the key stays empty, which stands for any key of the
                // section.
                keys.insert({match[1], match.size() > 2 ? match[2].str() : std::string()});
            }
        }
    }
    return keys;
}

// Opens every shipped file before each test, so the tests can index `files` in step with
// `kLanguageFiles`.
class ShippedLangFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (std::size_t i = 0; i < std::size(kLanguageFiles); ++i) {
            // A fatal failure in SetUp keeps the test body from running, so no test works on a
            // closed reader.
            ASSERT_TRUE(files[i].Open((kSourceDir / "Data" / kLanguageFiles[i]).string())) << kLanguageFiles[i];
        }
    }

    // Gives an empty string both for an absent key and for a key without a value, so the tests
    // treat the two alike. The file must be open: a closed reader leaves the buffer unwritten, and
    // the return code is not looked at here. Texts longer than 999 bytes come back cut.
    std::string Text(std::size_t file, const char* section, const std::string& key) {
        char buffer[1000];
        files[file].GetString(section, key.c_str(), buffer, sizeof buffer);
        return buffer;
    }

    // Works from the listed keys, so a header with no keys below it counts as absent. The name is
    // compared exactly, letter case included, which is stricter than a lookup through GetString.
    bool HasSection(std::size_t file, const std::string& section) {
        for (const auto& key : files[file].Keys()) {
            if (key.section == section) return true;
        }
        return false;
    }

    LangFile files[std::size(kLanguageFiles)];
};

// Compares in both directions: the first loop finds keys a translation lacks, the second finds
// keys it has beyond the English ones, such as an entry left behind after a rename. ADD_FAILURE
// does not stop the test, so one run reports every difference.
TEST_F(ShippedLangFilesTest, EveryFileDefinesTheKeysOfTheEnglishOne) {
    for (std::size_t file = 1; file < std::size(kLanguageFiles); ++file) {
        for (const auto& key : MissingLangKeys(files[file], files[0])) {
            ADD_FAILURE() << kLanguageFiles[file] << " lacks [" << key.section << "] " << key.key;
        }
        for (const auto& key : MissingLangKeys(files[0], files[file])) {
            ADD_FAILURE() << "lang_en.lng lacks [" << key.section << "] " << key.key << " of " << kLanguageFiles[file];
        }
    }
}

TEST_F(ShippedLangFilesTest, EnglishIsPlainAsciiAndTheOthersAreUtf8) {
    EXPECT_FALSE(files[0].IsUtf8());
    for (const char c : ReadAll(kSourceDir / "Data" / "lang_en.lng")) {
        // Where char is signed, a byte such as 0xE4 is negative and would pass as less than 0x80
        // without the cast. ASSERT stops at the first such byte instead of reporting each one.
        ASSERT_LT(static_cast<unsigned char>(c), 0x80) << "lang_en.lng must read the same in any code page";
    }
    for (std::size_t file = 1; file < std::size(kLanguageFiles); ++file) {
        // A file counts as UTF-8 through its byte-order mark, so an editor that drops the mark on
        // saving makes this fail even if the text is unchanged.
        EXPECT_TRUE(files[file].IsUtf8()) << kLanguageFiles[file];
    }
}

TEST_F(ShippedLangFilesTest, EveryNamedTextExists) {
    // The keys are gathered first and checked at the end against each language, so a new
    // requirement is added in one place. This list also covers keys that are put together at run
    // time, which the scan for literal lookups cannot see.
    std::vector<LookedUpKey> required;
    for (const char* key : {"IDS_NONE",
                            "IDS_OFF",
                            "IDS_ON",
                            "IDS_YES",
                            "IDS_NO",
                            "IDS_PROMPT",
                            "IDS_WARN_SAVE",
                            "IDS_READDATA",
                            "IDS_WRITEDATA",
                            "IDS_PROMPT_READ",
                            "IDS_PROMPT_WRITE",
                            "IDS_ERR_PORTCONN",
                            "IDS_ERROR",
                            "IDS_ERR_READ",
                            "IDS_ERR_WRITE",
                            "IDS_NO_FIND",
                            "IDS_VERSION",
                            "IDS_TreeBar",
                            "IDS_ToolBarTitle",
                            "MENU_FILE",
                            "MENU_PROGRAM",
                            "MENU_VIEW",
                            "MENU_WINDOW",
                            "MENU_HELP",
                            "MENU_FILE_OPEN",
                            "MENU_FILE_SAVE",
                            "MENU_FILE_SAVE_AS",
                            "MENU_APP_EXIT",
                            "MENU_PROGRAM_PORT",
                            "MENU_PROGRAM_READ",
                            "MENU_PROGRAM_WRITE",
                            "MENU_VIEW_TREEBAR",
                            "MENU_VIEW_TOOLBAR",
                            "MENU_VIEW_STATUS_BAR",
                            "MENU_WINDOW_CASCADE",
                            "MENU_WINDOW_TILE_HORZ",
                            "MENU_APP_ABOUT",
                            "MENU_FILE_IMPORT_CHANNELS",
                            "MENU_FILE_EXPORT_CHANNELS",
                            "IDS_READ_DONE",
                            "IDS_WRITE_DONE",
                            "IDS_DEMO_RADIO"}) {
        required.push_back({"String", key});
    }
    // The channel list exchange: summary, report lines, each reason and refusal.
    for (const char* key : {"IDS_CSV_SUMMARY",
                            "IDS_CSV_SKIPPED",
                            "IDS_CSV_WARNING",
                            "IDS_CSV_BAD_LOCATION",
                            "IDS_CSV_DUPLICATE_LOCATION",
                            "IDS_CSV_NO_FREE_CHANNEL",
                            "IDS_CSV_BAD_FREQUENCY",
                            "IDS_CSV_OUTSIDE_BANDS",
                            "IDS_CSV_BAD_DUPLEX",
                            "IDS_CSV_BAD_OFFSET",
                            "IDS_CSV_TX_OUTSIDE_BANDS",
                            "IDS_CSV_BAD_TONE",
                            "IDS_CSV_TONE_NOT_REPRESENTABLE",
                            "IDS_CSV_BAD_MODE",
                            "IDS_CSV_NAME_REPLACED",
                            "IDS_CSV_NAME_CUT",
                            "IDS_CSV_UNKNOWN_POWER",
                            "IDS_CSV_UNKNOWN_SKIP",
                            "IDS_CSV_FREQUENCY_MOVED",
                            "IDS_CSV_TX_REMOVED",
                            "IDS_CSV_NOT_TEXT",
                            "IDS_CSV_UNCLOSED_QUOTE",
                            "IDS_CSV_EMPTY",
                            "IDS_CSV_NO_LOCATION",
                            "IDS_CSV_NO_FREQUENCY",
                            "IDS_CSV_UNREADABLE"}) {
        required.push_back({"String", key});
    }
    // The toolbar's tooltips, by command: Open, Save, Undo, Redo, Read, Write, Print, Switch Language.
    for (const int command : {57601, 57603, 57643, 57644, 32771, 32772, 57607, 32798}) {
        // The key is built from the command number, so 57601 needs the text IDS_TIP_57601.
        required.push_back({"String", "IDS_TIP_" + std::to_string(command)});
    }
    // Dialog captions and the captioned controls of each dialog.
    std::vector<int> captions = {100,  1120,                                                  // About
                                 130,  1,    2,    1721, 1723,                                // port selection
                                 160,  2001,                                                  // read/write progress
                                 190,  2212,                                                  // channel list import
                                 211,  1898, 1899,                                            // channel list
                                 270,  2900, 2926, 2924, 2928, 2906, 2909, 2930, 1901, 1902,  // DTMF
                                 153,  1392, 1393, 1394, 1903, 1904,                          // settings
                                 2173, 5202, 1642, 1437, 5047, 1313, 1620, 1319, 1323, 1325, 4425, 4429, 4449, 1306,
                                 1327, 1321, 4434, 4433, 5005, 5010, 2108, 2116, 2110, 2117, 2118, 2122, 1846, 1847,
                                 5041, 5044, 2114, 2121, 2125, 2127, 4457, 4459, 4452, 4454, 5092, 5095, 5007, 5012,
                                 4447, 4432, 1312, 4430, 5067, 1309, 4445, 4441, 4436, 4438, 4440, 4444, 1800};
    // All dialogs share the one section [Resource], with the number in decimal as the key: 1120
    // needs a line starting "1120=". A number used in two dialogs therefore has one text for both.
    for (const int number : captions) required.push_back({"Resource", std::to_string(number)});
    // Numbered lists whose length the program fixes.
    const struct {
        const char* section;
        int count;
    } fixedLists[] = {{"TREEMENU_ROOT", 3},
                      {"DCH_GRID_COL", 15},
                      {"DCH_GRID_COL_Length", 15},
                      {"Phone_System_List", 2},
                      {"WN", 2},
                      {"TXPOWER", 3},
                      {"Difference Freq Direction", 3}};
    for (const auto& list : fixedLists) {
        // Entries count from 0, so a count of 3 asks for the keys 0, 1 and 2.
        for (int i = 0; i < list.count; ++i) required.push_back({list.section, std::to_string(i)});
    }

    for (std::size_t file = 0; file < std::size(files); ++file) {
        for (const auto& key : required) {
            // EXPECT goes on after a failure, so every missing text in every language shows up in
            // one run.
            EXPECT_NE(Text(file, key.section.c_str(), key.key), "")
                << kLanguageFiles[file] << " [" << key.section << "] " << key.key;
        }
        for (int column = 0; column < 15; ++column) {
            // The loop above only shows that the width entry is not empty. GetInt gives 0 for text
            // that is not a number, so a width such as "abc" is caught here, along with 0 and
            // negative widths.
            EXPECT_GT(files[file].GetInt("DCH_GRID_COL_Length", std::to_string(column).c_str()), 0)
                << kLanguageFiles[file] << " column " << column << " would be hidden";
        }
    }
}

TEST_F(ShippedLangFilesTest, ChoiceListsFitTheirFields) {
    // Lists read until the first empty entry; each must offer a choice and no
    // more entries than its field's bits hold.
    const struct {
        const char* section;
        // The limit is the number of values the field can hold, and entries are numbered from 0:
        // two bits hold 0 to 3, so 4 entries fit, and a fifth would have the number 4, which needs
        // a third bit.
        int maxEntries;
    } lists[] = {{"ChEncrypt", 4},     {"StepFreq", 16},      {"PTTID", 256},        {"BatterySaveMode", 256},
                 {"VoiceBeepTone", 2}, {"DTMFSideTone", 256}, {"ScanType", 256},     {"PTTID_Para", 256},
                 {"ChDisplayMode", 2}, {"AlarmMode", 256},    {"TailReversal", 256}, {"WorkMode", 2},
                 {"RadioCheck", 256}};
    for (std::size_t file = 0; file < std::size(files); ++file) {
        for (const auto& list : lists) {
            // Ends as the number of the first empty entry, which is also the number of entries
            // before it. A gap ends the list: with 0, 1 and 3 defined the count is 2, and entry 3
            // is not seen.
            int count = 0;
            while (!Text(file, list.section, std::to_string(count)).empty()) ++count;
            EXPECT_GE(count, 1) << kLanguageFiles[file] << " [" << list.section << "]";
            EXPECT_LE(count, list.maxEntries) << kLanguageFiles[file] << " [" << list.section << "]";
        }
        // StepFreq has to reach entry 15, the last one its limit of 16 allows, where the other
        // lists may be shorter.
        EXPECT_EQ(Text(file, "StepFreq", "15").empty(), false) << kLanguageFiles[file];
    }
}

TEST_F(ShippedLangFilesTest, TextsKeepTheRulesTheirUsersRelyOn) {
    for (std::size_t file = 0; file < std::size(files); ++file) {
        // Choosing the "none" entry of a tone list stores no tone only when
        // the text cannot be read as a tone.
        const std::string none = Text(file, "String", "IDS_NONE");
        // The next check reads the first character, so an empty text has to stop the test here.
        ASSERT_FALSE(none.empty());
        // Only the first character is looked at: "None" passes, while a translation that begins
        // with a digit or with D in either case fails, even if the rest is plainly a word.
        EXPECT_TRUE(std::string("0123456789Dd").find(none[0]) == std::string::npos) << kLanguageFiles[file];
        // A toolbar tooltip holds at most 19 bytes.
        for (const int command : {57601, 57603, 32771, 32772, 57607, 32798}) {
            // The size is in bytes, not characters. A common Chinese character takes three bytes
            // in UTF-8, so six of them (18 bytes) fit and a seventh does not; letters with an
            // accent or umlaut take two.
            EXPECT_LE(Text(file, "String", "IDS_TIP_" + std::to_string(command)).size(), 19u)
                << kLanguageFiles[file] << " IDS_TIP_" << command;
        }
    }
}

TEST_F(ShippedLangFilesTest, NoCaptionOverwritesAnEditFieldListOrUnlabelledCheckBox) {
    // These controls show data; a "Resource" text would replace it on every
    // update. -1 is every unnamed label and group box of every dialog at once.
    const int dataControls[] = {
        -1,   2002,                    // progress bar
        1292, 1291, 1289, 1290, 1543,  // channel grid and its editors
        2174, 5203, 1643, 1438, 5048, 1332, 1621, 1320, 1324, 1326, 4428, 4431, 1333, 1307,
        1328, 1322, 4435, 4455, 5006, 5009, 2109, 2112, 2111, 2113, 2119, 2123, 2129, 2130,
        5042, 5043, 2115, 2120, 2124, 2126, 5093, 5094, 5008, 5011, 4437, 4439, 4443, 4450,
        1801, 4456, 4458, 4451, 4453, 4448, 4426, 5209, 4424, 5068, 5208, 4446, 4442,  // check boxes
        2901, 2902, 2927, 2925, 2929, 2907, 2908, 2910, 2911, 2931,                    // DTMF
        2210, 2211,                                                                    // import report
        1722, 1724};                                                                   // port list and its note
    for (std::size_t file = 0; file < std::size(files); ++file) {
        for (const int number : dataControls) {
            // Here the empty string is the wanted result, the reverse of EveryNamedTextExists. A
            // number entered both here and among the captions there would make one of the two
            // tests fail whatever the language files hold.
            EXPECT_EQ(Text(file, "Resource", std::to_string(number)), "")
                << kLanguageFiles[file] << " control " << number;
        }
    }
}

// Guards the scan itself: if a pattern stopped matching, EveryKeyTheCodeLooksUpExists would have
// fewer keys to check and still pass.
TEST(LiteralLookupScanTest, FindsTheKeysOfEveryLookupForm) {
    const std::set<LookedUpKey> keys = LiteralLookups(
        "GetLangString(\"IDS_A\"); GetLangItemText(\"WN\", 1); GetLangItemText(\"TXPOWER\", index);"
        "ApplyLangToDialog(this, 153); AppConfig::langFile.GetInt(\"DCH_GRID_COL_Length\", key);"
        "lang.GetString(\"S\", \"k\", buffer, 1000); GetLangString(key);");
    // Calls with two literals appear twice, with their key and with an empty one. TXPOWER and
    // DCH_GRID_COL_Length have a variable as key, so only the section is recorded, and
    // GetLangString(key) leaves no trace.
    const std::set<LookedUpKey> expected = {
        {"String", "IDS_A"},         {"WN", "1"}, {"WN", ""}, {"TXPOWER", ""}, {"Resource", "153"},
        {"DCH_GRID_COL_Length", ""}, {"S", "k"},  {"S", ""}};
    EXPECT_EQ(keys, expected);
}

TEST_F(ShippedLangFilesTest, EveryKeyTheCodeLooksUpExists) {
    // A set, so a key looked up in many places is checked and reported once for each language.
    std::set<LookedUpKey> keys;
    for (const char* folder : {"core", "image", "link", "editors", "desktop"}) {
        // The directory iterator throws on a folder that does not exist, so an absent one is
        // passed over.
        if (!std::filesystem::exists(kSourceDir / folder)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(kSourceDir / folder)) {
            const auto extension = entry.path().extension();
            if (extension != ".cpp" && extension != ".h") continue;
            // merge moves the new entries over; those already in `keys` stay behind in the
            // temporary set and go away with it.
            keys.merge(LiteralLookups(ReadAll(entry.path())));
        }
    }
    for (std::size_t file = 0; file < std::size(files); ++file) {
        for (const auto& key : keys) {
            // An empty key means the code works out the key at run time, so all that can be asked
            // is that the section has at least one key.
            if (key.key.empty()) {
                EXPECT_TRUE(HasSection(file, key.section))
                    << kLanguageFiles[file] << " has no section [" << key.section << "]";
            } else {
                EXPECT_NE(Text(file, key.section.c_str(), key.key), "")
                    << kLanguageFiles[file] << " [" << key.section << "] " << key.key;
            }
        }
    }
}

}  // namespace
