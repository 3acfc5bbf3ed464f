// The check before a write, and the naming of an image's fields when what a
// radio holds is compared with what was written.

#include "image/image_check.h"
#include "image/channel_records.h"
#include "image/dtmf_block.h"
#include "image/image_fields.h"
#include "image/settings_block.h"
#include "image/torvia_doc.h"
#include "image/value_codecs.h"
#include "image_fixtures.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

CTorviaDoc NewDocument() {
    CTorviaDoc doc;
    doc.OnNewDocument();
    return doc;
}

TEST(ImageCheckTest, ImagesTheProgramMakesPass) {
    CTorviaDoc doc = NewDocument();
    EXPECT_TRUE(FindImplausibleValues(doc).empty()) << "a new image";
    LoadFactoryChannels(doc.image);
    SetChannelRxFrequencyText(doc.image, 9, "439.125");
    SetChannelTxFrequencyText(doc.image, 9, "431.525");
    SetChannelToneText(doc.image, 9, Side::receive, "D023I");
    SetChannelToneText(doc.image, 9, Side::transmit, "254.1");
    ApplySettingsDefaults(doc.image);
    EXPECT_TRUE(FindImplausibleValues(doc).empty()) << "edited";
    // An empty channel's bytes mean nothing.
    Put(doc.image, ChannelRecordOffset(20) + 4, {0xAB, 0xCD, 0xEF, 0x12, 0x70, 0x9C});
    EXPECT_TRUE(FindImplausibleValues(doc).empty()) << "junk in an empty channel";
}

TEST(ImageCheckTest, NamesEachImplausibleValueByChannelOrSettingAndField) {
    struct Case {
        const char* what;
        std::function<void(Image&)> spoil;
        const char* problem;
    };
    const Case cases[] = {
        {"RX bytes that are no digits",
         [](Image& i) {
             Put(i, ChannelRecordOffset(4), {0x89, 0x50, 0xE0, 0x47});
         },
         "Channel 5 RX frequency: 47e.05089 is no frequency"},
        {"RX outside both bands", [](Image& i) { ParseFrequency("200.000", BytesAt<4>(i, ChannelRecordOffset(0))); },
         "Channel 1 RX frequency: 200.00000 MHz lies outside both bands"},
        {"TX outside both bands", [](Image& i) { SetChannelTxFrequencyText(i, 1, "600.000"); },
         "Channel 2 TX frequency: 600.00000 MHz lies outside both bands"},
        {"a tone that is no tone",
         [](Image& i) {
             Put(i, ChannelRecordOffset(2) + 8, {0x70, 0x9C});
         },
         "Channel 3 RX tone: the code 70 9C is no tone"},
        {"a DCS number past the table",
         [](Image& i) {
             Put(i, ChannelRecordOffset(2) + 10, {0xD5, 0x00});
         },
         "Channel 3 TX tone: the code D5 00 is no tone"},
        {"a setting beyond its list", [](Image& i) { i[0x1A00] = 12; }, "squelchLevel: 12 lies beyond its list of 10"},
        {"a band setting beyond its list", [](Image& i) { i[0x1A60 + 16] = 3; },
         "Band B txPower: 3 lies beyond its list of 3"},
    };
    for (const Case& c : cases) {
        CTorviaDoc doc = NewDocument();
        LoadFactoryChannels(doc.image);
        c.spoil(doc.image);
        const std::vector<std::string> problems = FindImplausibleValues(doc);
        ASSERT_EQ(problems.size(), 1u) << c.what;
        EXPECT_EQ(problems[0], c.problem) << c.what;
    }
}

TEST(ImageComparisonTest, NamesEachDifferingFieldOnceWithBothValues) {
    const Image wrote = [] {
        Image image = NewImage();
        LoadFactoryChannels(image);
        SetChannelRxFrequencyText(image, 4, "145.650");
        return image;
    }();
    EXPECT_EQ(CompareImages(wrote, wrote, kReadOnlyAreaBase).count, 0u);

    struct Case {
        const char* what;
        std::function<void(Image&)> change;
        const char* text;
    };
    const Case cases[] = {
        {"a frequency", [](Image& i) { ParseFrequency("145.600", BytesAt<4>(i, ChannelRecordOffset(4))); },
         "Channel 5 RX frequency: wrote 145.65000, the radio holds 145.60000"},
        {"a name", [](Image& i) { SetChannelNameText(i, 0, "HOME"); },
         "Channel 1 name: wrote \"\", the radio holds \"HOME\""},
        {"a setting", [](Image& i) { i[0x1A00] = 5; }, "squelchLevel: wrote 0x03, the radio holds 0x05"},
        {"a DTMF code", [](Image& i) { SetDtmfCodeText(i, 2, "123"); },
         "DTMF code 3: wrote \"\", the radio holds \"123\""},
        {"a byte no field names", [](Image& i) { i[0x0800] ^= 1; }, "Byte 0x0800: wrote 0x00, the radio holds 0x01"},
    };
    for (const Case& c : cases) {
        Image holds = wrote;
        c.change(holds);
        const ImageComparison comparison = CompareImages(wrote, holds, kReadOnlyAreaBase);
        ASSERT_EQ(comparison.count, 1u) << c.what;
        EXPECT_EQ(DifferenceText(comparison.first[0]), c.text) << c.what;
    }
}

TEST(ImageComparisonTest, ListsTheFirstFewAndCountsTheRestOnlyBelowTheEnd) {
    const Image wrote = NewImage();
    Image holds = wrote;
    for (int n = 0; n < 10; ++n) holds[ChannelRecordOffset(n)] ^= 0x01;
    holds[kReadOnlyAreaBase] ^= 0xFF;  // never written, never compared
    const ImageComparison comparison = CompareImages(wrote, holds, kReadOnlyAreaBase, 3);
    EXPECT_EQ(comparison.count, 10u);
    ASSERT_EQ(comparison.first.size(), 3u);
    EXPECT_EQ(comparison.first[2].field.name, "Channel 3 RX frequency");
}

}  // namespace
