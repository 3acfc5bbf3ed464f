/*
 * Pins down how a language file is parsed and looked up, using bytes written to a temporary file
 * and read through LangFile. The parsing rules stand in one table of small files; other tests
 * cover integers, return codes, refused files, duplicate sections, double-byte names and the
 * byte-order mark. A reader must be opened before it has any text to give, and it remembers the
 * section it last found, so the order of lookups on one reader can change their result. The
 * selected code page affects name matching and outlives a test, so the fixture sets it and puts it
 * back.
 */
#include "core/lang_file.h"

#include "platform/code_page.h"
#include "tests/support/document_bytes.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sys/stat.h>

namespace {

using namespace std::string_literals;

// `file` and `expected` are strings that carry their length, so a case can hold a zero byte, which
// the literals ending in s keep.
struct TextCase {
    const char* what;
    std::string file;
    const char* section;
    const char* key;
    std::string expected;
};

class LangFileTest : public ::testing::Test {
protected:
    // CP1252 has one byte per character, so no byte of a case can be taken for the first half of a
    // pair.
    void SetUp() override {
        savedCodePage = platform::CodePage::Name();
        platform::CodePage::Select("CP1252");
    }
    void TearDown() override { platform::CodePage::Select(savedCodePage); }

    // Opens a language file holding `bytes`.
    void OpenWith(LangFile& lang, std::string_view bytes) {
        ASSERT_TRUE(lang.Open(folder.Write("test.lng", bytes).string()));
    }

    // The 1000-byte buffer leaves 999 bytes for text and one for the closing zero, which is where
    // the 999 in the cut cases comes from. The returned length must not count that zero.
    std::string Text(LangFile& lang, const char* section, const char* key) {
        char buffer[1000];
        const int length = lang.GetString(section, key, buffer, sizeof buffer);
        EXPECT_EQ(length, static_cast<int>(std::strlen(buffer)));
        return buffer;
    }

    testsupport::TempDir folder;
    std::string savedCodePage;
};

TEST_F(LangFileTest, LinesAreReadByTheLanguageFileRules) {
    // 1,048,576 bytes, far more than the buffer in Text holds, to show that a long line neither
    // ends the search nor overruns the value.
    const std::string longLine(1 << 20, 'x');
    const TextCase cases[] = {
        {"plain", "[String]\nIDS_A=Hello\n", "String", "IDS_A", "Hello"},
        {"names ignore case", "[string]\nids_a=Hello\n", "STRING", "Ids_A", "Hello"},
        {"CR LF lines", "[S]\r\nk=v\r\nj=w\r\n", "S", "k", "v"},
        {"no final line feed", "[S]\nk=v", "S", "k", "v"},
        {"blanks trimmed", "[S]\n \t k \t= \t v w \t\n", "S", "k", "v w"},
        {"quotes keep inner blanks", "[S]\nk= \"  word  \" \n", "S", "k", "  word  "},
        {"a lone quote stays", "[S]\nk=\"\n", "S", "k", "\""},
        {"two quotes give empty", "[S]\nk=\"\"\n", "S", "k", ""},
        {"one pair of quotes only", "[S]\nk=\"\"a\"\"\n", "S", "k", "\"a\""},
        {"equals inside value", "[S]\nk=a=b\n", "S", "k", "a=b"},
        {"no escapes", "[S]\nk=a\\nb\n", "S", "k", "a\\nb"},
        {"blank before ; makes a key", "[S]\n ;note=1\n", "S", ";note", "1"},
        {"; comment", "[S]\n;note=1\n", "S", ";note", ""},
        {"# comment", "[S]\n#note=1\n", "S", "#note", ""},
        {"blank before [ makes a key", "[S]\n [T]=x\nk=v\n", "S", "[T]", "x"},
        {"line starting with = ignored", "[S]\n=k=v\nk=w\n", "S", "k", "w"},
        {"line without = ignored", "[S]\nk\nk=w\n", "S", "k", "w"},
        {"empty lines skipped", "[S]\n\n\r\nk=v\n", "S", "k", "v"},
        {"first duplicate key wins", "[S]\nk=1\nK=2\n", "S", "k", "1"},
        {"key matches in full length", "[S]\nkey2=x\nkey=y\n", "S", "key", "y"},
        {"shorter key absent", "[S]\nkey=y\n", "S", "ke", ""},
        {"words after header", "[String] more words\nk=v\n", "String", "k", "v"},
        {"blanks inside brackets", "[ String ]\nk=v\n", "String", "k", ""},
        {"unclosed header", "[String\nk=v\n", "String", "k", ""},
        {"section ends at next [", "[S]\n[T]\nk=v\n", "S", "k", ""},
        {"header on the last line", "[S]", "S", "k", ""},
        {"keys before any section", "k=v\n[S]\n", "S", "k", ""},
        {"byte-order mark skipped", "\xEF\xBB\xBF[String]\nk=v\n", "String", "k", "v"},
        {"text ends at a zero byte", "[S]\nk=ab\0cd\n[T]\nj=w\n"s, "S", "k", "ab"},
        {"nothing after a zero byte", "[S]\nk=ab\0cd\n[T]\nj=w\n"s, "T", "j", ""},
        {"value cut to 999 bytes", "[S]\nk=" + std::string(1500, 'v') + "\n", "S", "k", std::string(999, 'v')},
        {"a 1 MB line is passed over", "[S]\n" + longLine + "\nk=v\n", "S", "k", "v"},
        {"a 1 MB line as value", "[S]\nk=" + longLine, "S", "k", std::string(999, 'x')},
        {"CR kept without a line feed", "[S]\nk=v\r", "S", "k", "v\r"},
    };
    for (const auto& c : cases) {
        // A new reader for each case, so no section position is carried over from the one before.
        LangFile lang;
        OpenWith(lang, c.file);
        EXPECT_EQ(Text(lang, c.section, c.key), c.expected) << c.what;
    }
}

// The prefix picks the base: 0x1A is 26, and 012 is octal, 1 * 8 + 2 = 10. Reading stops at the
// first character that does not fit, a value without digits gives 0, and one too large is held at
// 2147483647.
TEST_F(LangFileTest, IntegersUseTheAutomaticBase) {
    const struct {
        const char* value;
        int expected;
    } cases[] = {
        {"26", 26},    {"0x1A", 26}, {"012", 10},  {"abc", 0}, {"-5", -5},
        {"42xyz", 42}, {"", 0},      {"\"7\"", 7}, {"0x", 0},  {"99999999999", 2147483647},
    };
    for (const auto& c : cases) {
        LangFile lang;
        OpenWith(lang, "[N]\nk=" + std::string(c.value) + "\n");
        EXPECT_EQ(lang.GetInt("N", "k"), c.expected) << c.value;
    }
    // Only the first 63 bytes count: the last "F" falls outside.
    LangFile lang;
    // The value has 2 + 58 + 4 = 64 bytes, so a cut at 63 leaves three of the last four digits,
    // 1FF.
    OpenWith(lang, "[N]\nk=0x" + std::string(58, '0') + "1FFF\n");
    EXPECT_EQ(lang.GetInt("N", "k"), 0x1FF);
    EXPECT_EQ(lang.GetInt("N", "absent"), 0);
    EXPECT_EQ(lang.GetInt("absent", "k"), 0);
    EXPECT_EQ(lang.GetInt("", "k"), 0);
}

// -1 means that no file is open, -2 a null or empty argument, 0 an absent key, and a positive
// result is the number of bytes copied. GetInt has no such codes: it gives 0 for a closed reader
// as well.
TEST_F(LangFileTest, ReturnCodesTellAbsentFromClosedFromBadCall) {
    LangFile lang;
    char buffer[8] = "keep";
    EXPECT_EQ(lang.GetString("S", "k", buffer, sizeof buffer), -1);
    EXPECT_STREQ(buffer, "keep");
    EXPECT_EQ(lang.GetInt("S", "k"), 0);

    OpenWith(lang, "[S]\nk=value\n");
    EXPECT_EQ(lang.GetString("S", "k", nullptr, 8), -2);
    EXPECT_EQ(lang.GetString("", "k", buffer, sizeof buffer), -2);
    EXPECT_EQ(lang.GetString("S", "", buffer, sizeof buffer), -2);
    EXPECT_EQ(lang.GetString(nullptr, "k", buffer, sizeof buffer), -2);
    // An absent key empties the buffer, unlike the call on the closed reader above, which left
    // "keep" in place.
    EXPECT_EQ(lang.GetString("S", "absent", buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(lang.GetString("S", "k", buffer, sizeof buffer), 5);
    // A size of 4 holds three bytes and the closing zero; the result counts what was copied, not
    // the full length of 5.
    EXPECT_EQ(lang.GetString("S", "k", buffer, 4), 3);
    EXPECT_STREQ(buffer, "val");

    // A second Close must be harmless, and the reader then answers as it did before it was opened.
    lang.Close();
    lang.Close();
    EXPECT_EQ(lang.GetString("S", "k", buffer, sizeof buffer), -1);
}

TEST_F(LangFileTest, FilesThatCannotBeMappedLeaveTheReaderClosed) {
    LangFile lang;
    // Starting with an open reader shows that a failed Open also lets go of the file held before.
    OpenWith(lang, "[S]\nk=v\n");
    EXPECT_FALSE(lang.Open((folder.path / "missing.lng").string()));
    EXPECT_FALSE(lang.IsOpen());
    EXPECT_FALSE(lang.Open(folder.Write("empty.lng", "").string()));
    EXPECT_FALSE(lang.Open(folder.path.string()));
    const auto pipe = folder.path / "pipe.lng";
    // With no writer on the pipe, an ordinary blocking open for reading would hang the test.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_FALSE(lang.Open(pipe.string()));  // refused, not waited on
    EXPECT_FALSE(lang.IsOpen());
}

TEST_F(LangFileTest, FileShortenedWhileOpenKeepsItsTexts) {
    // Another program (a translator's editor) may cut the file while the
    // program holds it; lookups go on with the texts as they were opened.
    const auto path = folder.Write("cut.lng", "[S]\nk=v\n" + std::string(10000, ';') + "\n[T]\nj=w\n");
    LangFile lang;
    ASSERT_TRUE(lang.Open(path.string()));
    // Reading a mapped page that no longer has file behind it raises SIGBUS. The 10,000 semicolons
    // put [T] beyond the first 4 KiB, so the lookups touch both the start and a later part of the
    // text.
    std::filesystem::resize_file(path, 0);
    EXPECT_EQ(Text(lang, "S", "k"), "v");
    EXPECT_EQ(Text(lang, "T", "j"), "w");
}

// A search starts at the section found last, that one included. Finding [Other] moves the start
// past the first [String], so the next lookup reaches the second one, and repeating it stays
// there.
TEST_F(LangFileTest, DuplicateSectionsAreSearchedFromTheLastOneFound) {
    LangFile lang;
    OpenWith(lang, "[String]\nk=first\n[Other]\no=1\n[String]\nk=second\n");
    EXPECT_EQ(Text(lang, "String", "k"), "first");
    EXPECT_EQ(Text(lang, "Other", "o"), "1");
    EXPECT_EQ(Text(lang, "String", "k"), "second");
    EXPECT_EQ(Text(lang, "String", "k"), "second");
    // A section that is absent leaves the cursor where it was.
    EXPECT_EQ(Text(lang, "Absent", "k"), "");
    EXPECT_EQ(Text(lang, "String", "k"), "second");
    // Reopening starts again at the top.
    OpenWith(lang, "[String]\nk=first\n[Other]\no=1\n[String]\nk=second\n");
    EXPECT_EQ(Text(lang, "String", "k"), "first");
}

TEST_F(LangFileTest, SecondBytesOfDoubleByteNamesCompareExactly) {
    // In GBK, B0 61 and B0 41 are two different characters even though 61
    // and 41 are "a" and "A".
    ASSERT_TRUE(platform::CodePage::Select("GBK"));
    LangFile lang;
    OpenWith(lang, "[S]\nx\xB0\x61=gbk\nab=ascii\n");
    EXPECT_EQ(Text(lang, "S", "x\xB0\x61"), "gbk");
    // X and x do match, so it is the second byte alone, 41 against 61, that makes this lookup
    // fail.
    EXPECT_EQ(Text(lang, "S", "X\xB0\x41"), "");
    EXPECT_EQ(Text(lang, "s", "AB"), "ascii");
}

TEST_F(LangFileTest, ByteOrderMarkMakesTheFileUtf8) {
    LangFile lang;
    OpenWith(lang, "\xEF\xBB\xBF[S]\nk=\xE4\xB8\xAD\n");
    EXPECT_TRUE(lang.IsUtf8());
    EXPECT_EQ(Text(lang, "S", "k"), "\xE4\xB8\xAD");
    // The same reader is used again to show that the UTF-8 mark of the earlier file does not
    // stick.
    OpenWith(lang, "[S]\nk=v\n");
    EXPECT_FALSE(lang.IsUtf8());
}

}  // namespace
