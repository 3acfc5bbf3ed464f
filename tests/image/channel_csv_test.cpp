/*
 * Checks the exchange of radio channels with CSV lists in both directions. Export turns the
 * channel bytes of an image into rows, and import turns rows into a new image plus a report. The
 * fixture holds a document and selects a code page, a test usually puts channels into the document
 * through OpenWith, and the import result is then compared with that document or with expected
 * bytes. Because importing leaves the document alone, one document serves whole tables of cases.
 * Channel indexes run from 0 to 127 here, while Locations and the channel numbers in most result
 * lists run from 1 to 128.
 */
#include "image/channel_csv.h"

#include "core/app_config.h"
#include "core/lang_text.h"
#include "image/channel_records.h"
#include "image/csv_text.h"
#include "image/csv_texts.h"
#include "image/tone_tables.h"
#include "image/torvia_doc.h"
#include "image/value_codecs.h"
#include "platform/code_page.h"
#include "tests/image/image_fixtures.h"
#include "tests/support/document_bytes.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <map>
#include <random>
#include <set>
#include <string>

namespace {

using ByteList = std::vector<std::uint8_t>;

// The exported header is compared as text, so the order of these 21 columns, their spelling and
// the CR LF at the end are part of what the tests fix. Rows without a header are read by this same
// column order.
const std::string kHeader =
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,RxDtcsCode,CrossMode,"
    "Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\r\n";

// A document with a new image, the default band limits and CP1252 names.
class ChannelCsv : public ::testing::Test {
protected:
    // The selected code page outlives a single test, so the current one is saved before CP1252 is
    // selected. A failed ASSERT here keeps the test body from running, but TearDown still runs and
    // puts the saved page back.
    void SetUp() override {
        savedCodePage = platform::CodePage::Name();
        ASSERT_TRUE(platform::CodePage::Select("CP1252"));
        doc.OnNewDocument();
    }
    // Also undoes a page that a test selected on its own, such as GBK in the double-byte name
    // test.
    void TearDown() override { platform::CodePage::Select(savedCodePage); }

    // The result carries its own image and doc stays as it was, so a test can import several lists
    // in turn from the same starting state and compare result.image with doc.image.
    ChannelCsvImport Import(const std::string& csv, CsvPlacement placement = CsvPlacement::byLocation) const {
        return ImportChannelsCsv(doc, csv, placement);
    }
    // One row after the full header.
    ChannelCsvImport ImportRow(const std::string& row) const { return Import(kHeader + row + "\r\n"); }

    // Set at the start of SetUp and read in TearDown; it carries the name across the test body.
    std::string savedCodePage;
    CTorviaDoc doc;
};

// `n` counts from 0, so Location 1 is Record(image, 0). The 16 bytes hold the frequencies, the
// tones, the power and the option bits.
ByteList Record(const Image& image, int n) { return BytesOf(image, ChannelRecordOffset(n), 16); }
// Takes the ten bytes a name can fill. The slot in the image is wider, and its remaining bytes are
// checked separately where they matter.
ByteList NameBytes(const Image& image, int n) { return BytesOf(image, ChannelNameOffset(n), 10); }

// Channel bytes and the row they are exchanged as, both ways. The records
// hold what a new channel holds in the fields the list has no column for.
struct MappingCase {
    // Streamed into the failure messages, because the cases share one loop and the assertion alone
    // would not tell which row failed.
    const char* what;
    // Bytes 0-3 are the receive and 4-7 the transmit frequency, as decimal digits in 10 Hz units
    // with the lowest pair first: 00 00 55 14 reads 14550000, which is 145.50000 MHz. Bytes 8-9
    // are the receive and 10-11 the transmit tone, low byte first. Byte 14 is the power (0 High, 1
    // Mid, 2 Low). In byte 15, 0x04 means scanned and 0x40 narrow.
    std::array<std::uint8_t, 16> record;
    const char* name;  // CP1252 bytes
    // In this row the transmit side comes first: rToneFreq and the first polarity letter belong to
    // transmit, cToneFreq in a Cross row and the second letter to receive. Columns a tone mode
    // does not use carry the fillers 88.5, 023, NN and Tone->Tone.
    const char* row;   // Location 1, UTF-8
};
// A CTCSS tone is stored in tenths of a hertz: 75 03 is 0x0375 = 885, so 88.5. A DCS code is
// stored as its number in the table, plus 105 when inverted: 754 is 105 (0x69) and inverted 210
// (0xD2), 023 inverted is 106 (0x6A). Offset holds the distance for - and +, but the transmit
// frequency itself for split. TStep follows from the frequency, as 145.5125 gives 12.50. The last
// name is written as two literals because the `e` would otherwise be read as another digit of
// \xDF.
const MappingCase kMappingCases[] = {
    {"simplex, no tone, wide, high, scanned",
     {0x00, 0x00, 0x55, 0x14, 0x00, 0x00, 0x55, 0x14, 0, 0, 0, 0, 0, 0, 0, 0x04},
     "Simplex",
     "1,Simplex,145.500000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,25.00,,High,,,,,"},
    {"transmit 600 kHz below, encode tone only",
     {0x00, 0x00, 0x55, 0x14, 0x00, 0x00, 0x49, 0x14, 0, 0, 0x75, 0x03, 0, 0, 0, 0x04},
     "Rep-",
     "1,Rep-,145.500000,-,0.600000,Tone,88.5,88.5,023,NN,023,Tone->Tone,FM,25.00,,High,,,,,"},
    {"transmit 7.6 MHz above, the same CTCSS both ways, narrow, low, not scanned",
     {0x00, 0x00, 0x85, 0x43, 0x00, 0x00, 0x61, 0x44, 0xE8, 0x03, 0xE8, 0x03, 0, 0, 2, 0x40},
     "Rep+",
     "1,Rep+,438.500000,+,7.600000,TSQL,88.5,100.0,023,NN,023,Tone->Tone,NFM,25.00,S,Low,,,,,"},
    {"split across the bands, one DCS code with two polarities, mid",
     {0x00, 0x00, 0x60, 0x14, 0x00, 0x00, 0x60, 0x44, 0x69, 0x00, 0xD2, 0x00, 0, 0, 1, 0x04},
     "Split",
     "1,Split,146.000000,split,446.000000,DTCS,88.5,88.5,754,RN,023,Tone->Tone,FM,25.00,,Mid,,,,,"},
    {"no transmit frequency",
     {0x00, 0x00, 0x55, 0x14, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0x04},
     "RX only",
     "1,RX only,145.500000,off,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,25.00,,High,,,,,"},
    {"two different CTCSS tones, on the 12.5 kHz step",
     {0x50, 0x12, 0x55, 0x14, 0x50, 0x12, 0x55, 0x14, 0xE8, 0x03, 0x75, 0x03, 0, 0, 0, 0x04},
     "",
     "1,,145.512500,,0.000000,Cross,88.5,100.0,023,NN,023,Tone->Tone,FM,12.50,,High,,,,,"},
    {"CTCSS out, DCS in, on the 6.25 kHz step",
     {0x25, 0x06, 0x55, 0x14, 0x25, 0x06, 0x55, 0x14, 0x6B, 0x00, 0x9E, 0x02, 0, 0, 0, 0x04},
     "T>D",
     "1,T>D,145.506250,,0.000000,Cross,67.0,88.5,023,NR,025,Tone->DTCS,FM,6.25,,High,,,,,"},
    {"DCS out, CTCSS in, on the 5 kHz step",
     {0x00, 0x05, 0x55, 0x14, 0x00, 0x05, 0x55, 0x14, 0xED, 0x09, 0x6A, 0x00, 0, 0, 0, 0x04},
     "D>T",
     "1,D>T,145.505000,,0.000000,Cross,88.5,254.1,023,RN,023,DTCS->Tone,FM,5.00,,High,,,,,"},
    {"two different DCS codes, on the 2.5 kHz step",
     {0x50, 0x02, 0x55, 0x14, 0x50, 0x02, 0x55, 0x14, 0xD2, 0x00, 0x01, 0x00, 0, 0, 0, 0x04},
     "D>D",
     "1,D>D,145.502500,,0.000000,Cross,88.5,88.5,023,NR,754,DTCS->DTCS,FM,2.50,,High,,,,,"},
    {"decode CTCSS only",
     {0x00, 0x00, 0x55, 0x14, 0x00, 0x00, 0x55, 0x14, 0x75, 0x03, 0, 0, 0, 0, 0, 0x04},
     ">T",
     "1,>T,145.500000,,0.000000,Cross,88.5,88.5,023,NN,023,->Tone,FM,25.00,,High,,,,,"},
    {"decode DCS only",
     {0x00, 0x00, 0x55, 0x14, 0x00, 0x00, 0x55, 0x14, 0x6C, 0x00, 0, 0, 0, 0, 0, 0x04},
     ">D",
     "1,>D,145.500000,,0.000000,Cross,88.5,88.5,023,NR,026,->DTCS,FM,25.00,,High,,,,,"},
    {"encode DCS only",
     {0x00, 0x00, 0x55, 0x14, 0x00, 0x00, 0x55, 0x14, 0, 0, 0x03, 0x00, 0, 0, 0, 0x04},
     "D>",
     "1,D>,145.500000,,0.000000,Cross,88.5,88.5,026,NN,023,DTCS->,FM,25.00,,High,,,,,"},
    {"a name of ten bytes with code-page letters and a comma",
     {0x00, 0x00, 0x55, 0x14, 0x00, 0x00, 0x55, 0x14, 0, 0, 0, 0, 0, 0, 0, 0x04},
     "Gr\xFC\xDF"
     "e,\"ok\"",
     "1,\"Grüße,\"\"ok\"\"\",145.500000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,25.00,,High,,,,,"},
};

// Comparing the whole text, not just the row, also proves that the other 127 channels of the new
// image add nothing.
TEST_F(ChannelCsv, ExportsEachChannelAsItsRow) {
    for (const MappingCase& c : kMappingCases) {
        Image image = NewImage();
        // The bytes are put in directly and not through the store operations, so a mistake shared
        // by those operations and the export cannot hide.
        for (std::size_t i = 0; i < c.record.size(); ++i) image[ChannelRecordOffset(0) + i] = c.record[i];
        SetChannelNameText(image, 0, c.name);
        EXPECT_EQ(ExportChannelsCsv(image).text, kHeader + c.row + "\r\n") << c.what;
    }
}

// Uses the same table in the other direction. The document is new for the test, so the target
// channel starts empty and the fields without a column must come out with the values of a new
// channel.
TEST_F(ChannelCsv, ImportsEachRowAsItsChannelBytes) {
    for (const MappingCase& c : kMappingCases) {
        const ChannelCsvImport result = ImportRow(c.row);
        EXPECT_EQ(result.refusal, CsvRefusal::none) << c.what;
        EXPECT_EQ(result.imported, 1) << c.what;
        // An empty report matters as much as the count: a row in the export's own form must not
        // raise a warning. The detail is guarded because report[0] exists only when there is an
        // entry.
        EXPECT_TRUE(result.report.empty())
            << c.what << ": " << (result.report.empty() ? "" : result.report[0].issue.detail);
        EXPECT_EQ(Record(result.image, 0), ByteList(c.record.begin(), c.record.end())) << c.what;
        // The expected name goes through the store operation, so the bytes behind a short or empty
        // name are compared too, whatever filler that operation writes.
        Image expected = NewImage();
        SetChannelNameText(expected, 0, c.name);
        EXPECT_EQ(NameBytes(result.image, 0), NameBytes(expected, 0)) << c.what;
    }
}

// Indexes 4 and 127 must come out as Locations 5 and 128. The last channel is included to catch a
// loop that ends one too early.
TEST_F(ChannelCsv, ExportLeavesOutEmptyChannelsAndNumbersRowsByChannel) {
    Image image = NewImage();
    SetChannelRxFrequencyText(image, 4, "145.5");
    SetChannelRxFrequencyText(image, 127, "435");
    const std::string text = ExportChannelsCsv(image).text;
    const CsvReadResult read = ReadCsv(text);
    // The header counts as a record, hence three for two channels. ASSERT stops the test before
    // the indexing below could run past the end.
    ASSERT_EQ(read.records.size(), 3u);
    EXPECT_EQ(read.records[1].fields[0], "5");
    EXPECT_EQ(read.records[2].fields[0], "128");
}

TEST_F(ChannelCsv, ExportLeavesOutAChannelWhoseFrequencyBytesAreNoNumber) {
    Image image = NewImage();
    // The channel is made valid first, so that the one damaged byte is the sole reason for leaving
    // it out.
    SetChannelRxFrequencyText(image, 2, "145.5");
    image[ChannelRecordOffset(2) + 1] = 0xA0;  // a digit nibble above 9
    const ChannelCsvExport list = ExportChannelsCsv(image);
    EXPECT_EQ(list.text, kHeader);
    // The channel is dropped from the text but named in the result by its number, 3 for index 2,
    // so a caller can tell the user about it.
    EXPECT_EQ(list.unreadableChannels, std::vector<int>{3});
}

TEST_F(ChannelCsv, FindsColumnsByNameInAnyOrderAndCase) {
    // The list starts with a UTF-8 byte order mark, has a blank around Tone, a lower-case
    // frequency and a column that is not known. The mark is a literal of its own because the `f`
    // after it is a hex digit and would be taken into the escape.
    const ChannelCsvImport result = Import(
        "\xEF\xBB\xBF"
        "frequency, Tone ,Location,rToneFreq,Extra\r\n"
        "145.5,Tone,3,123.0,whatever\r\n");
    ASSERT_EQ(result.refusal, CsvRefusal::none);
    EXPECT_EQ(result.imported, 1);
    EXPECT_EQ(FormatChannelFrequency(result.image, 2, Side::receive), "145.50000");
    EXPECT_EQ(FormatChannelTone(result.image, 2, Side::transmit), "123.0");
    // Tone mode `Tone` sets just the transmit side, so the receive side must be empty even though
    // a tone frequency was given.
    EXPECT_EQ(FormatChannelTone(result.image, 2, Side::receive), "");
}

// What a spreadsheet writes in a locale with a decimal comma, and what it
// copies: the same list with semicolons, or tabs, between the fields.
TEST_F(ChannelCsv, ListsSeparatedBySemicolonsOrTabsAreReadAlike) {
    // The second list also ends its lines with a bare LF, so both line endings are covered along
    // with both separators.
    for (const char* list :
         {"Location;Name;Frequency\r\n3;Home;145.5\r\n", "Location\tName\tFrequency\n3\tHome\t145.5\n"}) {
        const ChannelCsvImport result = Import(list);
        ASSERT_EQ(result.refusal, CsvRefusal::none) << list;
        EXPECT_EQ(result.imported, 1) << list;
        EXPECT_EQ(FormatChannelFrequency(result.image, 2, Side::receive), "145.50000") << list;
        EXPECT_EQ(FormatChannelName(result.image, 2), "Home") << list;
    }
}

TEST_F(ChannelCsv, OlderListsWithoutReceiveCodeCrossModeOrPowerAreRead) {
    const std::string header =
        "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,Mode,TStep,Skip\n";
    // Location 2 gets a power other than the default before the import. Without that, keeping the
    // old power and resetting it to 0 would look the same at the end of the test.
    OpenWith(doc, [&](Image& image) {
        SetChannelRxFrequencyText(image, 1, "145");
        Write(image, ChannelRecordOffset(1), ChannelRecord::txPower, 2);
    });
    // In DTCS mode the one code serves both directions and NR gives each its polarity: transmit
    // 754 normal, receive 754 inverted. The second row asks for Cross, which needs the column this
    // header lacks.
    const ChannelCsvImport result = Import(header +
                                           "1,A,145.5,,0,DTCS,88.5,88.5,754,NR,FM,5,\n"
                                           "2,B,145.5,,0,Cross,88.5,88.5,754,NN,FM,5,\n");
    ASSERT_EQ(result.refusal, CsvRefusal::none);
    EXPECT_EQ(result.imported, 2);
    EXPECT_EQ(FormatChannelTone(result.image, 0, Side::transmit), "D754N");
    EXPECT_EQ(FormatChannelTone(result.image, 0, Side::receive), "D754I");
    // Without CrossMode a cross row is Tone->Tone, and the report says so
    // for that row.
    EXPECT_EQ(FormatChannelTone(result.image, 1, Side::transmit), "88.5");
    EXPECT_EQ(FormatChannelTone(result.image, 1, Side::receive), "88.5");
    ASSERT_EQ(result.report.size(), 1u);
    EXPECT_EQ(result.report[0].line, 3);
    EXPECT_EQ(result.report[0].issue.problem, CsvProblem::crossModeAssumed);
    // Without a Power column the power is a field the list does not carry.
    EXPECT_EQ(Read(result.image, ChannelRecordOffset(0), ChannelRecord::txPower), 0);
    // Channel 1 was empty and got the new-channel power 0; channel 2 was in use and keeps its 2.
    EXPECT_EQ(Read(result.image, ChannelRecordOffset(1), ChannelRecord::txPower), 2);
}

TEST_F(ChannelCsv, CrossToDcsWithoutAReceiveCodeColumnUsesTheOneCode) {
    // With no RxDtcsCode column the receive side takes 065 from DtcsCode. The missing polarity
    // column yields a normal code, and the missing rToneFreq column yields 88.5 for transmit.
    const ChannelCsvImport result =
        Import("Location,Frequency,Tone,DtcsCode,CrossMode\n1,145.5,Cross,065,Tone->DTCS\n");
    EXPECT_EQ(result.imported, 1);
    EXPECT_EQ(FormatChannelTone(result.image, 0, Side::receive), "D065N");
    EXPECT_EQ(FormatChannelTone(result.image, 0, Side::transmit), "88.5");
}

TEST_F(ChannelCsv, QuotedFieldsAndLineBreaksKeepTheLineNumbersOfTheReport) {
    const ChannelCsvImport result = Import(kHeader +
                                           "1,\"Two\nlines\",145.5,,0,,,,,,,,FM,,,High,\"a, \"\"comment\"\"\",,,,\n"
                                           "2,X,abc,,0,,,,,,,,FM,,,High,,,,,\n");
    // The first row is reported and still imported, as its problem is a warning; the second has no
    // usable frequency and is skipped.
    EXPECT_EQ(result.imported, 1);
    ASSERT_EQ(result.report.size(), 2u);
    EXPECT_EQ(result.report[0].line, 2);
    EXPECT_EQ(result.report[0].issue.problem, CsvProblem::nameControlReplaced) << "a line break is no name character";
    EXPECT_EQ(result.report[1].line, 4);
    EXPECT_EQ(result.report[1].issue.problem, CsvProblem::badFrequency);
    EXPECT_EQ(FormatChannelName(result.image, 0), "Two?lines");
}

// A header and `rows` rows for channel 1.
std::string ManyRows(std::size_t rows) {
    // Each row names Location 1, so in an import by Location the first is stored and the following
    // ones that are read are duplicates.
    std::string text = "Location,Frequency\n";
    for (std::size_t row = 0; row < rows; ++row) text += "1,145.5\n";
    return text;
}

TEST_F(ChannelCsv, RefusesAFileThatIsNoChannelListAndChangesNothing) {
    const struct Case {
        const char* what;
        // A std::string and not a const char*, because the binary case contains a NUL. Its length
        // is given as 24: 19 characters of header line, the four of `1,14` and the NUL itself. The
        // literal is split there because \0 followed by 5 would form one octal escape.
        std::string text;
        CsvRefusal refusal;
    } cases[] = {
        {"binary data",
         std::string("Location,Frequency\n1,14\0"
                     "5.5\n",
                     24),
         CsvRefusal::notText},
        {"a quote that never closes", "Location,Frequency,Name\n1,145.5,\"open\n", CsvRefusal::unclosedQuote},
        {"nothing at all", "", CsvRefusal::empty},
        {"only blank lines", "\r\n\r\n", CsvRefusal::empty},
        {"no Location column", "Channel,Frequency\n1,145.5\n", CsvRefusal::noLocationColumn},
        {"no Frequency column", "Location,Name\n1,A\n", CsvRefusal::noFrequencyColumn},
    };
    // A channel in use makes the comparison with doc.image meaningful; in a blank image a cleared
    // channel would go unnoticed.
    OpenWith(doc, [&](Image& image) { SetChannelRxFrequencyText(image, 0, "435"); });
    for (const Case& c : cases) {
        // Refusal comes from the text itself, so it must not depend on where the rows would have
        // been placed.
        for (const CsvPlacement placement : {CsvPlacement::byLocation, CsvPlacement::append}) {
            const ChannelCsvImport result = Import(c.text, placement);
            EXPECT_EQ(result.refusal, c.refusal) << c.what;
            // Even a refused import returns a complete image, equal to the document's, and not an
            // empty one.
            EXPECT_EQ(result.image, doc.image) << c.what;
            EXPECT_EQ(result.imported, 0) << c.what;
        }
    }
}

TEST_F(ChannelCsv, SkipsARowWholeAndSaysWhy) {
    // Each row would otherwise overwrite channel 1, which is in use.
    const struct Case {
        // The cases differ from a good row in one respect each, so that the reported problem can
        // be traced to that cell.
        const char* what;
        // Limits are checked on the transmit frequency that results: 145.5 - 200 is below zero and
        // a bad offset, while 145.5 + 60 = 205.5 is a frequency, but between the bands. They also
        // apply to the number as written: 174.000009 would fall back to 174.00000 in 10 Hz units
        // and pass, and 135.999999 could be rounded up to 136, yet both must be skipped.
        const char* row;
        // toneNotRepresentable is kept apart from badTone: TSQL-R and DTCS-R are modes the import
        // recognises but the channel cannot hold, whereas Beep is no mode at all.
        CsvProblem problem;
    } cases[] = {
        {"Location 0", "0,N,145.5,,0,,88.5,88.5,023,NN,023,Tone->Tone,FM,5,,High,,,,,", CsvProblem::badLocation},
        {"Location 129", "129,N,145.5,,0,,88.5,88.5,023,NN,023,Tone->Tone,FM,5,,High,,,,,", CsvProblem::badLocation},
        {"Location not a number", "one,N,145.5,,0,,88.5,88.5,023,NN,023,Tone->Tone,FM,5,,High,,,,,",
         CsvProblem::badLocation},
        {"no frequency", "1,N,,,0,,88.5,88.5,023,NN,023,Tone->Tone,FM,5,,High,,,,,", CsvProblem::badFrequency},
        {"frequency not a number", "1,N,145.5MHz,,0,,88.5,88.5,023,NN,023,Tone->Tone,FM,5,,High,,,,,",
         CsvProblem::badFrequency},
        {"negative frequency", "1,N,-145.5,,0,,88.5,88.5,023,NN,023,Tone->Tone,FM,5,,High,,,,,",
         CsvProblem::badFrequency},
        {"between the bands", "1,N,300,,0,,88.5,88.5,023,NN,023,Tone->Tone,FM,5,,High,,,,,", CsvProblem::outsideBands},
        {"above UHF", "1,N,520.0025,,0,,88.5,88.5,023,NN,023,Tone->Tone,FM,5,,High,,,,,", CsvProblem::outsideBands},
        {"below VHF", "1,N,50.0,,0,,88.5,88.5,023,NN,023,Tone->Tone,FM,5,,High,,,,,", CsvProblem::outsideBands},
        {"unknown duplex", "1,N,145.5,x,0.6,,88.5,88.5,023,NN,023,Tone->Tone,FM,5,,High,,,,,", CsvProblem::badDuplex},
        {"offset not a number", "1,N,145.5,+,lots,,88.5,88.5,023,NN,023,Tone->Tone,FM,5,,High,,,,,",
         CsvProblem::badOffset},
        {"offset below zero MHz", "1,N,145.5,-,200,,88.5,88.5,023,NN,023,Tone->Tone,FM,5,,High,,,,,",
         CsvProblem::badOffset},
        {"transmit between the bands", "1,N,145.5,+,60,,88.5,88.5,023,NN,023,Tone->Tone,FM,5,,High,,,,,",
         CsvProblem::transmitOutsideBands},
        {"split above UHF", "1,N,145.5,split,900,,88.5,88.5,023,NN,023,Tone->Tone,FM,5,,High,,,,,",
         CsvProblem::transmitOutsideBands},
        {"CTCSS tone below the radio's range", "1,N,145.5,,0,Tone,60.0,88.5,023,NN,023,Tone->Tone,FM,5,,High,,,,,",
         CsvProblem::badTone},
        {"CTCSS tone above the radio's range", "1,N,145.5,,0,Tone,260.1,88.5,023,NN,023,Tone->Tone,FM,5,,High,,,,,",
         CsvProblem::badTone},
        {"CTCSS tone with two decimals", "1,N,145.5,,0,TSQL,88.5,88.55,023,NN,023,Tone->Tone,FM,5,,High,,,,,",
         CsvProblem::badTone},
        {"just above VHF as written", "1,N,174.000009,,0,,88.5,88.5,023,NN,023,Tone->Tone,FM,5,,High,,,,,",
         CsvProblem::outsideBands},
        {"just below VHF as written", "1,N,135.999999,,0,,88.5,88.5,023,NN,023,Tone->Tone,FM,5,,High,,,,,",
         CsvProblem::outsideBands},
        {"transmit just above VHF as written",
         "1,N,173.5,split,174.000001,,88.5,88.5,023,NN,023,Tone->Tone,FM,5,,High,,,,,",
         CsvProblem::transmitOutsideBands},
        {"DCS code not in the table", "1,N,145.5,,0,DTCS,88.5,88.5,024,NN,023,Tone->Tone,FM,5,,High,,,,,",
         CsvProblem::badTone},
        {"DCS polarity", "1,N,145.5,,0,DTCS,88.5,88.5,023,NX,023,Tone->Tone,FM,5,,High,,,,,", CsvProblem::badTone},
        {"cross mode", "1,N,145.5,,0,Cross,88.5,88.5,023,NN,023,Tone->Beep,FM,5,,High,,,,,", CsvProblem::badTone},
        {"cross mode without a side", "1,N,145.5,,0,Cross,88.5,88.5,023,NN,023,->,FM,5,,High,,,,,",
         CsvProblem::badTone},
        {"tone mode", "1,N,145.5,,0,Beep,88.5,88.5,023,NN,023,Tone->Tone,FM,5,,High,,,,,", CsvProblem::badTone},
        {"reverse CTCSS", "1,N,145.5,,0,TSQL-R,88.5,88.5,023,NN,023,Tone->Tone,FM,5,,High,,,,,",
         CsvProblem::toneNotRepresentable},
        {"reverse DCS", "1,N,145.5,,0,DTCS-R,88.5,88.5,023,NN,023,Tone->Tone,FM,5,,High,,,,,",
         CsvProblem::toneNotRepresentable},
        {"AM", "1,N,145.5,,0,,88.5,88.5,023,NN,023,Tone->Tone,AM,5,,High,,,,,", CsvProblem::badMode},
        {"digital voice", "1,N,145.5,,0,,88.5,88.5,023,NN,023,Tone->Tone,DV,5,,High,,,,,", CsvProblem::badMode},
    };
    // Frequency, tone and name are all filled, so a row that was stored in part before its fault
    // was found would show up as a changed image.
    OpenWith(doc, [&](Image& image) {
        SetChannelRxFrequencyText(image, 0, "435");
        SetChannelToneText(image, 0, Side::receive, "D023N");
        SetChannelNameText(image, 0, "Keep");
    });
    for (const Case& c : cases) {
        const ChannelCsvImport result = ImportRow(c.row);
        EXPECT_EQ(result.imported, 0) << c.what;
        EXPECT_EQ(result.skipped, 1) << c.what;
        ASSERT_EQ(result.report.size(), 1u) << c.what;
        EXPECT_EQ(result.report[0].line, 2) << c.what;
        EXPECT_EQ(result.report[0].issue.problem, c.problem) << c.what;
        // Ties the result to the classification: SkipsRow must agree that this problem costs the
        // row. The warning test below checks the opposite answer.
        EXPECT_TRUE(SkipsRow(c.problem)) << c.what;
        EXPECT_EQ(result.image, doc.image) << c.what;
    }
}

TEST_F(ChannelCsv, ADuplicateLocationIsSkippedAndTheFirstRowKept) {
    // The rows differ in name and frequency, so the surviving name tells which of them was stored.
    const ChannelCsvImport result = Import(kHeader +
                                           "7,First,145.5,,0,,,,,,,,FM,,,High,,,,,\n"
                                           "7,Second,146.5,,0,,,,,,,,FM,,,High,,,,,\n");
    EXPECT_EQ(result.imported, 1);
    EXPECT_EQ(result.skipped, 1);
    ASSERT_EQ(result.report.size(), 1u);
    // The report points at the later row, the one that was dropped, and not at the row that holds
    // the Location.
    EXPECT_EQ(result.report[0].line, 3);
    EXPECT_EQ(result.report[0].issue.problem, CsvProblem::duplicateLocation);
    EXPECT_EQ(FormatChannelName(result.image, 6), "First");
}

TEST_F(ChannelCsv, ASkippedRowDoesNotClaimItsLocation) {
    // The first row names Location 7 but lies between the bands. A Location counts as taken once a
    // row has been stored there, so the second row is no duplicate.
    const ChannelCsvImport result = Import(kHeader +
                                           "7,Bad,300,,0,,,,,,,,FM,,,High,,,,,\n"
                                           "7,Good,146.5,,0,,,,,,,,FM,,,High,,,,,\n");
    EXPECT_EQ(result.imported, 1);
    EXPECT_EQ(result.skipped, 1);
    EXPECT_EQ(FormatChannelName(result.image, 6), "Good");
}

TEST_F(ChannelCsv, EveryExportedToneImportsAgainAndTheExportNamesTheUnusualOnes) {
    // 88.4 is a valid CTCSS value but not in the list of standard tones. It is set on the receive
    // side alone, which the export writes as a Cross row.
    OpenWith(doc, [&](Image& image) {
        SetChannelRxFrequencyText(image, 3, "145.5");
        SetChannelToneText(image, 3, Side::receive, "88.4");
    });
    const ChannelCsvExport exported = ExportChannelsCsv(doc.image);
    EXPECT_EQ(exported.nonStandardToneChannels, std::vector<int>{4});
    const ChannelCsvImport result = Import(exported.text);
    EXPECT_EQ(result.imported, 1);
    // The list goes back into the document it came from, so the whole image must match, not just
    // the channel: a tone moved to the nearest standard value, 88.5, would differ here.
    EXPECT_EQ(result.image, doc.image);
}

TEST_F(ChannelCsv, AFileInTheCodePageIsReadSoAndSaidOnce) {
    // "Café" and "Müller" as Windows-1252 writes them.
    const ChannelCsvImport result = Import(kHeader +
                                           "1,Caf\xE9,145.5,,0,,,,,,,,FM,,,High,,,,,\n"
                                           "2,M\xFCller,146.5,,0,,,,,,,,FM,,,High,,,,,\n");
    EXPECT_EQ(result.imported, 2);
    // Two rows contain such bytes but there is one entry, since the finding concerns the file and
    // not a row.
    ASSERT_EQ(result.report.size(), 1u);
    EXPECT_EQ(result.report[0].issue.problem, CsvProblem::readInCodePage);
    EXPECT_EQ(FormatChannelName(result.image, 0), "Caf\xE9") << "the code page's own byte again";
    EXPECT_EQ(FormatChannelName(result.image, 1), "M\xFCller");
}

TEST_F(ChannelCsv, WarnsAndImportsWhatItHadToChange) {
    // Band limits are in 10 Hz units. The wider band is needed by the last case: 120.5 MHz must be
    // receivable for the row to be imported, and being below 136 MHz it then loses its transmit
    // frequency.
    doc.bandLimits.vhfLower = 10000000;  // 100 MHz: a radio whose VHF band reaches below 136 MHz
    const struct Case {
        const char* what;
        const char* row;
        // One entry is expected even where a cell has two faults of the same kind, as with the two
        // control characters that both become question marks.
        CsvProblem problem;
        // The name as stored, in CP1252 bytes. UTF-8 C3 BF is the letter with code 0xFF in CP1252,
        // which as a first byte would mean that the channel has no name, so it is replaced; ASCII
        // letters after it stay.
        const char* name;
        // The grid is 2.5 kHz: 145.5031 becomes 145.50250, and a transmit frequency of 145.5 +
        // 0.0001 becomes 145.50000.
        const char* rxFrequency;
        // An empty text stands for a channel without a transmit frequency.
        const char* txFrequency;
        // The rows also vary the spelling of Power: Middle and med both give 1, low and Low give
        // 2. The unknown word Max gives 0, the same as High.
        int txPower;
        // 1 means scanned. S in the Skip column clears it, and the unknown P leaves the channel
        // scanned.
        int scanAdd;
    } cases[] = {
        {"a name character the code page lacks", "1,Dx\xE4\xB8\xAD,145.5,,0,,,,,,,,FM,,,High,,,,,",
         CsvProblem::nameCharacterReplaced, "Dx?", "145.50000", "145.50000", 0, 1},
        {"a name that starts with the byte that marks no name", "1,\xC3\xBFX,145.5,,0,,,,,,,,FM,,,High,,,,,",
         CsvProblem::nameFirstByteReplaced, "?X", "145.50000", "145.50000", 0, 1},
        {"control characters in a name", "1,\x1b[2J\x07X,145.5,,0,,,,,,,,FM,,,High,,,,,",
         CsvProblem::nameControlReplaced, "?[2J?X", "145.50000", "145.50000", 0, 1},
        {"a name beyond ten bytes", "1,ABCDEFGHIJKL,145.5,,0,,,,,,,,FM,,,High,,,,,", CsvProblem::nameCut, "ABCDEFGHIJ",
         "145.50000", "145.50000", 0, 1},
        {"an unknown power", "1,P,145.5,,0,,,,,,,,FM,,,Max,,,,,", CsvProblem::unknownPower, "P", "145.50000",
         "145.50000", 0, 1},
        {"an unknown skip", "1,S,145.5,,0,,,,,,,,FM,,P,Low,,,,,", CsvProblem::unknownSkip, "S", "145.50000",
         "145.50000", 2, 1},
        {"a frequency off the channel grid", "1,G,145.5031,,0,,,,,,,,FM,,,Middle,,,,,", CsvProblem::frequencyMoved, "G",
         "145.50250", "145.50250", 1, 1},
        {"a transmit frequency off the channel grid", "1,G,145.5,+,0.0001,,,,,,,,FM,,S,med,,,,,",
         CsvProblem::transmitMoved, "G", "145.50000", "145.50000", 1, 0},
        {"a CTCSS tone that is no standard tone", "1,T,145.5,,0,Tone,88.4,,,,,,FM,,,High,,,,,",
         CsvProblem::toneNotStandard, "T", "145.50000", "145.50000", 0, 1},
        {"a receive frequency below 136 MHz", "1,L,120.5,,0,,,,,,,,FM,,,low,,,,,", CsvProblem::transmitRemoved, "L",
         "120.50000", "", 2, 1},
    };
    for (const Case& c : cases) {
        const ChannelCsvImport result = ImportRow(c.row);
        EXPECT_EQ(result.imported, 1) << c.what;
        // Warnings are counted apart from skipped rows, so a row can be both imported and
        // reported.
        EXPECT_EQ(result.warnings, 1) << c.what;
        ASSERT_EQ(result.report.size(), 1u) << c.what;
        EXPECT_EQ(result.report[0].issue.problem, c.problem) << c.what;
        EXPECT_FALSE(SkipsRow(c.problem)) << c.what;
        EXPECT_EQ(FormatChannelName(result.image, 0), c.name) << c.what;
        EXPECT_EQ(FormatChannelFrequency(result.image, 0, Side::receive), c.rxFrequency) << c.what;
        EXPECT_EQ(FormatChannelFrequency(result.image, 0, Side::transmit), c.txFrequency) << c.what;
        EXPECT_EQ(Read(result.image, ChannelRecordOffset(0), ChannelRecord::txPower), c.txPower) << c.what;
        EXPECT_EQ(Read(result.image, ChannelRecordOffset(0), ChannelRecord::optionB), c.scanAdd) << c.what;
    }
}

TEST_F(ChannelCsv, CutsADoubleByteNameBetweenCharacters) {
    // The fixture's CP1252 has no Chinese characters, so they would be replaced and not cut.
    // TearDown selects the earlier page again.
    ASSERT_TRUE(platform::CodePage::Select("GBK"));
    // "a" and five Chinese characters: eleven bytes in GBK; the fifth
    // character does not fit whole.
    const ChannelCsvImport result = ImportRow("1,a你好世界朋,145.5,,0,,,,,,,,FM,,,High,,,,,");
    ASSERT_EQ(result.report.size(), 1u);
    EXPECT_EQ(result.report[0].issue.problem, CsvProblem::nameCut);
    // One byte for the letter and two for each of four characters make nine. Cutting at the tenth
    // byte would leave the first half of the fifth character in the name.
    EXPECT_EQ(FormatChannelName(result.image, 0), "a\xC4\xE3\xBA\xC3\xCA\xC0\xBD\xE7");
}

TEST_F(ChannelCsv, FieldsWithoutAColumnKeepTheirBytesOnAChannelInUse) {
    const std::size_t record = ChannelRecordOffset(0);
    // The channel must be in use, because an empty one would be given the values of a new channel.
    // The bytes chosen are not those defaults, so a reset would be visible.
    OpenWith(doc, [&](Image& image) {
        SetChannelRxFrequencyText(image, 0, "435");
        SetChannelToneText(image, 0, Side::receive, "88.5");
        image[record + 12] = 9;     // signal code 10
        image[record + 13] = 1;     // PTT-ID
        image[record + 15] = 0xBB;  // bit 7, scrambler 3, busy lock, scan, compander, special tone
        // These are the slot bytes behind the ten of the name, filled with 0xAA to 0xAF. A longer
        // or shorter new name must not reach them.
        for (std::size_t i = 10; i < 16; ++i) image[ChannelNameOffset(0) + i] = static_cast<std::uint8_t>(0xA0 + i);
    });
    // Copied after the channel has been prepared, as the reference for the bytes that must
    // survive.
    const Image before = doc.image;

    // The row changes the fields that have a column: frequency, tones, width, scan, power and
    // name.
    const ChannelCsvImport result = ImportRow("1,New,145.5,,0,TSQL,88.5,100.0,023,NN,023,Tone->Tone,NFM,5,S,Low,,,,,");
    ASSERT_EQ(result.imported, 1);
    EXPECT_EQ(result.image[record + 12], 9);
    EXPECT_EQ(result.image[record + 13], 1);
    // The power has a column, so this byte follows the row: Low is 2.
    EXPECT_EQ(result.image[record + 14], 2);
    // Narrow set, scan cleared; bit 7, scrambler, busy lock, compander and
    // special tone kept.
    EXPECT_EQ(result.image[record + 15], 0xFB & ~0x04);
    EXPECT_EQ(BytesOf(result.image, ChannelNameOffset(0) + 10, 6), BytesOf(before, ChannelNameOffset(0) + 10, 6));
}

TEST_F(ChannelCsv, AnEmptyChannelTakesTheNewChannelValues) {
    const std::size_t record = ChannelRecordOffset(0);
    OpenWith(doc, [&](Image& image) {
        // Starts at byte 4 so that the receive frequency in bytes 0-3, which decides that the
        // channel is empty, is left as it is.
        for (std::size_t i = 4; i < 16; ++i) image[record + i] = 0x5A;  // left-overs of an empty channel
        image[record + 15] = 0xFB;
    });
    const ChannelCsvImport result = Import("Location,Frequency\n1,145.5\n");
    ASSERT_EQ(result.imported, 1);
    Image expected = doc.image;
    // The store operation applies the same new-channel values when it is given a first frequency,
    // so the import must arrive at the same 16 bytes.
    SetChannelRxFrequencyText(expected, 0, "145.50000");
    EXPECT_EQ(Record(result.image, 0), Record(expected, 0));
    // 0x84 is 0x80 plus 0x04: bit 7 stays from the 0xFB, scan is switched on, and the narrow bit
    // 0x40 and the low option bits are cleared.
    EXPECT_EQ(result.image[record + 15], 0x84);
}

TEST_F(ChannelCsv, DecimalCommasAndListsWithoutAHeaderRowAreReadAsSpreadsheetsWriteThem) {
    const struct Case {
        const char* what;
        // A comma can be a separator or a decimal sign. With semicolons it is free to be decimal,
        // and between commas the quotes keep `145,5` one cell. Both lists must give 145.5 - 0.6 =
        // 144.9 for transmit.
        const char* list;
        const char* rx;
        const char* tx;
        // True where the first line is already a channel. The list is read all the same, but the
        // report has to say that the columns were assumed.
        bool headerless;
    } cases[] = {
        {"semicolons with decimal commas", "Location;Frequency;Duplex;Offset\n3;145,5;-;0,6\n", "145.50000",
         "144.90000", false},
        {"a quoted decimal comma between commas", "Location,Frequency,Duplex,Offset\n3,\"145,5\",-,\"0,6\"\n",
         "145.50000", "144.90000", false},
        {"no header row, the export's columns", "3,Home,145.500000,-,0.600000\n", "145.50000", "144.90000", true},
        {"no header row, semicolons and decimal commas", "3;Home;145,5;-;0,6\n", "145.50000", "144.90000", true},
    };
    for (const Case& c : cases) {
        const ChannelCsvImport result = Import(c.list);
        ASSERT_EQ(result.refusal, CsvRefusal::none) << c.what;
        EXPECT_EQ(result.imported, 1) << c.what;
        EXPECT_EQ(FormatChannelFrequency(result.image, 2, Side::receive), c.rx) << c.what;
        EXPECT_EQ(FormatChannelFrequency(result.image, 2, Side::transmit), c.tx) << c.what;
        // The notice is looked for in the first entry, so it has to come before the entries about
        // single rows. The emptiness test guards the indexing.
        const bool saidHeaderless = !result.report.empty() && result.report[0].issue.problem == CsvProblem::noHeaderRow;
        EXPECT_EQ(saidHeaderless, c.headerless) << c.what;
    }
    // Cells that do not fit the export's columns say that the header row is missing.
    for (const char* list :
         {"Home,145.5\n", "3,Home,FM,88.5\n", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22\n"}) {
        // The first list has a name where the Location belongs, the second a mode where the
        // frequency belongs, and the third has 22 cells for 21 columns.
        EXPECT_EQ(Import(list).refusal, CsvRefusal::noHeaderRow) << list;
    }
}

TEST_F(ChannelCsv, TheChannelsInUseAListDoesNotNameAreSaidAndClearedOnlyWhenReplacing) {
    OpenWith(doc, [&](Image& image) {
        // Indexes 1, 4 and 8 are Locations 2, 5 and 9. The list names 2, which leaves 5 and 9
        // unlisted.
        for (const int n : {1, 4, 8}) SetChannelRxFrequencyText(image, n, "145.5");
    });
    const std::string list = "Location,Frequency\n2,146.5\n";
    const ChannelCsvImport kept = Import(list);
    // The unlisted channels are told even when they are kept, so a caller can offer to clear them.
    EXPECT_EQ(kept.unlistedChannels, (std::vector<int>{5, 9}));
    EXPECT_TRUE(IsChannelInUse(kept.image, 4));
    EXPECT_TRUE(IsChannelInUse(kept.image, 8));

    // Same list and same document; the placement alone decides whether the unlisted channels are
    // cleared.
    const ChannelCsvImport replaced = Import(list, CsvPlacement::replace);
    EXPECT_EQ(replaced.unlistedChannels, (std::vector<int>{5, 9}));
    EXPECT_EQ(FormatChannelFrequency(replaced.image, 1, Side::receive), "146.50000");
    EXPECT_FALSE(IsChannelInUse(replaced.image, 4));
    EXPECT_FALSE(IsChannelInUse(replaced.image, 8));

    // A row for a channel that is skipped still names it: the channel is kept.
    const ChannelCsvImport skipped = Import("Location,Frequency\n2,146.5\n5,abc\n", CsvPlacement::replace);
    EXPECT_EQ(skipped.unlistedChannels, (std::vector<int>{9}));
    EXPECT_TRUE(IsChannelInUse(skipped.image, 4));
    EXPECT_TRUE(Import(list, CsvPlacement::append).unlistedChannels.empty()) << "appending touches no channel in use";
}

TEST_F(ChannelCsv, TheReportQuotesAHugeCellOnlyInPart) {
    // The final x keeps the cell from being a number, so the row is reported with its cell as the
    // detail.
    const ChannelCsvImport result = Import("Location,Frequency\n1," + std::string(1024 * 1024 - 100, '9') + "x\n");
    ASSERT_EQ(result.report.size(), 1u);
    // The detail ends after kReportDetailLimit digits with an ellipsis, so the x at the end of the
    // cell is no longer in it.
    EXPECT_EQ(result.report[0].issue.detail, std::string(kReportDetailLimit, '9') + "\u2026");
}

TEST_F(ChannelCsv, AValueTheListHasNoWordForIsSaidByTheExport) {
    // Channel 4 has an ordinary power and serves as the counterpart: the result must name channel
    // 7 and not each exported channel.
    OpenWith(doc, [&](Image& image) {
        SetChannelRxFrequencyText(image, 3, "145.5");
        SetChannelRxFrequencyText(image, 6, "145.5");
        image[ChannelRecordOffset(6) + 14] = 174;  // a power byte beyond High, Mid, Low
    });
    const ChannelCsvExport exported = ExportChannelsCsv(doc.image);
    EXPECT_EQ(exported.unnamedValueChannels, std::vector<int>{7});
}

TEST_F(ChannelCsv, ChannelsNoRowNamesAreUntouched) {
    // A random image as the program opens it, corrected.
    OpenWith(doc, [](Image& image) { image = RandomImage(5); });
    // Correction comes first, so that the reference image below already contains its changes and a
    // difference can come from the import alone.
    doc.CorrectOnOpening();
    const ChannelCsvImport result = Import("Location,Frequency\n3,145.5\n");
    ASSERT_EQ(result.imported, 1);
    Image expected = doc.image;
    for (std::size_t i = 0; i < kImageSize; ++i) {
        // Index 2 is Location 3. Its 16 record bytes and ten name bytes are exempt; the rest of
        // its name slot is not and must stay the same.
        const bool channel3 = (i >= ChannelRecordOffset(2) && i < ChannelRecordOffset(2) + 16) ||
                              (i >= ChannelNameOffset(2) && i < ChannelNameOffset(2) + 10);
        if (!channel3) {
            // ASSERT ends the test at the first differing byte, which avoids a message for each
            // byte after a shifted write.
            ASSERT_EQ(result.image[i], expected[i]) << i;
        }
    }
}

// Every byte outside the channels of `touched` (0-127) is as in `before`.
void ExpectOnlyChannelsChanged(const Image& before, const Image& after, const std::set<int>& touched,
                               const char* what) {
    // Record and name are compared for each channel outside `touched`, with the channel number
    // from 1 in the message.
    for (int n = 0; n < kChannelCount; ++n) {
        if (touched.contains(n)) continue;
        EXPECT_EQ(Record(after, n), Record(before, n)) << what << ": channel " << n + 1;
        EXPECT_EQ(NameBytes(after, n), NameBytes(before, n)) << what << ": channel " << n + 1;
    }
    // Continues behind the name slot of the last channel up to the end of the image. The ASSERT
    // leaves just this helper, so the calling test goes on with its next case.
    for (std::size_t i = ChannelNameOffset(kChannelCount - 1) + kChannelNameSlotSize; i < kImageSize; ++i) {
        ASSERT_EQ(after[i], before[i]) << what << ": byte " << i;
    }
}

TEST_F(ChannelCsv, PastedRowsLandOnTheirLocationOrTheirPlaceAndNowhereElse) {
    const struct Case {
        const char* what;
        // A row without a Location goes to this channel plus its position in the list, counted
        // from 0.
        int first;  // the current channel, 0-127
        const char* text;
        // Positions are used up by rows that are skipped or have a Location of their own. Starting
        // at 9 with the second row refused, A goes to 9 and C to 11. Starting at 20, a blank
        // Location in the second row means 21.
        std::map<int, const char*> names;  // channel (0-127) -> the name it must hold
        // Counts the stored rows that were placed by position. A refused row and a row with a
        // valid Location do not count: rows A and C above give 2.
        int placedInOrder;
    } cases[] = {
        {"rows with their header and Locations from a spreadsheet",
         1,
         "Location\tName\tFrequency\n2\tTWO\t145.5\n5\tFIVE\t145.5\n9\tNINE\t145.5\n",
         {{1, "TWO"}, {4, "FIVE"}, {8, "NINE"}},
         0},
        {"rows without Location, the second refused",
         9,
         "Name\tFrequency\tMode\nA\t145.5\tFM\nB\t145.5\tAM\nC\t145.5\tFM\n",
         {{9, "A"}, {11, "C"}},
         2},
        {"a blank Location goes to its place in order",
         20,
         "Location\tName\tFrequency\n3\tA\t145.5\n\tB\t145.6\n",
         {{2, "A"}, {21, "B"}},
         1},
        {"no header, the first channel's Tone reads Tone",
         40,
         "1\tTONE\t145.500000\t\t0.000000\tTone\t88.5\n2\tPLAIN\t145.500000\n",
         {{0, "TONE"}, {1, "PLAIN"}},
         0},
        {"no header, the first channel named Mode", 40, "1\tMode\t145.500000\n", {{0, "Mode"}}, 0},
        {"a German spreadsheet's decimal comma", 0, "Location\tName\tFrequency\n4\tX\t145,5\n", {{3, "X"}}, 0},
        {"rows past channel 128 are skipped",
         126,
         "Name\tFrequency\nY\t145.5\nZ\t145.5\nW\t145.5\n",
         {{126, "Y"}, {127, "Z"}},
         2},
    };
    for (const Case& c : cases) {
        // The image is filled anew for each case, with random bytes, so that a write to a wrong
        // place is unlikely to match what was already there.
        OpenWith(doc, [](Image& image) { image = RandomImage(7); });
        doc.CorrectOnOpening();
        const ChannelCsvImport result = ImportChannelsCsv(doc, c.text, CsvPlacement::consecutive, c.first);
        ASSERT_EQ(result.refusal, CsvRefusal::none) << c.what;
        std::set<int> touched;
        for (const auto& [n, name] : c.names) {
            // `names` lists exactly the channels that may change, so it also serves as the list of
            // exceptions for the comparison at the end.
            touched.insert(n);
            EXPECT_EQ(FormatChannelName(result.image, n), name) << c.what << ": channel " << n + 1;
        }
        // storedChannels holds indexes from 0 in rising order, as the set does, unlike
        // unlistedChannels, which holds Locations.
        EXPECT_EQ(result.storedChannels, std::vector<int>(touched.begin(), touched.end())) << c.what;
        EXPECT_EQ(result.placedInOrder, c.placedInOrder) << c.what;
        ExpectOnlyChannelsChanged(doc.image, result.image, touched, c.what);
    }
}

// More rows than fit: what fits is taken, the rest counted in one line of
// the report each, never a refusal of the whole list.
TEST_F(ChannelCsv, RowsBeyondWhatFitsAreCountedOnceAndTheRestIsTaken) {
    std::string pasted = "Name\tFrequency\n";
    // The rows have no Location and start at channel index 0, so 128 of the 200 find a place and
    // 72 do not.
    for (int row = 0; row < 200; ++row) pasted += "R" + std::to_string(row) + "\t145.5\n";
    const ChannelCsvImport paste = ImportChannelsCsv(doc, pasted, CsvPlacement::consecutive, 0);
    ASSERT_EQ(paste.refusal, CsvRefusal::none);
    EXPECT_EQ(paste.imported, kChannelCount);
    EXPECT_EQ(paste.skipped, 200 - kChannelCount);
    ASSERT_EQ(paste.report.size(), 1u) << "one line, not one a row";
    EXPECT_EQ(paste.report[0].line, kChannelCount + 2) << "the first row that found no channel";
    EXPECT_EQ(paste.report[0].issue.problem, CsvProblem::pastLastChannel);
    // The detail carries the number of rows left over, here 72.
    EXPECT_EQ(paste.report[0].issue.detail, std::to_string(200 - kChannelCount));

    const std::size_t beyond = 5;
    // The rows share Location 1, so one is imported. Of the rows read, kMostChannelListRows - 1
    // are duplicates, and the five beyond the limit are not read; all of these count as skipped.
    const ChannelCsvImport import = Import(ManyRows(kMostChannelListRows + beyond));
    ASSERT_EQ(import.refusal, CsvRefusal::none);
    EXPECT_EQ(import.imported, 1);
    ASSERT_FALSE(import.report.empty());
    // The last entry is taken because the duplicates may have been reported before it.
    EXPECT_EQ(import.report.back().issue.problem, CsvProblem::rowsNotRead);
    EXPECT_EQ(import.report.back().issue.detail, std::to_string(beyond));
    EXPECT_EQ(import.report.back().line, static_cast<int>(kMostChannelListRows) + 2);
    EXPECT_EQ(import.skipped, static_cast<int>(kMostChannelListRows - 1 + beyond));
}

TEST_F(ChannelCsv, AnArrowOfAutoCorrectReadsAsTheArrowTyped) {
    // The arrow U+2192 stands where the list normally has the two characters ->. The import must
    // take both for the same separator in CrossMode.
    const ChannelCsvImport result =
        ImportRow("1,X,145.500000,,0.000000,Cross,88.5,88.5,023,NN,023,Tone\u2192DTCS,FM,25.00,,High,,,,,");
    ASSERT_EQ(result.imported, 1);
    EXPECT_EQ(FormatChannelTone(result.image, 0, Side::transmit), "88.5");
    EXPECT_EQ(FormatChannelTone(result.image, 0, Side::receive), "D023N");
}

TEST_F(ChannelCsv, AppendingFillsTheEmptyChannelsInOrderAndReportsTheRest) {
    OpenWith(doc, [&](Image& image) {
        for (int n = 0; n < kChannelCount; ++n) {
            // Indexes 3 and 90 are left empty, far apart, so the import has to search for free
            // channels and cannot count on from the first.
            if (n != 3 && n != 90) SetChannelRxFrequencyText(image, n, "145");
        }
    });
    // The four rows all name Location 1, which appending ignores. The refused second row must not
    // use up a free channel, so Second goes to index 90 and Third finds none left.
    const ChannelCsvImport result = Import(kHeader +
                                               "1,First,146.5,,0,,,,,,,,FM,,,High,,,,,\n"
                                               "1,Bad,146.5,,0,,,,,,,,AM,,,High,,,,,\n"
                                               "1,Second,147.5,,0,,,,,,,,FM,,,High,,,,,\n"
                                               "1,Third,148.5,,0,,,,,,,,FM,,,High,,,,,\n",
                                           CsvPlacement::append);
    EXPECT_EQ(result.imported, 2);
    EXPECT_EQ(result.skipped, 2);
    ASSERT_EQ(result.report.size(), 2u);
    EXPECT_EQ(result.report[0].issue.problem, CsvProblem::badMode);
    EXPECT_EQ(result.report[1].line, 5);
    EXPECT_EQ(result.report[1].issue.problem, CsvProblem::noFreeChannel);
    EXPECT_EQ(FormatChannelName(result.image, 3), "First");
    EXPECT_EQ(FormatChannelName(result.image, 90), "Second");
    // Channel 1 was named by the rows and in use, and still holds its own 145 MHz.
    EXPECT_EQ(FormatChannelFrequency(result.image, 0, Side::receive), "145.00000");
}

// A channel of random values the list carries, made through the store
// operations from an empty channel.
void RandomChannel(Image& image, int n, std::mt19937& random) {
    // Returns 0 to count - 1 and advances the shared generator. The order of the calls thus
    // decides what a seed produces: adding a pick changes the values that follow.
    const auto pick = [&](int count) { return static_cast<int>(random() % static_cast<unsigned>(count)); };
    // Frequencies on the 2.5 kHz grid inside a band, in 10 Hz units.
    const auto frequency = [&] { return pick(2) ? 13600000 + 250 * pick(15200) : 40000000 + 250 * pick(48000); };
    // Needed for the repeater case, where adding an offset can leave the band. The upper limits
    // themselves count as inside.
    const auto inBand = [](int value) {
        return (value >= 13600000 && value <= 17400000) || (value >= 40000000 && value <= 52000000);
    };
    const auto text = [](int value) {
        char buffer[16];
        // The zero padding matters: 14500250 must become 145.00250, and without it the text would
        // read 145.250.
        std::snprintf(buffer, sizeof buffer, "%d.%05d", value / 100000, value % 100000);
        return std::string(buffer);
    };
    // No tone, one of 50 CTCSS tones or one of 105 DCS codes, a third each. DCS codes are numbered
    // from 1, hence the 1 + pick.
    const auto tone = [&]() -> std::string {
        switch (pick(3)) {
        case 0: return {};
        case 1: return std::string(CtcssToneTable[static_cast<std::size_t>(pick(50))]);
        default: return DcsCodeText(1 + pick(105), pick(2) ? DcsPolarity::normal : DcsPolarity::inverted);
        }
    };
    // The receive frequency goes in first, because it puts the channel in use and brings the
    // new-channel values, which the calls below then change.
    const int rx = frequency();
    SetChannelRxFrequencyText(image, n, text(rx));
    switch (pick(4)) {
    case 0: break;                                           // simplex
    case 1: SetChannelTxFrequencyText(image, n, ""); break;  // receive only
    case 2: {                                                // repeater
        // Up to 1000 steps of 2.5 kHz either way, which is 2.5 MHz. A result outside the bands
        // falls back to the receive frequency, that is, to simplex.
        const int tx = rx + 250 * (pick(2001) - 1000);
        SetChannelTxFrequencyText(image, n, text(inBand(tx) ? tx : rx));
        break;
    }
    default: SetChannelTxFrequencyText(image, n, text(frequency())); break;  // anywhere
    }
    // The two sides are drawn independently, so the cross modes come up as well as plain Tone.
    SetChannelToneText(image, n, Side::receive, tone());
    SetChannelToneText(image, n, Side::transmit, tone());
    const std::size_t record = ChannelRecordOffset(n);
    Write(image, record, ChannelRecord::bandwidth, pick(2));
    // The ranges stop at the values the list has words for: wide or narrow, the three powers,
    // scanned or not. A power of 3 could not come back.
    Write(image, record, ChannelRecord::txPower, pick(3));
    Write(image, record, ChannelRecord::optionB, pick(2));
    std::string name;
    const int length = pick(11);
    // Printable ASCII and CP1252 letters; 0xFF is left out, as a first byte
    // it would mean no name.
    for (int i = 0; i < length; ++i) name += static_cast<char>(pick(3) ? 0x20 + pick(0x5F) : 0xC0 + pick(0x3F));
    SetChannelNameText(image, n, name);
}

TEST_F(ChannelCsv, AFullListOfRandomChannelsComesBackByteForByte) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        std::mt19937 random(seed);
        Image original = NewImage();
        for (int n = 0; n < kChannelCount; ++n) {
            // About one channel in eight stays empty. The export leaves it out, and it must be
            // just as empty after the import.
            if (random() % 8 != 0) RandomChannel(original, n, random);
        }
        const ChannelCsvExport list = ExportChannelsCsv(original);
        ASSERT_TRUE(list.unreadableChannels.empty());
        // Imports into the fixture's new document, which no round changes, so the 20 seeds do not
        // influence each other.
        const ChannelCsvImport result = Import(list.text);
        ASSERT_EQ(result.refusal, CsvRefusal::none);
        EXPECT_EQ(result.skipped, 0) << seed;
        // The message reads report[0] without a guard; it is evaluated when the expectation fails,
        // and then the report has an entry.
        EXPECT_TRUE(result.report.empty())
            << seed << ": line " << result.report[0].line << " " << result.report[0].issue.detail;
        for (int n = 0; n < kChannelCount; ++n) {
            EXPECT_EQ(Record(result.image, n), Record(original, n)) << "seed " << seed << " channel " << n + 1;
            EXPECT_EQ(NameBytes(result.image, n), NameBytes(original, n)) << "seed " << seed << " channel " << n + 1;
        }
    }
}

}  // namespace

namespace {

// Every problem and refusal has a text in both shipped languages and one for
// torvia-cli, which takes the text at fault where the program's does.
TEST(ChannelCsvTexts, EveryProblemAndRefusalIsNamedInBothLanguagesAndForTheCommandLine) {
    for (const char* language : {"lang_en", "lang_cn"}) {
        SCOPED_TRACE(language);
        // GetLangString reads from this shared file, so it has to be open before the first lookup,
        // and closed again before the other language is opened.
        ASSERT_TRUE(AppConfig::langFile.Open(std::string(TORVIA_SOURCE_DIR "/Data/") + language + ".lng"));
        // Runs over the values from 0 to readInCodePage. A problem numbered after that one is not
        // covered until this bound is moved.
        for (int p = 0; p <= static_cast<int>(CsvProblem::readInCodePage); ++p) {
            const CsvText text = CsvProblemText(static_cast<CsvProblem>(p));
            EXPECT_FALSE(GetLangString(text.key).empty()) << text.key;
            // The placeholder must be in both texts or in neither. If a translation lost its %1,
            // the cell at fault would vanish from the message.
            EXPECT_EQ(GetLangString(text.key).find("%1") != std::string::npos,
                      std::string_view(text.english).find("%1") != std::string_view::npos)
                << text.key;
        }
        // The bounds are named values here too, so a refusal added behind noHeaderRow needs a new
        // upper bound.
        for (int r = static_cast<int>(CsvRefusal::notText); r <= static_cast<int>(CsvRefusal::noHeaderRow); ++r) {
            const CsvText text = CsvRefusalText(static_cast<CsvRefusal>(r));
            EXPECT_FALSE(GetLangString(text.key).empty()) << text.key;
        }
        AppConfig::langFile.Close();
    }
    // Checks the filling itself: %1 in the English text is replaced by the cell, here AM.
    EXPECT_EQ(FilledText(CsvProblemText(CsvProblem::badMode).english, "AM"), "Mode 'AM' is neither FM nor NFM");
}

}  // namespace
