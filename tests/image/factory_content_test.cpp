/*
 * Checks the image a new document starts from, area by area, and that ResetImage produces the same
 * bytes over any earlier contents.
 */
#include "image/factory_content.h"

#include "image/channel_records.h"
#include "tests/image/image_fixtures.h"

#include <gtest/gtest.h>

namespace {

using ByteList = std::vector<std::uint8_t>;

TEST(NewImage, HasEveryChannelEmpty) {
    const Image image = NewImage();
    for (int n = 0; n < kChannelCount; ++n) {
        EXPECT_EQ(BytesOf(image, ChannelRecordOffset(n), 16),
                  (ByteList{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0x04}));
        ByteList nameSlot(10, 0xFF);
        // An empty name is ten bytes of 0xFF, and the resize appends six zeros to fill the 16-byte
        // slot.
        nameSlot.resize(16, 0x00);
        EXPECT_EQ(BytesOf(image, ChannelNameOffset(n), 16), nameSlot);
    }
}

TEST(NewImage, HasTheFixedReadOnlyAreaAndZeroElsewhere) {
    const Image image = NewImage();
    EXPECT_EQ(BytesOf(image, 0x0800, 0x400), ByteList(0x400, 0));
    EXPECT_EQ(BytesOf(image, 0x1400, 0x600), ByteList(0x600, 0));  // past the 128th name slot
    EXPECT_EQ(BytesOf(image, 0x1A80, 0x80), ByteList(0x80, 0));
    EXPECT_EQ(BytesOf(image, 0x1C00, 0x2C0), ByteList(0x2C0, 0));
    // 272 is 0x110, so this run ends at 0x1FCF, right before the fixed bytes at 0x1FD0.
    EXPECT_EQ(BytesOf(image, 0x1EC0, 272), ByteList(272, 0x7F));
    EXPECT_EQ(BytesOf(image, 0x1FD0, 15),
              (ByteList{0x01, 0x60, 0x13, 0x40, 0x17, 0x01, 0x00, 0x40, 0x00, 0x52, 0x00, 0x00, 0x20, 0x00, 0x26}));
    EXPECT_EQ(BytesOf(image, 0x1FDF, 0x21), ByteList(0x21, 0));
}

TEST(NewImage, IsTheSameWhateverTheImageHeldBefore) {
    // Starting from random bytes exposes a byte that ResetImage fails to set.
    Image image = RandomImage(1);
    ResetImage(image);
    EXPECT_EQ(image, NewImage());
}

}  // namespace
