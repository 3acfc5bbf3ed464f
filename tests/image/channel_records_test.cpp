/*
 * These tests run the functions that edit one channel at a time and then check the raw bytes or
 * the formatted text. A channel has two parts in the image: a 16-byte record, with receive
 * frequency, transmit frequency, tones and option fields in that order, and a ten-byte name kept
 * elsewhere. Whether a channel is in use follows from its receive frequency, so typing or erasing
 * that frequency creates or clears the channel. Most cases therefore set the receive frequency
 * first and then change the rest. The last test loads the factory channels over a full list.
 */
#include "image/channel_records.h"
#include "image/factory_content.h"

#include "tests/image/image_fixtures.h"

#include <gtest/gtest.h>

#include <bit>
#include <stdexcept>

namespace {

constexpr std::uint8_t kFF = 0xFF;
using ByteList = std::vector<std::uint8_t>;

// Byte 3 of the record holds the two highest decimal digits, counted in 10 MHz steps. It must be a
// valid digit pair of at least 02, so 0x43 (430 MHz) is in use, while 0x9A is not because A is no
// decimal digit.
TEST(ChannelInUse, DependsOnlyOnTheTopDigitPairOfTheReceiveFrequency) {
    struct Case {
        std::uint8_t top;
        bool inUse;
    };
    const Case cases[] = {{0x00, false}, {0x01, false}, {0x02, true}, {0x43, true},
                          {0x99, true},  {0x9A, false}, {0xFF, false}};
    for (const Case& c : cases) {
        Image image = NewImage();
        image[ChannelRecordOffset(9) + 3] = c.top;
        EXPECT_EQ(IsChannelInUse(image, 9), c.inUse) << int(c.top);
    }
    Image image = NewImage();
    // The lowest digit pair comes first, so these bytes read 01000000 in units of 10 Hz, which is
    // 10 MHz. That is below the limit for a channel in use, yet the formatter still shows it.
    Put(image, ChannelRecordOffset(0), {0x00, 0x00, 0x00, 0x01});
    EXPECT_FALSE(IsChannelInUse(image, 0));
    EXPECT_EQ(FormatChannelFrequency(image, 0, Side::receive), "10.00000");  // shown although empty
}

TEST(ChannelRecords, ChannelNumbersOutsideTheListAreRefusedLoudly) {
    Image image = NewImage();
    // Channels count from 0 to 127, so 128 is the first number past the end.
    EXPECT_THROW(ClearChannel(image, 128), std::out_of_range);
    EXPECT_THROW(IsChannelInUse(image, -1), std::out_of_range);
    EXPECT_THROW(SetChannelNameText(image, 128, "x"), std::out_of_range);
}

TEST(ClearChannel, WritesTheEmptyStateKeepingBitSevenOfTheFlags) {
    struct Case {
        std::uint8_t flags;
        std::uint8_t cleared;
    };
    // The result is (flags & 0x80) | 0x04. 0x7B has both bit 7 and bit 2 clear and gives 0x04,
    // which shows that bit 2 is set and not merely kept.
    for (const Case c : {Case{0xFF, 0x84}, Case{0x00, 0x04}, Case{0x7B, 0x04}, Case{0x80, 0x84}}) {
        Image image = RandomImage(c.flags);
        image[ChannelRecordOffset(3) + 15] = c.flags;
        ClearChannel(image, 3);
        EXPECT_EQ(BytesOf(image, ChannelRecordOffset(3), 16),
                  (ByteList{kFF, kFF, kFF, kFF, kFF, kFF, kFF, kFF, 0, 0, 0, 0, 0, 0, 0, c.cleared}));
        EXPECT_EQ(BytesOf(image, ChannelNameOffset(3), 10), ByteList(10, kFF));
    }
}

TEST(SetChannelRxFrequencyText, CreatesANewChannelWithTheSameTransmitFrequency) {
    Image image = RandomImage(11);
    // With 0xFF in the top byte the channel counts as empty while its other bytes stay random.
    // Creating it must wipe those leftovers and not take them over.
    image[ChannelRecordOffset(4) + 3] = 0xFF;  // empty
    const std::uint8_t oldFlags = image[ChannelRecordOffset(4) + 15];
    SetChannelRxFrequencyText(image, 4, "433");
    // 433 MHz is 43300000 in units of 10 Hz, and its digit pairs are stored lowest first as 00 00
    // 30 43. The transmit half gets the same bytes, and the tones and options start at zero.
    EXPECT_EQ(BytesOf(image, ChannelRecordOffset(4), 16),
              (ByteList{0x00, 0x00, 0x30, 0x43, 0x00, 0x00, 0x30, 0x43, 0, 0, 0, 0, 0, 0, 0,
                        static_cast<std::uint8_t>((oldFlags & 0x80) | 0x04)}));
    EXPECT_EQ(FormatChannelName(image, 4), "");
    EXPECT_TRUE(IsChannelInUse(image, 4));
}

TEST(SetChannelRxFrequencyText, NewChannelBelow136MHzIsReceiveOnly) {
    Image image = NewImage();
    SetChannelRxFrequencyText(image, 0, "50");
    EXPECT_EQ(FormatChannelFrequency(image, 0, Side::receive), "50.00000");
    EXPECT_EQ(FormatChannelFrequency(image, 0, Side::transmit), "");
}

TEST(SetChannelRxFrequencyText, ReceiveFrequencyBelow136MHzClearsTransmitForGood) {
    Image image = NewImage();
    SetChannelRxFrequencyText(image, 0, "145");
    SetChannelToneText(image, 0, Side::receive, "88.5");
    SetChannelNameText(image, 0, "Local");
    SetChannelOption(image, 0, 7, 2);
    Image before = image;
    SetChannelRxFrequencyText(image, 0, "100");
    // Channel 0 has its record at the start of the image, so offset 4 is its transmit frequency
    // and offset 8 begins its tones and options.
    EXPECT_EQ(BytesOf(image, 4, 4), ByteList(4, kFF));
    EXPECT_EQ(FormatChannelFrequency(image, 0, Side::receive), "100.00000");
    // Everything else stays.
    EXPECT_EQ(BytesOf(image, 8, 8), BytesOf(before, 8, 8));
    EXPECT_EQ(FormatChannelName(image, 0), "Local");
    // The channel is still in use, so this is an edit and not a creation. The receive frequency is
    // copied to transmit on creation alone, and an absent transmit frequency has no offset to
    // carry along.
    SetChannelRxFrequencyText(image, 0, "145");
    EXPECT_EQ(FormatChannelFrequency(image, 0, Side::transmit), "");
}

// The new transmit frequency is the new receive frequency plus the old difference. For the
// repeater that is 145.0 - 145.6 = -0.6, so 145.75 becomes 145.15. The split keeps +290 MHz.
TEST(SetChannelRxFrequencyText, InUseChannelKeepsItsTransmitOffset) {
    struct Case {
        const char* rx;
        const char* tx;
        const char* newRx;
        const char* newTx;
    } const cases[] = {
        {"145.55", "145.55", "433.45", "433.45000"},  // simplex stays simplex
        {"145.6", "145.0", "145.75", "145.15000"},    // a repeater keeps its shift
        {"433.5", "438.5", "434.0125", "439.01250"},  // upwards too, off the 25 kHz grid
        {"145.0", "435.0", "146.0", "436.00000"},     // a split keeps its distance
    };
    for (const Case& c : cases) {
        Image image = NewImage();
        SetChannelRxFrequencyText(image, 2, c.rx);
        SetChannelTxFrequencyText(image, 2, c.tx);
        const Image before = image;
        SetChannelRxFrequencyText(image, 2, c.newRx);
        EXPECT_EQ(FormatChannelFrequency(image, 2, Side::transmit), c.newTx) << c.rx << " " << c.tx;
        // Nothing but the two frequencies changes.
        EXPECT_EQ(BytesOf(image, 8, 8), BytesOf(before, 8, 8));
    }
}

TEST(SetChannelRxFrequencyText, EmptyTextClearsTheWholeChannelNameIncluded) {
    Image image = NewImage();
    SetChannelRxFrequencyText(image, 1, "145");
    SetChannelNameText(image, 1, "Repeater");
    SetChannelRxFrequencyText(image, 1, "");
    // Comparing the whole image works because the channels of a new image are already in the state
    // that clearing writes. A leftover name or option byte would show up here.
    Image expected = NewImage();
    EXPECT_EQ(image, expected);
}

TEST(SetChannelTxFrequencyText, EmptyTextRemovesTheTransmitFrequency) {
    Image image = NewImage();
    SetChannelRxFrequencyText(image, 1, "145");
    SetChannelTxFrequencyText(image, 1, "");
    EXPECT_EQ(BytesOf(image, ChannelRecordOffset(1) + 4, 4), ByteList(4, kFF));
    EXPECT_EQ(FormatChannelFrequency(image, 1, Side::receive), "145.00000");
}

TEST(SetChannelToneText, FirstDecodeToneAlsoBecomesTheEncodeTone) {
    Image image = NewImage();
    SetChannelRxFrequencyText(image, 0, "145");
    SetChannelToneText(image, 0, Side::receive, "88.5");
    EXPECT_EQ(FormatChannelTone(image, 0, Side::transmit), "88.5");
    // An encode tone now exists, so a second decode tone no longer changes it.
    SetChannelToneText(image, 0, Side::receive, "D023N");
    EXPECT_EQ(FormatChannelTone(image, 0, Side::receive), "D023N");
    EXPECT_EQ(FormatChannelTone(image, 0, Side::transmit), "88.5");
}

TEST(SetChannelToneText, DecodeToneLeavesAnExistingEncodeToneAlone) {
    Image image = NewImage();
    SetChannelRxFrequencyText(image, 0, "145");
    SetChannelToneText(image, 0, Side::transmit, "100.0");
    EXPECT_EQ(FormatChannelTone(image, 0, Side::receive), "");
    SetChannelToneText(image, 0, Side::receive, "D754I");
    EXPECT_EQ(FormatChannelTone(image, 0, Side::receive), "D754I");
    EXPECT_EQ(FormatChannelTone(image, 0, Side::transmit), "100.0");
}

// In column 5, index 2 stores the same clear bit as index 0, and index 1 alone sets it. Rows that
// start from 0xFF show that neighbouring bits survive: column 6 with index 1 turns 0xFF into 0xDF,
// touching nothing but bits 4 and 5.
TEST(SetChannelOption, StoresEachListColumnInItsField) {
    struct Case {
        int column;
        int index;
        std::size_t byte;
        std::uint8_t before, after;
    };
    const Case cases[] = {
        {5, 1, 15, 0x00, 0x40},  {5, 0, 15, 0xFF, 0xBF},  {5, 2, 15, 0xFF, 0xBF},  {6, 3, 15, 0x00, 0x30},
        {6, 1, 15, 0xFF, 0xDF},  {7, 2, 14, 0x07, 0x02},  {8, 1, 13, 0x00, 0x01},  {9, 1, 15, 0x00, 0x08},
        {9, 0, 15, 0xFF, 0xF7},  {10, 1, 15, 0x00, 0x04}, {11, 1, 15, 0x00, 0x02}, {12, 14, 12, 0x00, 0x0E},
        {13, 1, 15, 0x00, 0x01}, {13, 0, 15, 0xFF, 0xFE},
    };
    for (const Case& c : cases) {
        Image image = NewImage();
        SetChannelRxFrequencyText(image, 5, "145");
        // The preset has to follow the creation of the channel, which rewrites these bytes.
        image[ChannelRecordOffset(5) + c.byte] = c.before;
        EXPECT_TRUE(SetChannelOption(image, 5, c.column, c.index)) << c.column;
        EXPECT_EQ(image[ChannelRecordOffset(5) + c.byte], c.after) << c.column << "/" << c.index;
        // Shifting by the trailing zeros of the mask turns the stored bits back into an index:
        // (0xDF & 0x30) >> 4 is 1.
        EXPECT_EQ(ChannelOption(image, 5, c.column), (c.after & ChannelOptionField(c.column)->field.mask) >>
                                                         std::countr_zero(ChannelOptionField(c.column)->field.mask));
    }
}

TEST(SetChannelOption, IndexThatDoesNotFitItsFieldIsRefused) {
    struct Case {
        int column;
        int index;
    };
    // An index must be refused and not cut to its field: 300 squeezed into a byte would be stored
    // as 44. Column 4 is refused even with index 0, so the column itself has no option field.
    const Case cases[] = {{6, 4}, {6, -1}, {7, 256}, {5, -1}, {12, 300}, {4, 0}, {14, 1}};
    for (const Case& c : cases) {
        Image image = RandomImage(5);
        const Image before = image;
        EXPECT_FALSE(SetChannelOption(image, 5, c.column, c.index)) << c.column << "/" << c.index;
        EXPECT_EQ(image, before);
    }
}

TEST(SetChannelNameText, StoresTenBytesWithoutTerminatorOnAnyChannel) {
    Image image = NewImage();
    SetChannelNameText(image, 127, "0123456789");
    EXPECT_EQ(BytesOf(image, ChannelNameOffset(127), 10), (ByteList{'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'}));
    EXPECT_EQ(FormatChannelName(image, 127), "0123456789");
    // A name alone does not put a channel in use, since that depends on the receive frequency.
    EXPECT_FALSE(IsChannelInUse(image, 127));
    SetChannelNameText(image, 127, "");
    EXPECT_EQ(BytesOf(image, ChannelNameOffset(127), 10), ByteList(10, kFF));
}

TEST(NormalizeSpecialTone, ClearsTheSpecialToneOfAChannelWithoutDecodeTone) {
    Image image = NewImage();
    SetChannelRxFrequencyText(image, 0, "145");
    SetChannelToneText(image, 0, Side::receive, "88.5");
    SetChannelOption(image, 0, 13, 1);
    NormalizeSpecialTone(image, 0);
    // Column 13 is bit 0 of the flags byte. It may stay set as long as the channel has a decode
    // tone.
    EXPECT_EQ(ChannelOption(image, 0, 13), 1);
    SetChannelToneText(image, 0, Side::receive, "");
    NormalizeSpecialTone(image, 0);
    EXPECT_EQ(ChannelOption(image, 0, 13), 0);
}

TEST(NormalizeSpecialTone, LeavesAnEmptyChannelAlone) {
    Image image = NewImage();
    // Bit 0 is set here without a decode tone, but the channel is empty, so its flags must stay
    // untouched.
    image[ChannelRecordOffset(8) + 15] = 0xFF;
    NormalizeSpecialTone(image, 8);
    EXPECT_EQ(image[ChannelRecordOffset(8) + 15], 0xFF);
}

TEST(LoadFactoryChannels, WritesTheSixFactoryChannelsOverAClearedList) {
    Image image = NewImage();
    // All 128 channels are filled first, so any channel or name that the load forgets to clear is
    // noticed.
    for (int n = 0; n < kChannelCount; ++n) {
        SetChannelRxFrequencyText(image, n, "145");
        SetChannelNameText(image, n, "x");
    }
    image[0x1A00] = 7;  // a setting
    LoadFactoryChannels(image);
    struct Row {
        const char* frequency;
        int power;
        const char* tone;
        ByteList packed;
    };
    const Row rows[] = {
        {"136.10000", 0, "", {0x00, 0x00, 0x61, 0x13}},      {"173.95000", 0, "", {0x00, 0x50, 0x39, 0x17}},
        {"400.02500", 0, "", {0x00, 0x25, 0x00, 0x40}},      {"479.95000", 2, "", {0x00, 0x50, 0x99, 0x47}},
        {"436.50000", 2, "250.3", {0x00, 0x00, 0x65, 0x43}}, {"155.50000", 2, "D754I", {0x00, 0x00, 0x55, 0x15}},
    };
    for (int n = 0; n < 6; ++n) {
        const Row& row = rows[n];
        EXPECT_EQ(BytesOf(image, ChannelRecordOffset(n), 4), row.packed);
        EXPECT_EQ(BytesOf(image, ChannelRecordOffset(n) + 4, 4), row.packed);
        EXPECT_EQ(FormatChannelFrequency(image, n, Side::receive), row.frequency);
        EXPECT_EQ(ChannelOption(image, n, 7), row.power);
        EXPECT_EQ(FormatChannelTone(image, n, Side::receive), row.tone);
        EXPECT_EQ(FormatChannelTone(image, n, Side::transmit), row.tone);
        EXPECT_EQ(FormatChannelName(image, n), "");
        // Power is kept in byte 14, so the flags byte still has the value that clearing gives it.
        EXPECT_EQ(image[ChannelRecordOffset(n) + 15], 0x04);
    }
    // The tone 250.3 is stored as 2503, or 0x09C7, low byte first, once for each side.
    EXPECT_EQ(BytesOf(image, ChannelRecordOffset(4) + 8, 4), (ByteList{0xC7, 0x09, 0xC7, 0x09}));
    EXPECT_EQ(BytesOf(image, ChannelRecordOffset(5) + 8, 4), (ByteList{0xD2, 0x00, 0xD2, 0x00}));
    for (int n = 6; n < kChannelCount; ++n) EXPECT_FALSE(IsChannelInUse(image, n)) << n;
    EXPECT_EQ(image[0x1A00], 7);
}

}  // namespace
