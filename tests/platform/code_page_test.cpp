/*
 * Checks conversion between code pages and UTF-8, cutting at character borders, the test for lead
 * bytes and the selection of a code page. Nearly all calls name their code page, so their results
 * do not hang on which one is selected. The last test changes that shared selection and puts the
 * earlier one back, because calls that name no code page follow it.
 */
#include "platform/code_page.h"

#include <gtest/gtest.h>

namespace {

TEST(CodePageTest, NarrowBytesBecomeUnicodeAndBack) {
    const struct {
        const char* codePage;
        std::string narrow;
        std::string utf8;
    } cases[] = {
        {"GBK", "\xD6\xD0\xCE\xC4", "\xE4\xB8\xAD\xE6\x96\x87"},  // 中文
        {"CP1252", "\x80 caf\xE9", "\xE2\x82\xAC caf\xC3\xA9"},   // € café
        {"CP1252", "CH-01", "CH-01"},
        {"GBK", "", ""},
    };
    // A row is checked in both directions, so it must hold text that survives the round trip byte
    // for byte; lossy input belongs in the tests below.
    for (const auto& c : cases) {
        EXPECT_EQ(platform::CodePage::ToUtf8(c.narrow, c.codePage), c.utf8) << c.codePage;
        EXPECT_EQ(platform::CodePage::FromUtf8(c.utf8, c.codePage), c.narrow) << c.codePage;
    }
}

TEST(CodePageTest, UnrepresentableCharactersBecomeQuestionMarks) {
    // 中 has no CP1252 form; each character gives exactly one "?".
    EXPECT_EQ(platform::CodePage::FromUtf8("a\xE4\xB8\xAD\xE6\x96\x87z", "CP1252"), "a??z");
    // Broken UTF-8 input loses nothing silently either.
    EXPECT_EQ(platform::CodePage::FromUtf8("a\xC3", "GBK"), "a?");
}

TEST(CodePageTest, CuttingNeverSplitsACharacter) {
    // 你好 in GBK and in UTF-8, after one ASCII letter.
    EXPECT_EQ(platform::CodePage::Cut("a\xC4\xE3\xBA\xC3", 4, "GBK"), "a\xC4\xE3");
    // The limit counts bytes: 1 + 2 + 2 = 5 fits whole, while the limit of 4 above falls inside
    // the second pair and leaves 3 bytes.
    EXPECT_EQ(platform::CodePage::Cut("a\xC4\xE3\xBA\xC3", 5, "GBK"), "a\xC4\xE3\xBA\xC3");
    // In UTF-8 each of the two characters takes three bytes, so a limit of 6 keeps 1 + 3 = 4.
    EXPECT_EQ(platform::CodePage::Cut("a\xE4\xBD\xA0\xE5\xA5\xBD", 6, "UTF-8"), "a\xE4\xBD\xA0");
    EXPECT_EQ(platform::CodePage::Cut("caf\xE9s", 4, "CP1252"), "caf\xE9");
    EXPECT_EQ(platform::CodePage::Cut("", 4, "GBK"), "");
}

TEST(CodePageTest, ReplacedCharactersAreCounted) {
    // No call here yields 99, so the check for 2 proves that the count was written.
    std::size_t replaced = 99;
    EXPECT_EQ(platform::CodePage::FromUtf8("a\xE4\xB8\xAD\xE6\x96\x87z", replaced, "CP1252"), "a??z");
    EXPECT_EQ(replaced, 2u);
    EXPECT_EQ(platform::CodePage::FromUtf8("caf\xC3\xA9", replaced, "CP1252"), "caf\xE9");
    // The count is set anew by each call, not added up: the 2 from before becomes 0.
    EXPECT_EQ(replaced, 0u);
    EXPECT_EQ(platform::CodePage::FromUtf8("a\xC3", replaced, "GBK"), "a?");
    EXPECT_EQ(replaced, 1u);
}

TEST(CodePageTest, BytesThatDoNotConvertShowAsReplacementCharacters) {
    // A lead byte cut off at the end of a GBK name.
    EXPECT_EQ(platform::CodePage::ToUtf8("AB\xD6", "GBK"), "AB\xEF\xBF\xBD");
    // 0xFF is no GBK character.
    EXPECT_EQ(platform::CodePage::ToUtf8("\xFF"
                                         "A",
                                         "GBK"),
              "\xEF\xBF\xBD"
              "A");
}

TEST(CodePageTest, LeadBytesFollowTheCodePage) {
    EXPECT_TRUE(platform::CodePage::IsLeadByte(0x81, "GBK"));
    EXPECT_TRUE(platform::CodePage::IsLeadByte(0xFE, "GBK"));
    EXPECT_FALSE(platform::CodePage::IsLeadByte(0x80, "GBK"));
    // A backslash (0x5C) can be the second byte of a GBK pair but does not start one.
    EXPECT_FALSE(platform::CodePage::IsLeadByte('\\', "GBK"));
    EXPECT_FALSE(platform::CodePage::IsLeadByte(0x81, "CP1252"));
    EXPECT_FALSE(platform::CodePage::IsLeadByte(0xD6, "CP1252"));
}

TEST(CodePageTest, UnknownCodePageIsRefused) {
    const std::string before = platform::CodePage::Name();
    EXPECT_FALSE(platform::CodePage::Select("NO-SUCH-CODE-PAGE"));
    EXPECT_EQ(platform::CodePage::Name(), before);
    ASSERT_TRUE(platform::CodePage::Select("GBK"));
    EXPECT_EQ(platform::CodePage::Name(), "GBK");
    EXPECT_EQ(platform::CodePage::ToUtf8("\xD6\xD0"), "\xE4\xB8\xAD");
    platform::CodePage::Select(before);
}

}  // namespace
