/*
 * Checks ReadCsv, CsvLine and CsvSeparatorOf with short literal texts. ReadCsv turns text into
 * records that carry their fields and starting line, or reports an error and its line, while
 * CsvLine makes one CRLF-ended row out of fields. Both have to agree on quoting, so one test sends
 * a row through the pair. CsvSeparatorOf picks the separator from the text, and its answer becomes
 * the second argument of ReadCsv.
 */
#include "image/csv_text.h"

#include <gtest/gtest.h>

namespace {

using Fields = std::vector<std::string>;

TEST(ReadCsv, ReadsQuotedFieldsLineEndsAndTheByteOrderMark) {
    const struct Case {
        const char* what;
        // The byte-order mark case splits its literal in two because a hex escape swallows every
        // hex digit after it: \xBF followed directly by the a of the first field would be read as
        // one oversized escape.
        std::string text;
        std::vector<Fields> records;
    } cases[] = {
        {"plain LF", "a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}},
        {"CRLF", "a,b\r\n1,2\r\n", {{"a", "b"}, {"1", "2"}}},
        {"no line end at the end", "a,b\r\n1,2", {{"a", "b"}, {"1", "2"}}},
        {"carriage returns alone, as older spreadsheets write", "a,b\r1,2\r3,4", {{"a", "b"}, {"1", "2"}, {"3", "4"}}},
        {"byte-order mark",
         "\xEF\xBB\xBF"
         "a,b\n",
         {{"a", "b"}}},
        {"empty fields", "a,,b,\n", {{"a", "", "b", ""}}},
        {"comma and doubled quotes inside quotes", "\"x, \"\"y\"\"\",z\n", {{"x, \"y\"", "z"}}},
        {"line break inside quotes", "\"one\r\ntwo\",3\n", {{"one\r\ntwo", "3"}}},
        {"empty quoted field", "\"\",1\n", {{"", "1"}}},
        {"blank lines and rows of empty fields", "a\n\n,,,\r\n\r\nb\n", {{"a"}, {"b"}}},
        {"blanks are kept", " a , b\n", {{" a ", " b"}}},
    };
    for (const Case& c : cases) {
        const CsvReadResult result = ReadCsv(c.text);
        EXPECT_EQ(result.error, CsvReadError::none) << c.what;
        std::vector<Fields> records;
        for (const CsvRecord& record : result.records) records.push_back(record.fields);
        EXPECT_EQ(records, c.records) << c.what;
    }
}

TEST(ReadCsv, NumbersEachRecordByTheLineItStartsOn) {
    const CsvReadResult result = ReadCsv("h\n\"a\nb\"\n\nc\n");
    ASSERT_EQ(result.records.size(), 3u);
    EXPECT_EQ(result.records[0].line, 1);
    EXPECT_EQ(result.records[1].line, 2);
    EXPECT_EQ(result.records[2].line, 5);
}

TEST(ReadCsv, RefusesBinaryDataAndAQuoteThatNeverCloses) {
    // The length of 8 is needed because a string built from the bare literal would end at the NUL.
    const CsvReadResult binary = ReadCsv(std::string("a,b\nc\0d\n", 8));
    EXPECT_EQ(binary.error, CsvReadError::notText);
    EXPECT_EQ(binary.errorLine, 2);
    EXPECT_TRUE(binary.records.empty());

    const CsvReadResult open = ReadCsv("a,b\n1,\"two\n3,4\n");
    EXPECT_EQ(open.error, CsvReadError::unclosedQuote);
    EXPECT_EQ(open.errorLine, 2);
    EXPECT_TRUE(open.records.empty());
}

TEST(CsvLine, QuotesOnlyTheFieldsThatNeedIt) {
    EXPECT_EQ(CsvLine({"1", "", "a b"}), "1,,a b\r\n");
    // A leading blank calls for quotes, while the inner blank of "a b" above does not.
    EXPECT_EQ(CsvLine({"x, y", "say \"hi\"", "two\nlines", " pad"}),
              "\"x, y\",\"say \"\"hi\"\"\",\"two\nlines\",\" pad\"\r\n");
}

TEST(CsvLine, ReadsBackAsTheSameFields) {
    // At least one field has to be filled: ReadCsv skips rows whose fields are all empty, so such
    // a row would not come back.
    const Fields fields = {"plain", "", "a,b", "\"quoted\"", "line\r\nbreak", " blank "};
    const CsvReadResult result = ReadCsv(CsvLine(fields));
    ASSERT_EQ(result.records.size(), 1u);
    EXPECT_EQ(result.records[0].fields, fields);
}

// Cells a spreadsheet copies are tab-separated, and a cell holding a tab,
// a line break or a quote comes quoted; lists of locales with a decimal
// comma are separated by semicolons.
TEST(CsvSeparator, TabsAndSemicolonsSeparateAsCommasDoWithQuotedCellsWhole) {
    struct Case {
        const char* text;
        char separator;
        std::vector<Fields> records;
    };
    const Case cases[] = {
        {"Location\tName\tFrequency\r\n1\tA, B\t145.5\r\n",
         '\t',
         {{"Location", "Name", "Frequency"}, {"1", "A, B", "145.5"}}},
        {"Location\tName\n2\t\"A\tB\"\n3\t\"say \"\"hi\"\"\"\n4\t\"two\nlines\"\n",
         '\t',
         {{"Location", "Name"}, {"2", "A\tB"}, {"3", "say \"hi\""}, {"4", "two\nlines"}}},
        {"Location;Name;Frequency\n1;Home;\"145,5\"\n",
         ';',
         {{"Location", "Name", "Frequency"}, {"1", "Home", "145,5"}}},
        {"Location,Name\n1,a\tb\n", ',', {{"Location", "Name"}, {"1", "a\tb"}}},
        {"1;Home;145,5;;0,6\n", ';', {{"1", "Home", "145,5", "", "0,6"}}},
        {"", ',', {}},
    };
    for (const Case& c : cases) {
        // In the last row of the table four semicolons stand against two decimal commas, and empty
        // text falls back to the comma.
        EXPECT_EQ(CsvSeparatorOf(c.text), c.separator) << c.text;
        const CsvReadResult result = ReadCsv(c.text, CsvSeparatorOf(c.text));
        std::vector<Fields> records;
        for (const CsvRecord& record : result.records) records.push_back(record.fields);
        EXPECT_EQ(records, c.records) << c.text;
    }
    // A cell is quoted only where the separator (or a quote or line break) needs it.
    EXPECT_EQ(CsvLine({"a,b", "c\td"}, '\t'), "a,b\t\"c\td\"\r\n");
}

}  // namespace
