// The check before a write, and the naming of an image's fields when what a
// radio holds is compared with what was written.

#include "image/image_check.h"
#include "core/app_config.h"
#include "image/channel_records.h"
#include "image/dtmf_block.h"
#include "image/factory_content.h"
#include "image/image_fields.h"
#include "image/record_tables.h"
#include "image/settings_block.h"
#include "image/torvia_doc.h"
#include "image/value_codecs.h"
#include "image_fixtures.h"
#include "tests/image/image_fixtures.h"
#include "tests/support/document_bytes.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace {

// Runs OnNewDocument on construction, so that a loop can declare one per case and no case inherits
// the values another has spoiled.
struct NewDocument : CTorviaDoc {
    NewDocument() { OnNewDocument(); }
};

TEST(ImageCheckTest, ImagesTheProgramMakesPass) {
    NewDocument doc;
    EXPECT_TRUE(FindImplausibleValues(doc).empty()) << "a new image";
    // The values cover both bands, a DCS tone and a CTCSS tone, so the check has to accept each of
    // these forms.
    doc.Edit({"IDS_STEP_PASTE"}, [&](Image& image) {
        LoadFactoryChannels(image);
        SetChannelRxFrequencyText(image, 9, "439.125");
        SetChannelTxFrequencyText(image, 9, "431.525");
        SetChannelToneText(image, 9, Side::receive, "D023I");
        SetChannelToneText(image, 9, Side::transmit, "254.1");
        ApplySettingsDefaults(image);
    });
    EXPECT_TRUE(FindImplausibleValues(doc).empty()) << "edited";
    // An empty channel's bytes mean nothing.
    OpenWith(doc, [&](Image& image) { Put(image, ChannelRecordOffset(20) + 4, {0xAB, 0xCD, 0xEF, 0x12, 0x70, 0x9C}); });
    // The junk starts four bytes into the record, behind the RX frequency, and fills the TX
    // frequency and the RX tone. The tone bytes 70 9C are refused in channel 3 in the next test,
    // so it is the empty channel that makes them pass here.
    EXPECT_TRUE(FindImplausibleValues(doc).empty()) << "junk in an empty channel";
}

// Indexes in the cases count from 0 and messages from 1, so record 4 is reported as channel 5. A
// list of n entries takes the values 0 to n - 1, which is why a band power of 3 already lies
// beyond a list of 3.
TEST(ImageCheckTest, NamesEachImplausibleValueByChannelOrSettingAndField) {
    struct Case {
        const char* what;
        std::function<void(Image&)> spoil;
        const char* problem;
    };
    const Case cases[] = {
        {"RX bytes that are no digits",
         [](Image& i) {
             // Frequencies are stored as packed digits with the lowest byte first. Read backwards
             // the bytes are 47 E0 50 89, and with the point after the third digit they give
             // 47e.05089 as in the message.
             Put(i, ChannelRecordOffset(4), {0x89, 0x50, 0xE0, 0x47});
         },
         "Channel 5 RX frequency: 47e.05089 is no frequency"},
        {"RX outside both bands", [](Image& i) { ParseFrequency("200.000", BytesAt<4>(i, ChannelRecordOffset(0))); },
         "Channel 1 RX frequency: 200.00000 MHz lies outside both bands"},
        {"TX outside both bands", [](Image& i) { SetChannelTxFrequencyText(i, 1, "600.000"); },
         "Channel 2 TX frequency: 600.00000 MHz lies outside both bands"},
        {"a tone that is no tone",
         [](Image& i) {
             // The RX tone takes bytes 8 and 9 of the record and the TX tone bytes 10 and 11. The
             // message prints them in stored order.
             Put(i, ChannelRecordOffset(2) + 8, {0x70, 0x9C});
         },
         "Channel 3 RX tone: the code 70 9C is no tone"},
        {"a DCS number past the table",
         [](Image& i) {
             Put(i, ChannelRecordOffset(2) + 10, {0xD5, 0x00});
         },
         "Channel 3 TX tone: the code D5 00 is no tone"},
        {"a setting beyond its list", [](Image& i) { i[0x1A00] = 12; }, "squelch level: 12 lies beyond its list of 10"},
        {"a band setting beyond its list", [](Image& i) { i[0x1A60 + 16] = 3; },
         "Band B TX power: 3 lies beyond its list of 3"},
        {"a channel's power beyond its list", [](Image& i) { i[ChannelRecordOffset(0) + 14] = 5; },
         "Channel 1 TX power: 5 lies beyond its list of 3"},
        {"a control character in a name",
         [](Image& i) {
             Put(i, ChannelNameOffset(6), {'A', 0x1B, 'B', 0});
         },
         "Channel 7 name: the name holds control characters"},
    };
    for (const Case& c : cases) {
        NewDocument doc;
        OpenWith(doc, [&](Image& image) {
            // The factory channels come first because the check passes over empty channels, and a
            // spoiled value in one would go unreported.
            LoadFactoryChannels(image);
            c.spoil(image);
        });
        const std::vector<std::string> problems = FindImplausibleValues(doc);
        // Exactly one problem is demanded, so a spoiled value must not raise a second message for
        // a neighbouring field. The assertion also guards the index that follows.
        ASSERT_EQ(problems.size(), 1u) << c.what;
        EXPECT_EQ(problems[0], c.problem) << c.what;
    }
}

// A user's language file whose every list is longer than the radio's:
// what the check refuses stays what the radio takes.
class ImageCheckListsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string text = "[String]\n";
        for (const RecordTable& table : RecordTables()) {
            for (const ImageField& field : table.fields) {
                const SettingField* setting = field.setting;
                // Lists of other kinds get no section here; the file holds just what a
                // languageList field looks up.
                if (!setting || setting->choices.kind != ChoiceKind::languageList) continue;
                text += std::string("[") + setting->choices.section + "]\n";
                // Writes as many entries as the field's bits can tell apart, so a check that took
                // its limit from the language file would find nothing beyond the list.
                for (int entry = 0; entry < ChoiceCapacity(*setting); ++entry) {
                    text += std::to_string(entry) + "=entry\n";
                }
            }
        }
        const std::filesystem::path file = folder.path / "lists.lng";
        // The stream is a temporary that is destroyed at the end of this statement, which flushes
        // and closes the file before Open reads it.
        std::ofstream(file) << text;
        ASSERT_TRUE(AppConfig::langFile.Open(file.string()));
    }
    // langFile is shared by the whole program, so an open one would carry these made-up lists into
    // later tests.
    void TearDown() override { AppConfig::langFile.Close(); }

    // Being a member, the folder lasts through the test body and TearDown, so the language file is
    // closed before the folder object is destroyed.
    testsupport::TempDir folder;
};

TEST_F(ImageCheckListsTest, EveryListFieldIsCheckedAgainstTheRadiosListNotTheLanguages) {
    int checked = 0;
    for (const RecordTable& table : RecordTables()) {
        for (const ImageField& field : table.fields) {
            const SettingField* setting = field.setting;
            if (!setting) continue;
            const std::optional<int> length = ListLength(*setting);
            // The test stores the list's length as the first value past its end, so that value
            // must fit the field's bits. A list of 4 in two bits holds 0 to 3 and has no room for
            // a 4, so it is skipped; in three bits the 4 fits.
            if (!length || *length > ChoiceCapacity(*setting) - 1) continue;
            SCOPED_TRACE(FieldName(table, 0, field));
            NewDocument doc;
            OpenWith(doc, [&](Image& image) { LoadFactoryChannels(image); });
            // Shows that the image passes before the write, so the one problem found afterwards
            // must come from the value written.
            ASSERT_TRUE(FindImplausibleValues(doc).empty());
            OpenWith(doc, [&](Image& image) { Write(image, table.recordBase(0), *setting, *length); });
            const std::vector<std::string> problems = FindImplausibleValues(doc);
            ASSERT_EQ(problems.size(), 1u);
            // Looks for the end of the message alone, since the field's name and the stored value
            // before it change from field to field.
            EXPECT_NE(problems[0].find(" lies beyond its list of " + std::to_string(*length)), std::string::npos)
                << problems[0];
            ++checked;
        }
    }
    // Every list field whose list leaves room in its bits; a field added to
    // a table is checked here without another word.
    EXPECT_GE(checked, 24);
    EXPECT_EQ(ListLength(SettingsBlock::batterySave), 4) << "six entries in the language file change nothing";
}

// The digit time is judged in milliseconds and not by its list: 193 stands for 80 + 1930 = 2010
// ms. The byte could hold up to 2630 ms, so the limit of 2000 ms is the check's own.
TEST(ImageCheckTest, FlagsDtmfDigitsAndSettingsBeyondTheirRange) {
    struct Case {
        const char* what;
        std::function<void(Image&)> spoil;
        const char* problem;
    };
    const Case cases[] = {
        {"a code byte that is no digit", [](Image& i) { i[DtmfCodeOffset(2) + 1] = 0x1F; },
         "DTMF code 3: the bytes 02 1F FF FF FF are no DTMF digits"},
        {"a group call beyond its list", [](Image& i) { i[DtmfBlock::groupCallCode.offset] = 16; },
         "DTMF group call code: 16 lies beyond its list of 16"},
        {"a digit time beyond 2000 ms", [](Image& i) { i[DtmfBlock::digitDuration.offset] = 193; },
         "DTMF digit duration: 2010 ms lies beyond 2000 ms"},
    };
    for (const Case& c : cases) {
        NewDocument doc;
        OpenWith(doc, [&](Image& image) {
            // Stores 02 FF FF FF FF, so the spoiled second byte follows a valid digit and the
            // message shows 02 1F FF FF FF.
            SetDtmfCodeText(image, 2, "2");
            c.spoil(image);
        });
        const std::vector<std::string> problems = FindImplausibleValues(doc);
        ASSERT_EQ(problems.size(), 1u) << c.what;
        EXPECT_EQ(problems[0], c.problem) << c.what;
    }
}

// Declared names read as people say them in every message that names a field.
TEST(ImageComparisonTest, DeclaredNamesAreSpokenAsWords) {
    // Words split at capitals and turn lower case, except for abbreviations such as PTT, ID, FM,
    // RX and TX and a single letter at the end. Names already written as words must come back
    // unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"squelchLevel", "squelch level"},
        {"channelDisplayA", "channel display A"},
        {"pttIdMode", "PTT ID mode"},
        {"fmRadioDisabled", "FM radio disabled"},
        {"txPower/bandwidth", "TX power/bandwidth"},
        {"backlight", "backlight"},
        {"RX frequency", "RX frequency"},
        {"PTT-ID", "PTT-ID"},
    };
    for (const auto& [declared, spoken] : cases) EXPECT_EQ(SpokenName(declared), spoken) << declared;
}

TEST(ImageComparisonTest, NamesEachDifferingFieldOnceWithBothValues) {
    // Built in a lambda that is called at once, so the image can be const and every case changes a
    // copy of the same starting point.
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
        {"a setting", [](Image& i) { i[0x1A00] = 5; }, "squelch level: wrote 3, the radio holds 5"},
        {"a DTMF code", [](Image& i) { SetDtmfCodeText(i, 2, "123"); },
         "DTMF code 3: wrote \"\", the radio holds \"123\""},
        {"a byte no field names", [](Image& i) { i[0x0800] ^= 1; }, "Byte 0x0800: wrote 0x00, the radio holds 0x01"},
        {"one flag of a byte of six", [](Image& i) { i[ChannelRecordOffset(10) + 15] ^= 0x40; },
         "Channel 11 bandwidth: wrote 0, the radio holds 1"},
        {"a bit of that byte no field owns", [](Image& i) { i[ChannelRecordOffset(10) + 15] ^= 0x80; },
         "Byte 0x00AF: wrote 0x00, the radio holds 0x80"},
    };
    // Bits that a field owns are reported under its name, and the rest fall back to the byte's
    // address. In channel 11's last byte, 0x40 is the bandwidth, while 0x80 belongs to no field
    // and is named by its address, 10 * 16 + 15 = 0x00AF.
    for (const Case& c : cases) {
        Image holds = wrote;
        c.change(holds);
        const ImageComparison comparison = CompareImages(wrote, holds, kReadOnlyAreaBase);
        ASSERT_EQ(comparison.count, 1u) << c.what;
        EXPECT_EQ(DifferenceText(comparison.first[0]), c.text) << c.what;
    }
}

// Every declared field on its own: changing only it gives one difference
// named for it, and taking the other side's value takes only its bits.
TEST(ImageComparisonTest, EachFieldDiffersAndIsTakenOnItsOwn) {
    const Image base = [] {
        Image image = NewImage();
        LoadFactoryChannels(image);
        return image;
    }();
    int fields = 0;
    for (const RecordTable& table : RecordTables()) {
        const int n = table.records - 1;  // the last record: its offsets are the furthest from the first
        for (const ImageField& field : table.fields) {
            const std::size_t at = table.recordBase(n) + field.offset;
            // Fields longer than one byte own their bytes whole. A one-byte field may share its
            // byte with others, so its mask comes from its setting or DTMF declaration, and
            // without either it owns the whole byte.
            const std::uint8_t mask = field.size != 1 ? 0xFF
                                      : field.setting ? field.setting->field.mask
                                      : field.dtmf    ? field.dtmf->field.mask
                                                      : 0xFF;
            Image changed = base;
            // Adding 1 to the complement leaves just the lowest set bit in common with the mask:
            // 0x0C gives 0x04. Flipping a single owned bit is enough for a difference and touches
            // no neighbour.
            changed[at] ^= static_cast<std::uint8_t>(mask & (~mask + 1));  // the field's lowest bit
            const std::vector<ImageDifference> differences = DifferencesByArea(base, changed);
            ASSERT_EQ(differences.size(), 1u) << FieldName(table, n, field);
            EXPECT_EQ(differences[0].field.name, FieldName(table, n, field));
            Image taken = base;
            taken[at] ^= static_cast<std::uint8_t>(~mask);  // its neighbours' bits differ and stay
            const Image before = taken;
            CopyField(differences[0].field, changed, taken);
            for (std::size_t i = 0; i < kImageSize; ++i) {
                // In the changed byte, the masked bits come from the other image and the rest
                // stay. With a mask of 0x0C, bits 2 and 3 are taken and the other six keep their
                // flipped values. Elsewhere nothing may move, so the loop covers the whole image.
                const std::uint8_t expected =
                    i == at ? static_cast<std::uint8_t>((before[i] & ~mask) | (changed[i] & mask)) : before[i];
                ASSERT_EQ(taken[i], expected) << FieldName(table, n, field) << " byte " << i;
            }
            ++fields;
        }
    }
    // Without a lower bound on the count, empty tables would let the test pass with nothing
    // compared.
    EXPECT_GT(fields, 40);
}

TEST(ImageComparisonTest, ChannelsAreComparedChannelByChannel) {
    const Image a = NewImage();
    Image b = a;
    // Changed in descending order to show that the result is sorted by channel. Frequencies and
    // names lie in separate areas, so plain address order would list both frequencies before the
    // first name.
    for (const int n : {4, 2}) {
        b[ChannelRecordOffset(n)] ^= 0x01;
        b[ChannelNameOffset(n)] ^= 0x01;
    }
    std::vector<std::pair<int, std::string>> order;
    for (const ImageDifference& difference : DifferencesByArea(a, b))
        order.emplace_back(difference.field.record, difference.field.id);
    const std::vector<std::pair<int, std::string>> expected{
        {3, "rxFrequency"}, {3, "name"}, {5, "rxFrequency"}, {5, "name"}};
    EXPECT_EQ(order, expected);
}

TEST(ImageComparisonTest, ListsTheFirstFewAndCountsTheRestOnlyBelowTheEnd) {
    const Image wrote = NewImage();
    Image holds = wrote;
    for (int n = 0; n < 10; ++n) holds[ChannelRecordOffset(n)] ^= 0x01;
    holds[kReadOnlyAreaBase] ^= 0xFF;  // never written, never compared
    // The end is exclusive: the byte at kReadOnlyAreaBase differs too, yet the count stays at 10.
    // The last argument caps the listed differences and not the count, so channels 1 to 3 are
    // named and the other seven are just counted.
    const ImageComparison comparison = CompareImages(wrote, holds, kReadOnlyAreaBase, 3);
    EXPECT_EQ(comparison.count, 10u);
    ASSERT_EQ(comparison.first.size(), 3u);
    EXPECT_EQ(comparison.first[2].field.name, "Channel 3 RX frequency");
}

}  // namespace
