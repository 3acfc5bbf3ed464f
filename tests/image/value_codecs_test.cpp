/*
 * Checks the conversions between the texts a user types and the bytes an image stores:
 * frequencies, tones, names and DTMF codes. Texts are parsed into small byte arrays and formatted
 * back, with tables of cases for the limits and for malformed input. Several fields use 0xFF bytes
 * for empty, so an empty text and a zero are tested apart. Output arrays are often filled
 * beforehand, so a byte the parser fails to write is noticed.
 */
#include "image/value_codecs.h"

#include "image/tone_tables.h"

#include <gtest/gtest.h>

#include <utility>

#include <array>
#include <string>
#include <vector>

namespace {

using Bytes4 = std::array<std::uint8_t, 4>;

TEST(DecimalTextToInt, ScalesAndCutsExtraDecimals) {
    struct Case {
        const char* text;
        int decimals;
        int expected;
    };
    // The result is the number times ten to the given power, with further decimals cut, not
    // rounded. An unexpected character ends the parse and returns the digits so far without
    // scaling: "1.2.3" gives 12. Numbers too large stop at the limits of int.
    const Case cases[] = {
        {"136.1", 5, 13610000},
        {"136", 5, 13600000},
        {"136.123456", 5, 13612345},
        {".5", 5, 50000},
        {"", 5, 0},
        {"abc", 5, 0},
        {"  -5.5", 1, -55},
        {"+7", 3, 7000},
        {"12x.5", 5, 12},
        {"1.2.3", 5, 12},
        {"250.3", 1, 2503},
        {"101.25", 2, 10125},
        {"99999999999", 5, 2147483647},
        {"-99999999999", 0, -2147483647 - 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecimalTextToInt(c.text, c.decimals), c.expected) << c.text;
    }
}

TEST(SnapFrequency, KeepsTheChannelGridOfSixAndAQuarterOrTwoAndAHalfKilohertz) {
    struct Case {
        const char* text;
        int value;
        int snapped;
        Bytes4 packed;
    };
    // Values are in units of 10 Hz, so the grids are multiples of 625 and 250. 13600600 goes up to
    // the nearby 13600625, but 13600740 goes down to 13600500 although 13600750 is closer. The
    // packed bytes hold two digits each, lowest pair first: 13600625 is 25 06 60 13.
    const Case cases[] = {
        {"136.1", 13610000, 13610000, {0x00, 0x00, 0x61, 0x13}},
        {"136.0125", 13601250, 13601250, {0x50, 0x12, 0x60, 0x13}},
        {"136.006", 13600600, 13600625, {0x25, 0x06, 0x60, 0x13}},
        {"136.005", 13600500, 13600500, {0x00, 0x05, 0x60, 0x13}},
        {"136.0074", 13600740, 13600500, {0x00, 0x05, 0x60, 0x13}},
        {"136.00312", 13600312, 13600250, {0x50, 0x02, 0x60, 0x13}},
        {"439.99999", 43999999, 43999750, {0x50, 0x97, 0x99, 0x43}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecimalTextToInt(c.text, 5), c.value) << c.text;
        EXPECT_EQ(SnapFrequency(c.value), c.snapped) << c.text;
        Bytes4 bytes{};
        ParseFrequency(c.text, bytes);
        EXPECT_EQ(bytes, c.packed) << c.text;
    }
}

// A sign, even after a blank, makes the entry an offset: 145.6 - 0.6 gives 145.0. A result below
// zero stops at zero. Without a sign or without a base there is nothing to add, and no value comes
// back.
TEST(OffsetFrequency, ASignedEntryIsAnOffsetFromTheBase) {
    const struct {
        const char* text;
        const char* base;
        std::optional<std::string> result;
    } cases[] = {
        {"-0.6", "145.60000", "145.00000"}, {"+5", "430.00000", "435.00000"}, {" -7.6", "439.00000", "431.40000"},
        {"+0,6", "145.00000", "145.60000"}, {"-600", "145.60000", "0.00000"}, {"145.6", "145.60000", std::nullopt},
        {"-0.6", "", std::nullopt},         {"", "145.60000", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(OffsetFrequencyText(c.text, c.base), c.result) << c.text << " " << c.base;
}

// The top pair is the last byte. 0x99 is the highest that counts as digits, while 0x9A and 0xFF
// give an empty text.
TEST(PackedFrequency, FormatsItsDigitsAndShowsNothingWhenTheTopPairIsNoDigitPair) {
    struct Case {
        Bytes4 bytes;
        const char* text;
    };
    const Case cases[] = {
        {{0xFF, 0xFF, 0xFF, 0xFF}, ""},
        {{0x00, 0x00, 0x00, 0x9A}, ""},
        {{0x00, 0x00, 0x00, 0x00}, "0.00000"},
        {{0x00, 0x25, 0x61, 0x13}, "136.12500"},
        {{0x00, 0x00, 0x00, 0x05}, "50.00000"},
        {{0x00, 0x25, 0x51, 0x14}, "145.12500"},
        {{0x99, 0x99, 0x99, 0x99}, "999.99999"},
        {{0xAB, 0xCD, 0xEF, 0x01}, "1e.fcdab"},  // only the top pair is checked
    };
    for (const Case& c : cases) EXPECT_EQ(FormatFrequency(c.bytes), c.text);
}

TEST(PackedFrequency, RoundTripsThroughItsText) {
    Bytes4 bytes{};
    // The text that comes back is the snapped frequency, not the one typed. An empty text is
    // stored as 0xFF bytes, which format as empty again.
    ParseFrequency("136.006", bytes);
    EXPECT_EQ(FormatFrequency(bytes), "136.00625");
    ParseFrequency("", bytes);
    EXPECT_EQ(bytes, (Bytes4{0xFF, 0xFF, 0xFF, 0xFF}));
}

TEST(PackedFrequency, ClampsValuesOutsideEightDigits) {
    Bytes4 bytes{};
    PackBcdFrequency(-1, bytes);
    EXPECT_EQ(bytes, (Bytes4{0x00, 0x00, 0x00, 0x00}));
    PackBcdFrequency(100000000, bytes);
    EXPECT_EQ(bytes, (Bytes4{0x99, 0x99, 0x99, 0x99}));
    // 5000 MHz is 500000000 units, more than eight digits hold. The limit 999.99999 is not on the
    // channel grid, so the clamped value is not snapped afterwards.
    ParseFrequency("5000", bytes);
    EXPECT_EQ(FormatFrequency(bytes), "999.99999");
}

TEST(ToneCode, FormatsEachKindOfTone) {
    struct Case {
        std::uint8_t low, high;
        const char* text;
    };
    // With a high byte above zero the two bytes are tenths of a hertz, low byte first: 0x029E is
    // 670, shown as 67.0. With a high byte of zero the low byte is a code number: 1 to 105 normal,
    // 106 to 210 inverted, and 0 or above 210 no tone. A high byte of 0xFF is no tone either.
    const Case cases[] = {
        {0x00, 0x00, ""},      {0x12, 0xFF, ""}, {0x9E, 0x02, "67.0"}, {0x75, 0x03, "88.5"},
        {0xC7, 0x09, "250.3"}, {1, 0, "D023N"},  {105, 0, "D754N"},    {106, 0, "D023I"},
        {210, 0, "D754I"},     {211, 0, ""},     {254, 0, ""},         {255, 0, ""},
    };
    for (const Case& c : cases) {
        const std::array<std::uint8_t, 2> bytes{c.low, c.high};
        EXPECT_EQ(FormatTone(bytes), c.text) << int(c.low) << "," << int(c.high);
    }
}

TEST(ToneCode, ParsesCtcssClampedDcsExactAndAnythingElseAsNoTone) {
    struct Case {
        const char* text;
        std::uint8_t low, high;
    };
    // Tones are clamped to 65.0 and 260.0 Hz: "50" becomes 650, stored as 0x8A 0x02, and "300"
    // becomes 2600. A leading blank or letter makes the text no tone.
    const Case cases[] = {
        {"", 0x00, 0x00},     {"250.3", 0xC7, 0x09}, {"50", 0x8A, 0x02},    {"300", 0x28, 0x0A},
        {"88.5", 0x75, 0x03}, {"D754I", 210, 0},     {"D023N", 1, 0},       {"D023I", 106, 0},
        {"None", 0x00, 0x00}, {"x88.5", 0x00, 0x00}, {" 88.5", 0x00, 0x00},
    };
    for (const Case& c : cases) {
        // Neither start byte occurs in the expected values, so both must be written, also for no
        // tone.
        std::array<std::uint8_t, 2> bytes{0x55, 0x66};
        ParseTone(c.text, bytes);
        EXPECT_EQ(bytes, (std::array<std::uint8_t, 2>{c.low, c.high})) << c.text;
    }
}

TEST(ToneCode, DcsCodesAreTakenInAnyCaseAndWithoutTheirPolarity) {
    // A code typed without its last letter is taken as normal polarity.
    const std::pair<const char*, const char*> cases[] = {
        {"D023N", "D023N"}, {"d023n", "D023N"}, {"D023", "D023N"}, {"d754i", "D754I"}, {"d754", "D754N"}};
    for (const auto& [typed, stored] : cases) {
        std::array<std::uint8_t, 2> bytes{};
        ParseTone(typed, bytes);
        EXPECT_EQ(FormatTone(bytes), stored) << typed;
    }
}

TEST(ToneCode, DecimalCommaIsADecimalPoint) {
    std::array<std::uint8_t, 2> tone{};
    ParseTone("88,5", tone);
    EXPECT_EQ(FormatTone(tone), "88.5");
    std::array<std::uint8_t, 4> frequency{};
    ParseFrequency("145,650", frequency);
    EXPECT_EQ(FormatFrequency(frequency), "145.65000");
}

TEST(ToneCode, UnknownDcsTextKeepsTheStoredTone) {
    // Text that begins with D but names no listed code leaves the bytes alone, unlike other
    // unknown text, which clears the tone.
    for (const char* text : {"D024N", "d024", "D", "D023NN", "D02", "D023X"}) {
        std::array<std::uint8_t, 2> bytes{0x75, 0x03};
        ParseTone(text, bytes);
        EXPECT_EQ(bytes, (std::array<std::uint8_t, 2>{0x75, 0x03})) << text;
    }
}

TEST(ToneCode, EveryDcsTextRoundTrips) {
    for (const DcsPolarity polarity : {DcsPolarity::normal, DcsPolarity::inverted}) {
        // Entries count from 1. Inverted codes follow the normal ones in storage, so entry 105
        // inverted is stored as 210.
        for (int entry = 1; entry <= 105; ++entry) {
            std::array<std::uint8_t, 2> bytes{};
            ParseTone(DcsCodeText(entry, polarity), bytes);
            EXPECT_EQ(FormatTone(bytes), DcsCodeText(entry, polarity));
        }
    }
    EXPECT_EQ(DcsCodeText(1, DcsPolarity::normal), "D023N");
    EXPECT_EQ(DcsCodeText(105, DcsPolarity::inverted), "D754I");
}

TEST(Name, CutsAtTenBytesAndEndsAtTheFirstZero) {
    using Name = std::array<std::uint8_t, 10>;
    Name bytes{};
    ParseName("ABCDEFGHIJKL", bytes);
    EXPECT_EQ(bytes, (Name{'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J'}));
    EXPECT_EQ(FormatName(bytes), "ABCDEFGHIJ");
    ParseName("Rep", bytes);
    // A short name is filled up with zeros, while an empty one is all 0xFF. A first byte of either
    // value makes the name read as empty, whatever follows.
    EXPECT_EQ(bytes, (Name{'R', 'e', 'p', 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(FormatName(bytes), "Rep");
    ParseName("", bytes);
    EXPECT_EQ(bytes, (Name{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(FormatName(bytes), "");
    EXPECT_EQ(FormatName(Name{0x00, 'A'}), "");
    EXPECT_EQ(FormatName(Name{0xFF, 'A'}), "");
    // A double-byte character may be cut at the tenth byte.
    ParseName("ABCDEFGHI\xC4\xE3", bytes);
    EXPECT_EQ(bytes[9], 0xC4);
}

TEST(DtmfCode, ParsesSymbolsUntilTheFirstOtherCharacter) {
    using Code = std::array<std::uint8_t, 5>;
    struct Case {
        const char* text;
        Code bytes;
    };
    // Lower-case letters are no symbols, so "12a4" stops after two. The star is 0x0E and the hash
    // 0x0F; the rest of the code is filled with 0xFF, and symbols after the fifth are dropped.
    const Case cases[] = {
        {"12a4", {0x01, 0x02, 0xFF, 0xFF, 0xFF}},     {"*#A", {0x0E, 0x0F, 0x0A, 0xFF, 0xFF}},
        {"12345678", {0x01, 0x02, 0x03, 0x04, 0x05}}, {"", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"ABCD0", {0x0A, 0x0B, 0x0C, 0x0D, 0x00}},    {"E1", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
    };
    for (const Case& c : cases) {
        Code bytes{1, 2, 3, 4, 5};
        ParseDtmfCode(c.text, bytes);
        EXPECT_EQ(bytes, c.bytes) << c.text;
    }
}

TEST(DtmfCode, FormatsSymbolsUntilTheFirstOtherByte) {
    using Code = std::array<std::uint8_t, 5>;
    struct Case {
        Code bytes;
        const char* text;
    };
    // Zero is the digit 0 and not an end mark. The first byte above 0x0F ends the text, so valid
    // symbols behind it are not shown.
    const Case cases[] = {
        {{0x0E, 0x0F, 0x0A, 0xFF, 0xFF}, "*#A"},   {{0x00, 0x00, 0xFF, 0xFF, 0xFF}, "00"},
        {{0x10, 0x01, 0x02, 0x03, 0x04}, ""},      {{0xFF, 0x01, 0x02, 0x03, 0x04}, ""},
        {{0x02, 0x00, 0x02, 0x00, 0x02}, "20202"}, {{0x01, 0x11, 0x02, 0x03, 0x04}, "1"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatDtmfCode(c.bytes), c.text);
}

// An empty text counts as below the limit, and 136 itself does not.
TEST(IsBelow136MHz, HoldsForEmptyAndLowFrequencies) {
    EXPECT_TRUE(IsBelow136MHz(""));
    EXPECT_TRUE(IsBelow136MHz("135.99999"));
    EXPECT_TRUE(IsBelow136MHz("50"));
    EXPECT_FALSE(IsBelow136MHz("136"));
    EXPECT_FALSE(IsBelow136MHz("433.5"));
}

}  // namespace
