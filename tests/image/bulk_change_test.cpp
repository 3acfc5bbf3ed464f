/*
 * Checks ChangeChannels, which applies one BulkChange to a set of channels and reports how many it
 * changed and which ones kept a frequency because the new one was outside the bands. Each case
 * fills in the fields it is about, runs on a fresh image and then looks at both the outcome and
 * the stored channels.
 */
#include "image/bulk_change.h"

#include "image/channel_records.h"
#include "tests/image/image_fixtures.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Channels 1-3 in use (145.5, 438.5, 146.0), channel 4 empty.
Image ThreeChannels() {
    // Channel numbers in the code count from 0, so the empty channel 4 is index 3. Storing an RX
    // frequency puts a channel in use and gives it the same TX frequency.
    Image image = NewImage();
    SetChannelRxFrequencyText(image, 0, "145.5");
    SetChannelRxFrequencyText(image, 1, "438.5");
    SetChannelRxFrequencyText(image, 2, "146.0");
    return image;
}

TEST(BulkChange, EachFieldIsStoredChannelByChannelByTheTypingRules) {
    // The empty channel is selected too, to show that it is skipped and not counted.
    const ChannelSet selected = {0, 1, 2, 3};
    struct Case {
        const char* what;
        std::function<void(BulkChange&)> set;  // the fields checked
        // The number of channels that end up different: a value they have already, or one refused
        // everywhere, gives 0.
        int changed;
        ChannelSet outside;  // the channels that kept a frequency
        std::function<void(const Image&)> check;
    };
    const Case cases[] = {
        {"the same offset below each RX", [](BulkChange& c) { c.txFrequency = "-0.6"; }, 3, {},
         [](const Image& i) {
             // A sign makes the text an offset from the channel's own RX: 145.5 - 0.6 is 144.9 and
             // 438.5 - 0.6 is 437.9. Without a sign it is the frequency itself.
             EXPECT_EQ(FormatChannelFrequency(i, 0, Side::transmit), "144.90000");
             EXPECT_EQ(FormatChannelFrequency(i, 1, Side::transmit), "437.90000");
         }},
        {"one TX frequency", [](BulkChange& c) { c.txFrequency = "145.0"; }, 3, {},
         [](const Image& i) { EXPECT_EQ(FormatChannelFrequency(i, 2, Side::transmit), "145.00000"); }},
        {"an RX outside both bands is stored nowhere", [](BulkChange& c) { c.rxFrequency = "600"; }, 0, {0, 1, 2},
         [](const Image& i) { EXPECT_EQ(FormatChannelFrequency(i, 0, Side::receive), "145.50000"); }},
        {"an offset into the gap between the bands is stored nowhere it lands there",
         [](BulkChange& c) {
             // 145.5 + 40 is 185.5 and 146 + 40 is 186, both between the bands, while 438.5 + 40
             // is 478.5. Channels 0 and 2 therefore keep their TX but still count as changed,
             // because their power is set.
             c.txFrequency = "+40";
             c.options[kTxPowerColumn] = 2;
         },
         3, {0, 2},
         [](const Image& i) {
             EXPECT_EQ(FormatChannelFrequency(i, 0, Side::transmit), "145.50000") << "kept";
             EXPECT_EQ(FormatChannelFrequency(i, 1, Side::transmit), "478.50000") << "inside UHF";
             EXPECT_EQ(ChannelOption(i, 0, kTxPowerColumn), 2) << "the other fields are set";
         }},
        {"off makes the channels receive only", [](BulkChange& c) { c.txFrequency = ""; }, 3, {},
         [](const Image& i) { EXPECT_EQ(FormatChannelFrequency(i, 1, Side::transmit), ""); }},
        {"a tone and a list field",
         [](BulkChange& c) {
             c.rxTone = "88.5";
             c.options[kTxPowerColumn] = 2;
         },
         3, {},
         [](const Image& i) {
             EXPECT_EQ(FormatChannelTone(i, 1, Side::receive), "88.5");
             EXPECT_EQ(ChannelOption(i, 2, kTxPowerColumn), 2);
         }},
        {"a value every channel has already", [](BulkChange& c) { c.options[kTxPowerColumn] = 0; }, 0, {},
         [](const Image&) {}},
    };
    for (const Case& c : cases) {
        Image image = ThreeChannels();
        BulkChange change;
        c.set(change);
        const BulkOutcome outcome = ChangeChannels(image, kConstructedBandLimits, selected, change);
        EXPECT_EQ(outcome.changed, c.changed) << c.what;
        EXPECT_EQ(outcome.outsideBands, c.outside) << c.what;
        EXPECT_FALSE(IsChannelInUse(image, 3)) << c.what << ": an empty channel is skipped";
        c.check(image);
    }
}

}  // namespace
