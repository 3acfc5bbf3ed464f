/*
 * Checks the settings block at 0x1A00 and the two band records at 0x1A40 and 0x1A60, both by raw
 * bytes and through the functions that read and write them. Most tests start from a new or random
 * image, make one change and compare the bytes, so a change to neighbouring bits is noticed too.
 * The defaults are checked against a second, independent way of storing them. Band frequencies
 * that depend on limits go through a document, because the limits belong to it.
 */
#include "image/settings_block.h"

#include "image/band_records.h"
#include "image/channel_records.h"
#include "image/torvia_doc.h"
#include "tests/image/image_fixtures.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using ByteList = std::vector<std::uint8_t>;

TEST(NewImageSettings, HoldTheDefaultsAndZeroCarriedBytes) {
    const Image image = NewImage();
    // The last two bytes are one number, low byte first: 0x03F4 = 1012 tenths of a megahertz,
    // shown below as 101.2.
    EXPECT_EQ(BytesOf(image, 0x1A00, 0x40), (ByteList{3, 1, 0, 5, 0, 3, 1, 1, 1, 3, 0, 0, 5, 1, 1,    0,  // 0x1A00
                                                      0, 1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2,    0,  // 0x1A10
                                                      0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,    0,  // 0x1A20
                                                      0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF4, 0x03}));
    // The first eight bytes are one decimal digit each, 44025000 for 440.25000 MHz. Byte 19 is the
    // step, 5.
    const ByteList band = {4, 4, 0, 2, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                           0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(BytesOf(image, 0x1A40, 32), band);
    EXPECT_EQ(BytesOf(image, 0x1A60, 32), band);
    for (int b = 0; b < kBandCount; ++b) {
        EXPECT_EQ(FormatVfoFrequency(image, b), "440.25000");
        EXPECT_EQ(FormatVfoTone(image, b, Side::receive), "");
        EXPECT_EQ(FormatVfoOffset(image, b), "0.000");
        EXPECT_EQ(Read(image, VfoRecordOffset(b), VfoRecord::step), 5);
    }
    EXPECT_EQ(FormatFmFrequency(image), "101.2");
    // The bit at 0x1A19 is zero here, and zero means allowed.
    EXPECT_TRUE(IsFmRadioAllowed(image));
}

// Random start bytes make the carried bits visible; on a zeroed image a wrongly cleared bit would
// go unnoticed.
TEST(ApplySettingsDefaults, KeepsCarriedBitsAndTouchesNothingElse) {
    Image image = RandomImage(3);
    const Image before = image;
    ApplySettingsDefaults(image);
    EXPECT_EQ(image[0x1A04], before[0x1A04] & 0xFE);
    EXPECT_EQ(image[0x1A06], before[0x1A06] | 0x01);
    EXPECT_EQ(image[0x1A13], before[0x1A13]);
    // The mask 0x8C keeps bits 7, 3 and 2 and clears the five others.
    EXPECT_EQ(image[0x1A40 + 17], before[0x1A40 + 17] & 0x8C);
    EXPECT_EQ(image[0x1A60 + 19], (before[0x1A60 + 19] & 0xF0) | 0x05);
    for (std::size_t i = 0; i < kImageSize; ++i) {
        // The 128 bytes skipped are the settings block and both band records, the only area the
        // defaults may change.
        if (i >= 0x1A00 && i < 0x1A80) continue;
        ASSERT_EQ(image[i], before[i]) << i;
    }
}

// The defaults exactly as the radio's programming tool has always stored
// them, step by step, byte by byte.
void ApplyDefaultsStepByStep(Image& image) {
    // These settings own their whole byte, so the old value is overwritten. The two lists below
    // touch bit 0 alone and carry the upper seven bits.
    const std::pair<std::size_t, std::uint8_t> bytes[] = {
        {0x1A00, 3}, {0x1A01, 1}, {0x1A02, 0}, {0x1A03, 5}, {0x1A05, 3},    {0x1A09, 3},    {0x1A0A, 0},
        {0x1A0B, 0}, {0x1A0C, 5}, {0x1A11, 1}, {0x1A14, 1}, {0x1A17, 0},    {0x1A18, 0},    {0x1A1E, 2},
        {0x1A21, 1}, {0x1A26, 0}, {0x1A30, 0}, {0x1A31, 0}, {0x1A3E, 0xF4}, {0x1A3F, 0x03},
    };
    for (const auto& [offset, value] : bytes) image[offset] = value;
    for (std::size_t offset : {0x1A04, 0x1A0F, 0x1A10, 0x1A19, 0x1A1A, 0x1A1B}) image[offset] &= 0xFE;
    for (std::size_t offset : {0x1A06, 0x1A07, 0x1A08, 0x1A0D, 0x1A0E, 0x1A12}) image[offset] |= 0x01;
    for (std::size_t band : {0x1A40, 0x1A60}) {
        const std::uint8_t frequency[] = {4, 4, 0, 2, 5, 0, 0, 0};
        std::copy(std::begin(frequency), std::end(frequency), image.begin() + band);
        std::fill_n(image.begin() + band + 8, 4, 0);  // both tones off
        image[band + 14] = 0;
        image[band + 16] = 0;
        image[band + 17] &= 0x8C;
        // The mask clears bits 3 and 1, then bits 2 and 0 are set, so the low half becomes 5
        // whatever it was: 0x3E gives 0x34, then 0x35.
        image[band + 19] = (image[band + 19] & 0xF5) | 0x05;
        // Bytes 21 to 25 are the five offset digits. Bytes 12, 13, 15, 18, 20 and 26 to 31 of the
        // record are carried unchanged.
        std::fill_n(image.begin() + band + 21, 5, 0);
    }
}

TEST(ApplySettingsDefaults, StoresTheSameBytesAsTheStepByStepDefaults) {
    // A wrongly treated bit can match by chance with one random image; five seeds make that
    // unlikely.
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
        Image image = RandomImage(seed);
        Image expected = image;
        ApplySettingsDefaults(image);
        ApplyDefaultsStepByStep(expected);
        ASSERT_EQ(image, expected) << "seed " << seed;
    }
}

TEST(SettingTables, NameEverySettingOnceWithADefaultThatFitsItsField) {
    std::set<std::string> names;
    for (const SettingField* setting : SettingsBlock::kFields) {
        // insert() reports false in second when the name is already there, which is how a
        // duplicate is found.
        EXPECT_TRUE(names.insert(setting->name).second) << setting->name;
        Image image{};
        EXPECT_TRUE(Write(image, *setting, setting->defaultValue)) << setting->name;
    }
    // Names must be unique within a table, not across both, so the set starts empty again.
    names.clear();
    for (const SettingField* setting : VfoRecord::kFields) {
        EXPECT_TRUE(names.insert(setting->name).second) << setting->name;
        Image image{};
        EXPECT_TRUE(Write(image, VfoRecordOffset(0), *setting, setting->defaultValue)) << setting->name;
    }
    // The counts make an added or removed field fail here until the number is changed on purpose.
    EXPECT_EQ(std::size(SettingsBlock::kFields), 30u);
    EXPECT_EQ(std::size(VfoRecord::kFields), 8u);
}

TEST(SettingTables, ListsAreCutToWhatTheirFieldHolds) {
    // The capacity follows the width of the field: two bits hold 4 positions, four bits 16 and a
    // whole byte 256.
    EXPECT_EQ(ChoiceCapacity(VfoRecord::scrambler), 4);
    EXPECT_EQ(ChoiceCapacity(VfoRecord::step), 16);
    EXPECT_EQ(ChoiceCapacity(VfoRecord::offsetDirection), 16);
    EXPECT_EQ(ChoiceCapacity(SettingsBlock::squelchLevel), 256);
    // A selector stores any position: entry 1 sets its bit, the others clear it.
    EXPECT_EQ(ChoiceCapacity(SettingsBlock::workMode), 256);
    EXPECT_EQ(ChoiceCapacity(VfoRecord::bandwidth), 256);
}

TEST(StoreChoice, OneBitSelectorIsSetOnlyByEntryOne) {
    using namespace SettingsBlock;
    // Position 7 is the telling case: taking its lowest bit would store 1, while comparing with
    // entry 1 stores 0.
    const std::pair<int, int> positionToBit[] = {{0, 0}, {1, 1}, {2, 0}, {7, 0}};
    for (const Field field : {voiceBeepTone, channelDisplayA, channelDisplayB, workMode}) {
        for (const auto& [position, bit] : positionToBit) {
            Image image = RandomImage(position);
            // The bit starts set, so the positions that must clear it cannot pass by doing
            // nothing.
            image[field.offset] |= 0x01;
            const std::uint8_t high = image[field.offset] & 0xFE;
            EXPECT_TRUE(StoreChoice(image, field, position));
            EXPECT_EQ(image[field.offset], high | bit);
            EXPECT_EQ(Read(image, field), bit);
        }
    }
}

// -1 stands for no selection, and each of the other positions equals the capacity of its field,
// the first value too large. A refusal returns false and must leave the image untouched.
TEST(StoreChoice, NoSelectionAndOversizedPositionsAreRefused) {
    Image image = RandomImage(9);
    const Image before = image;
    EXPECT_FALSE(StoreChoice(image, SettingsBlock::squelchLevel, -1));
    EXPECT_FALSE(StoreChoice(image, SettingsBlock::squelchLevel, 256));
    EXPECT_FALSE(StoreChoice(image, SettingsBlock::workMode, 256));
    EXPECT_FALSE(StoreChoice(image, VfoRecordOffset(0), VfoRecord::step, 16));
    EXPECT_FALSE(StoreChoice(image, VfoRecordOffset(1), VfoRecord::scrambler, 4));
    EXPECT_FALSE(StoreChoice(image, VfoRecordOffset(1), VfoRecord::offsetDirection, 16));
    EXPECT_EQ(image, before);
}

TEST(BandRecordFields, SignalCodeAndOffsetDirectionShareByteFourteen) {
    Image image = NewImage();
    const std::size_t band = VfoRecordOffset(1);
    // The low half is the signal code, the high half the direction. Storing 14 turns 0xA3 into
    // 0xAE, then storing 2 gives 0x2E, so each store keeps the other's half.
    image[band + 14] = 0xA3;
    EXPECT_TRUE(StoreChoice(image, band, VfoRecord::signalCode, 14));
    EXPECT_EQ(image[band + 14], 0xAE);
    EXPECT_TRUE(StoreChoice(image, band, VfoRecord::offsetDirection, 2));
    EXPECT_EQ(image[band + 14], 0x2E);
    EXPECT_EQ(Read(image, band, VfoRecord::signalCode), 14);
    EXPECT_EQ(Read(image, band, VfoRecord::offsetDirection), 2);
}

// 10 is the last value kept and 11 the first one replaced. The replacement is 1, not the 0 that
// StoreBacklight uses for a bad choice.
TEST(Backlight, StoredValueAboveTenIsShownAsOne) {
    Image image = NewImage();
    image[0x1A03] = 11;
    NormalizeBacklight(image);
    EXPECT_EQ(image[0x1A03], 1);
    image[0x1A03] = 10;
    NormalizeBacklight(image);
    EXPECT_EQ(image[0x1A03], 10);
}

TEST(Backlight, ChosenEntryOutsideTheListStoresOff) {
    Image image = NewImage();
    StoreBacklight(image, 7);
    EXPECT_EQ(image[0x1A03], 7);
    StoreBacklight(image, 11);
    EXPECT_EQ(image[0x1A03], 0);
    // The call before has already left 0, so another value goes in first to make the next store
    // visible.
    image[0x1A03] = 4;
    StoreBacklight(image, -1);
    EXPECT_EQ(image[0x1A03], 0);
}

TEST(FmRadio, CheckBoxShowsTheInverseOfTheStoredBit) {
    Image image = NewImage();
    // The upper bits are set to show that they are carried: only bit 0 moves, from 0xF0 to 0xF1
    // and back.
    image[0x1A19] = 0xF0;
    SetFmRadioAllowed(image, false);
    EXPECT_EQ(image[0x1A19], 0xF1);
    EXPECT_FALSE(IsFmRadioAllowed(image));
    SetFmRadioAllowed(image, true);
    EXPECT_EQ(image[0x1A19], 0xF0);
}

TEST(FmFrequency, TextIsRoundedHalfUpAndClamped) {
    struct Case {
        const char* text;
        int stored;
        const char* shown;
    };
    // Stored in tenths of a megahertz within 100 to 9000: 101.25 rounds up to 1013 and 101.24 down
    // to 1012. Text without a number ends at the lower limit, and a number too large for an int at
    // the upper one.
    const Case cases[] = {
        {"101.25", 1013, "101.3"}, {"101.24", 1012, "101.2"}, {"5", 100, "10.0"},  {"1000", 9000, "900.0"},
        {"abc", 100, "10.0"},      {"88", 880, "88.0"},       {"-3", 100, "10.0"}, {"99999999999", 9000, "900.0"},
    };
    for (const Case& c : cases) {
        Image image = NewImage();
        SetFmFrequencyText(image, c.text);
        EXPECT_EQ(FmFrequency(image), c.stored) << c.text;
        EXPECT_EQ(FormatFmFrequency(image), c.shown) << c.text;
        // The low byte comes first: 1013 is 3 * 256 + 245, stored as 245 and 3.
        EXPECT_EQ(image[0x1A3E], c.stored % 256);
        EXPECT_EQ(image[0x1A3F], c.stored / 256);
    }
}

// Channel indexes count from 0 and the choices from 1, so index 4 is listed as 5. Entry 0 leads
// the list, and a stored channel that is not listed falls back to its position.
TEST(CurrentChannel, ChoicesListTheChannelsInUse) {
    Image image = NewImage();
    SetChannelRxFrequencyText(image, 4, "145");
    SetChannelRxFrequencyText(image, 127, "435");
    const std::vector<int> choices = CurrentChannelChoices(image);
    EXPECT_EQ(choices, (std::vector<int>{0, 5, 128}));
    EXPECT_EQ(CurrentChannelPosition(choices, 0), 0);
    EXPECT_EQ(CurrentChannelPosition(choices, 5), 1);
    EXPECT_EQ(CurrentChannelPosition(choices, 128), 2);
    EXPECT_EQ(CurrentChannelPosition(choices, 6), 0);    // not in use
    EXPECT_EQ(CurrentChannelPosition(choices, 200), 0);  // no such channel
}

class BandFrequencyTest : public ::testing::Test {
protected:
    // The limits must be loaded first. A document fresh from its constructor has a UHF upper limit
    // of 480 MHz, and the cases at 520 would fail.
    void SetUp() override {
        doc.OnNewDocument();  // limits 136-174 and 400-520 MHz
    }
    CTorviaDoc doc;
};

TEST_F(BandFrequencyTest, TextOutsideTheLimitsIsClampedAndEmptyTakesTheUhfLowerLimit) {
    struct Case {
        const char* text;
        const char* stored;
    };
    // 300 lies in the gap between the bands and moves up to 400. 145.006 is within the limits but
    // off the channel grid, so it is stored as 145.00625.
    const Case cases[] = {
        {"300", "400.00000"},     {"600", "520.00000"}, {"100", "136.00000"},
        {"", "400.00000"},        {"174", "174.00000"}, {"400", "400.00000"},
        {"145.006", "145.00625"}, {"136", "136.00000"}, {"520", "520.00000"},
    };
    for (const Case& c : cases) {
        doc.Edit({"IDS_STEP_PASTE"}, [&](Image& image) { SetVfoFrequencyText(image, doc.bandLimits, 0, c.text); });
        EXPECT_EQ(FormatVfoFrequency(doc.image, 0), c.stored) << c.text;
    }
    // The edits above were made to band 0 and must not reach band 1.
    EXPECT_EQ(FormatVfoFrequency(doc.image, 1), "440.25000");
}

TEST(BandFrequency, DigitBytesFormatAndParse) {
    struct Case {
        ByteList digits;
        const char* text;
    };
    // One byte holds one digit, five of the eight behind the decimal point. A leading zero is
    // dropped, and bytes that are no digits, such as 0xFF or 0x0A, show as zero.
    const Case cases[] = {
        {ByteList(8, 0xFF), "0.00000"},
        {{1, 4, 5, 2, 5, 0, 0, 0}, "145.25000"},
        {{0, 5, 0, 1, 2, 5, 0, 0}, "50.12500"},
        {{0x0A, 0, 0, 0, 0, 0, 0, 0}, "0.00000"},
    };
    for (const Case& c : cases) {
        Image image = NewImage();
        std::copy(c.digits.begin(), c.digits.end(), image.begin() + 0x1A60);
        EXPECT_EQ(FormatVfoFrequency(image, 1), c.text);
    }
    Image image = NewImage();
    ParseVfoFrequency(image, 0, "145.25");
    EXPECT_EQ(BytesOf(image, 0x1A40, 8), (ByteList{1, 4, 5, 2, 5, 0, 0, 0}));
    // Parsing alone marks an empty text with 0xFF bytes; the lower limit for empty text comes from
    // SetVfoFrequencyText. A negative number becomes zero.
    ParseVfoFrequency(image, 0, "");
    EXPECT_EQ(BytesOf(image, 0x1A40, 8), ByteList(8, 0xFF));
    ParseVfoFrequency(image, 0, "-5");
    EXPECT_EQ(BytesOf(image, 0x1A40, 8), ByteList(8, 0));
}

TEST(BandOffset, DigitBytesFormatAndParse) {
    struct Case {
        const char* text;
        ByteList digits;
        const char* shown;
    };
    const Case cases[] = {
        {"5", {0, 5, 0, 0, 0}, "5.000"},
        {"0.6", {0, 0, 6, 0, 0}, "0.600"},
        {"12.345", {1, 2, 3, 4, 5}, "12.345"},
        {"123.456", {9, 9, 9, 9, 9}, "99.999"},  // the largest the five digits hold, not 23.456
        {"", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, "0.000"},
        {"-7", {0, 0, 0, 0, 0}, "0.000"},
    };
    for (const Case& c : cases) {
        Image image = NewImage();
        ParseVfoOffset(image, 1, c.text);
        EXPECT_EQ(BytesOf(image, 0x1A60 + 21, 5), c.digits) << c.text;
        EXPECT_EQ(FormatVfoOffset(image, 1), c.shown) << c.text;
    }
    Image image = NewImage();
    // The setter stores an empty text as zero digits, unlike ParseVfoOffset above, which fills the
    // field with 0xFF.
    SetVfoOffsetText(image, 0, "");
    EXPECT_EQ(BytesOf(image, 0x1A40 + 21, 5), ByteList(5, 0));
}

TEST(BandTone, FirstDecodeToneOfABandWithoutToneAlsoBecomesTheEncodeTone) {
    Image image = NewImage();
    SetVfoToneText(image, 0, Side::receive, "88.5");
    EXPECT_EQ(FormatVfoTone(image, 0, Side::transmit), "88.5");
    // The band has a decode tone by now, so a second one no longer changes the encode tone. Band 1
    // below shows the other exception: an encode tone set earlier is kept.
    SetVfoToneText(image, 0, Side::receive, "D023N");
    EXPECT_EQ(FormatVfoTone(image, 0, Side::receive), "D023N");
    EXPECT_EQ(FormatVfoTone(image, 0, Side::transmit), "88.5");
    SetVfoToneText(image, 1, Side::transmit, "67.0");
    SetVfoToneText(image, 1, Side::receive, "100.0");
    EXPECT_EQ(FormatVfoTone(image, 1, Side::transmit), "67.0");
}

// The band's flag stays at 1 after the decode tone is emptied. A channel differs: there an Edit
// clears it when no decode tone is set.
TEST(BandTone, SpecialToneIsKeptWithoutDecodeTone) {
    Image image = NewImage();
    StoreChoice(image, VfoRecordOffset(0), VfoRecord::specialTone, 1);
    SetVfoToneText(image, 0, Side::receive, "");
    EXPECT_EQ(Read(image, VfoRecordOffset(0), VfoRecord::specialTone), 1);
}

}  // namespace
