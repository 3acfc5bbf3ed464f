/*
 * Checks how DTMF codes, the local ID and their options are stored in the image. Codes sit in
 * fifteen slots 16 bytes apart, from 0x1B00 for slot 0 to 0x1BE0 for slot 14, with five bytes of
 * digits in each; the ID and the options follow from 0x1BF0 to 0x1BF8. Tests compare raw bytes as
 * well as formatted text, so that a setter which spills into a neighbour is noticed.
 */
#include "image/dtmf_block.h"

#include "tests/image/image_fixtures.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>

namespace {

using ByteList = std::vector<std::uint8_t>;

TEST(ApplyDtmfDefaults, GivesTheDefaultCodesIdAndOptions) {
    // Random contents make untouched bytes recognisable: over a blank image, a default that wrote
    // too much could go unseen.
    Image image = RandomImage(21);
    const Image before = image;
    ApplyDtmfDefaults(image);
    EXPECT_EQ(FormatDtmfCodeAt(image, 0), "20202");
    for (int slot = 1; slot < 14; ++slot) {
        EXPECT_EQ(FormatDtmfCodeAt(image, slot), "") << slot;
        EXPECT_EQ(BytesOf(image, DtmfCodeOffset(slot), 5), ByteList(5, 0xFF));
    }
    EXPECT_EQ(FormatDtmfCodeAt(image, 14), "30303");
    EXPECT_EQ(FormatLocalId(image), "80808");
    EXPECT_EQ(Read(image, DtmfBlock::sendOnPttPress), 0);
    EXPECT_EQ(Read(image, DtmfBlock::sendOnPttRelease), 1);
    // The two PTT flags are the low two bits of this byte, so the mask 0xFC compares the six bits
    // the defaults must leave as they were.
    EXPECT_EQ(image[0x1BF6] & 0xFC, before[0x1BF6] & 0xFC);
    EXPECT_EQ(DtmfTimeToMs(Read(image, DtmfBlock::digitDuration)), 80);
    EXPECT_EQ(DtmfTimeToMs(Read(image, DtmfBlock::digitInterval)), 80);
    EXPECT_EQ(Read(image, DtmfBlock::groupCallCode), 14);
    for (int slot = 0; slot < 15; ++slot) {
        // The eleven bytes after the digits of a slot are no part of the code and must survive.
        EXPECT_EQ(BytesOf(image, DtmfCodeOffset(slot) + 5, 11), BytesOf(before, DtmfCodeOffset(slot) + 5, 11));
    }
    EXPECT_EQ(BytesOf(image, 0x1BF9, 7), BytesOf(before, 0x1BF9, 7));
}

TEST(SetDtmfCodeText, StoresAtMostFiveSymbolsUpToTheFirstOtherCharacter) {
    struct Case {
        const char* text;
        ByteList bytes;
        const char* shown;
    };
    const Case cases[] = {
        {"12345678", {1, 2, 3, 4, 5}, "12345"},
        {"1a2", {1, 0xFF, 0xFF, 0xFF, 0xFF}, "1"},
        {"", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, ""},
        {"*#D", {14, 15, 13, 0xFF, 0xFF}, "*#D"},
    };
    // Text ends at the first character that is no symbol, so the lower-case a in "1a2" leaves just
    // the 1. Unused bytes are filled with 0xFF.
    for (const Case& c : cases) {
        Image image = NewImage();
        SetDtmfCodeText(image, 7, c.text);
        EXPECT_EQ(BytesOf(image, 0x1B70, 5), c.bytes) << c.text;
        EXPECT_EQ(FormatDtmfCodeAt(image, 7), c.shown) << c.text;
    }
    Image image = NewImage();
    SetLocalIdText(image, "999");
    // The ID takes five bytes; the sixth lies past it and has to read 14.
    EXPECT_EQ(BytesOf(image, 0x1BF0, 6), (ByteList{9, 9, 9, 0xFF, 0xFF, 14}));
}

TEST(DtmfCodeSlots, ReadTheirStoredDigits) {
    Image image = NewImage();
    // Reading stops at the first byte above 15. Here 0xFF hides the valid 01 02 behind it, and
    // below a leading 0x10 makes the whole code empty.
    Put(image, 0x1B30, {0x00, 0x00, 0xFF, 0x01, 0x02});
    EXPECT_EQ(FormatDtmfCodeAt(image, 3), "00");
    Put(image, 0x1B30, {0x10, 0x00, 0x00, 0x01, 0x02});
    EXPECT_EQ(FormatDtmfCodeAt(image, 3), "");
    EXPECT_THROW(FormatDtmfCodeAt(image, 15), std::out_of_range);
}

TEST(DtmfOptions, PttBitsLeaveTheirNeighboursAlone) {
    Image image = NewImage();
    image[0x1BF6] = 0xF0;
    EXPECT_TRUE(StoreChoice(image, DtmfBlock::sendOnPttPress, 1));
    EXPECT_TRUE(StoreChoice(image, DtmfBlock::sendOnPttRelease, 1));
    EXPECT_EQ(image[0x1BF6], 0xF3);
    // Press is bit 0 and release is bit 1, so clearing press turns 0xF3 into 0xF2.
    EXPECT_TRUE(StoreChoice(image, DtmfBlock::sendOnPttPress, 0));
    EXPECT_EQ(image[0x1BF6], 0xF2);
}

TEST(DtmfTimes, ConvertBetweenMillisecondsAndStoredValues) {
    struct Case {
        int stored;
        int ms;
    };
    // A stored step is 10 ms on top of 80 ms: 192 gives 80 + 1920 = 2000, and a full byte of 255
    // gives 2630.
    for (const Case c : {Case{0, 80}, Case{1, 90}, Case{192, 2000}, Case{255, 2630}}) {
        EXPECT_EQ(DtmfTimeToMs(c.stored), c.ms);
        EXPECT_EQ(MsToDtmfTime(c.ms), c.stored);
    }
    Image image = NewImage();
    EXPECT_TRUE(SetDtmfTimeMs(image, DtmfBlock::digitInterval, 2000));
    EXPECT_EQ(image[0x1BF8], 192);
    // 70 ms would need a negative step and 2640 ms would need 256, which no byte holds. Both are
    // refused and the earlier 192 stays.
    EXPECT_FALSE(SetDtmfTimeMs(image, DtmfBlock::digitInterval, 70));
    EXPECT_FALSE(SetDtmfTimeMs(image, DtmfBlock::digitInterval, 2640));
    EXPECT_EQ(image[0x1BF8], 192);
}

TEST(DtmfSettings, EachOwnsItsBitsOfTheIdSlotAndNoOtherSettings) {
    // Which setting owns each bit of 0x1BF0-0x1BF8.
    std::array<std::uint8_t, 9> owned{};
    for (const DtmfSetting& setting : kDtmfSettings) {
        const std::size_t bytes = setting.kind == DtmfKind::digits ? DtmfBlock::kCodeLength : 1;
        for (std::size_t i = 0; i < bytes; ++i) {
            // The subtraction is unsigned, so an offset below 0x1BF0 wraps to a huge index and
            // fails the range check before it can touch the array.
            const std::size_t at = setting.field.offset + i - 0x1BF0;
            ASSERT_LT(at, owned.size()) << setting.name;
            EXPECT_EQ(owned[at] & setting.field.mask, 0) << setting.name << " shares bits at " << at;
            owned[at] |= setting.field.mask;
        }
        // Comparing addresses demands the very table entry, not an equal copy.
        EXPECT_EQ(&DtmfSettingOf(setting.field), &setting) << setting.name;
    }
    EXPECT_THROW(DtmfSettingOf(Field{0x1BF9, 0xFF}), std::out_of_range);
}

}  // namespace
