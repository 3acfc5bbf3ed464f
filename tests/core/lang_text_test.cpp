/*
 * Checks the texts the program gets through the global language files in AppConfig, from raw bytes
 * in a file to the string a caller receives. String texts have their escapes replaced, while item
 * texts come back as written. Whether a backslash starts an escape depends on the selected code
 * page and on the file being UTF-8, so tests that rely on this select the page before they look up
 * a text. Since those files and the code page outlive a test, the fixture resets them on both
 * sides of it.
 */
#include "core/lang_text.h"

#include "core/app_config.h"
#include "platform/code_page.h"
#include "tests/support/document_bytes.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

class LangTextTest : public ::testing::Test {
protected:
    // Only the file a test opens: no language, and no English fallback,
    // whatever an earlier test of the run opened.
    void SetUp() override {
        savedCodePage = platform::CodePage::Name();
        AppConfig::langFile.Close();
        AppConfig::englishFile.Close();
    }
    void TearDown() override {
        AppConfig::langFile.Close();
        AppConfig::englishFile.Close();
        platform::CodePage::Select(savedCodePage);
    }

    void OpenWith(std::string_view bytes) {
        ASSERT_TRUE(AppConfig::langFile.Open(folder.Write("lang.lng", bytes).string()));
    }

    testsupport::TempDir folder;
    std::string savedCodePage;
};

TEST_F(LangTextTest, StringTextsTurnEscapesIntoLineFeedsAndTabs) {
    ASSERT_TRUE(platform::CodePage::Select("CP1252"));
    OpenWith(
        "[String]\nIDS_TWO=Line one\\nLine two\nIDS_TAB=a\\tb\nIDS_BOTH=\\\\n\\t\\x\\\n"
        "[List]\n0=Line one\\nLine two\n");
    EXPECT_EQ(GetLangString("IDS_TWO"), "Line one\nLine two");
    EXPECT_EQ(GetLangString("IDS_TAB"), "a\tb");
    EXPECT_EQ(GetLangString("IDS_BOTH"), "\\\n\t\\x\\");
    EXPECT_EQ(GetLangString("IDS_ABSENT"), "");
    // Item texts are not unescaped, so the same value keeps its backslash and n here.
    EXPECT_EQ(GetLangItemText("List", 0), "Line one\\nLine two");
    EXPECT_EQ(GetLangItemText("List", 1), "");
}

TEST_F(LangTextTest, BackslashAsSecondByteOfADoubleByteCharacterIsNoEscape) {
    // GBK 81 5C is one character whose second byte is a backslash.
    ASSERT_TRUE(platform::CodePage::Select("GBK"));
    OpenWith("[String]\nIDS_X=\x81\\n\\n\n");
    // The bytes are 81 5C 6E 5C 6E: the first 5C belongs to 81, so the n after it stays, and only
    // the second pair becomes a line feed.
    EXPECT_EQ(GetLangString("IDS_X"), "\x81\\n\n");

    // A UTF-8 file has no double-byte characters: the same bytes unescape.
    OpenWith("\xEF\xBB\xBF[String]\nIDS_X=\x81\\n\\n\n");
    EXPECT_EQ(GetLangString("IDS_X"), "\x81\n\n");
}

TEST_F(LangTextTest, ItemTextsAreKeyedByTheNumberInDecimal) {
    OpenWith("[Resource]\n-1=Group\n211=Channels\n0=zero\n");
    EXPECT_EQ(GetLangItemText("Resource", -1), "Group");
    EXPECT_EQ(GetLangItemText("Resource", 211), "Channels");
    EXPECT_EQ(GetLangItemText("Resource", 0), "zero");
    EXPECT_EQ(GetLangItemText("Other", 0), "");
}

TEST_F(LangTextTest, ACountOfOneTakesTheFormOfOneWhereTheLanguageHasIt) {
    OpenWith("[String]\nIDS_COPIED=%1 channels copied\nIDS_COPIED_1=%1 channel copied\nIDS_MOVED=%1 moved\n");
    EXPECT_EQ(CountedKey("IDS_COPIED", 1), "IDS_COPIED_1");
    // Only exactly 1 takes the suffix; 11 and -1 show that neither the last digit nor the size
    // without its sign decides.
    for (const long long count : {0LL, 2LL, 11LL, -1LL}) EXPECT_EQ(CountedKey("IDS_COPIED", count), "IDS_COPIED");
    // No IDS_MOVED_1 is defined, so the plain key is kept and the caller still finds a text.
    EXPECT_EQ(CountedKey("IDS_MOVED", 1), "IDS_MOVED");
}

TEST_F(LangTextTest, WithoutALanguageFileEveryTextIsEmpty) {
    AppConfig::langFile.Close();
    EXPECT_EQ(GetLangString("IDS_YES"), "");
    EXPECT_EQ(GetLangItemText("WN", 0), "");
}

}  // namespace
