// torvia-cli load: the JSON of dump --json back into a memory image.

#include "image/band_limits.h"
#include "image/band_records.h"
#include "image/channel_entry.h"
#include "image/channel_records.h"
#include "image/dtmf_block.h"
#include "image/setting_field.h"
#include "image/settings_block.h"
#include "image/text_values.h"
#include "image/torvia_doc.h"
#include "tests/image/image_fixtures.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

namespace {

using testsupport::RunProgram;

// The size is passed along with the pointer because an image may hold zero bytes, at which a plain
// C string would end.
std::string ImageBytes(const Image& image) {
    return std::string(reinterpret_cast<const char*>(image.data()), image.size());
}

// Where two images differ first: "" when they are the same.
std::string FirstDifference(const std::string& a, const std::string& b) {
    // This check and the next guard the scan below, which has no bound of its own: equal strings
    // would send it past the end, and strings of different length might agree up to the end of the
    // shorter one.
    if (a == b) return {};
    if (a.size() != b.size()) return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size());
    std::size_t at = 0;
    while (a[at] == b[at]) ++at;
    char text[64];
    // The mask undoes sign extension where char is signed: a byte FF would otherwise reach printf
    // as -1 and print as 0xFFFFFFFF.
    std::snprintf(text, sizeof text, "byte 0x%04zX: 0x%02X against 0x%02X", at, a[at] & 0xFF, b[at] & 0xFF);
    return text;
}

// Gives the tests one temporary folder for images, JSON and output, and the round trip through
// both commands. Load writes to the path Out() names, so a test that needs the file to be absent
// or to hold known bytes must see to that before it runs the command.
class LoadCommandTest : public ::testing::Test {
protected:
    // dump --json of `image`, then load over `base` (a new radio's image
    // when empty): the bytes written.
    std::string DumpThenLoad(const Image& image, const std::string& base = {}) {
        const auto in = folder.Write("in.data", ImageBytes(image));
        const auto dump = RunProgram("torvia-cli", {"dump", in.string(), "--json"});
        // A non-fatal check, because the fatal ASSERT macros return without a value and so can't
        // stand in a function that returns a string.
        EXPECT_EQ(dump.exitCode, 0) << dump.err;
        const auto json = folder.Write("in.json", dump.out);
        std::vector<std::string> arguments{"load", json.string(), "-o", Out()};
        if (!base.empty()) arguments.insert(arguments.end(), {"--base", base});
        const auto load = RunProgram("torvia-cli", arguments);
        EXPECT_EQ(load.exitCode, 0) << load.err;
        // Load succeeds with status 0 even when it corrects a value and then says so on standard
        // output. Empty output thus shows that the values of the dump were taken as they were.
        EXPECT_EQ(load.out, "") << "nothing was corrected";
        return folder.Read("out.data");
    }
    std::string Out() const { return (folder.path / "out.data").string(); }

    testsupport::TempDir folder;
};

// An image made the way the editors make one: random edits through their
// stores, each through the document's door.
Image EditedImage(unsigned seed) {
    // The seed settles the run of draws, so a failing seed can be repeated and a test can build
    // the same image twice, as the one with the partial JSON does with seed 3. The remainder is
    // used in pick to bring a draw into 0 to count-1.
    std::mt19937 random(seed);
    const auto pick = [&](int count) { return static_cast<int>(random() % static_cast<unsigned>(count)); };
    CTorviaDoc doc;
    doc.OnNewDocument();
    const BandLimits& limits = doc.bandLimits;
    // The order matters: the band edit further down draws from the first eight entries only, which
    // leaves the empty text and "-0.6" to the channels. New entries need the counts passed to pick
    // adjusted too.
    const char* frequencies[] = {"145.5", "146.52", "438.8125", "136", "174", "400", "520", "446.00625", "", "-0.6"};
    const char* tones[] = {"", "88.5", "D023N", "D754I", "67.0", "254.1"};
    const char* names[] = {"", "HIKE", "RPT 2", "ABCDEFGHIJ"};
    for (int edit = 0; edit < 200; ++edit) {
        doc.Edit({"IDS_STEP_TEST"}, [&](Image& image) {
            const int n = pick(kChannelCount);
            const int band = pick(kBandCount);
            switch (pick(9)) {
            case 0:
                StoreChannelFrequency(image, limits, n, pick(2) ? Side::receive : Side::transmit,
                                      frequencies[pick(10)]);
                break;
            case 1: SetChannelToneText(image, n, pick(2) ? Side::receive : Side::transmit, tones[pick(6)]); break;
            case 2: SetChannelNameText(image, n, names[pick(4)]); break;
            case 3: {
                // The size is taken from the table itself, so a field added to it is drawn here
                // without a change.
                const ChannelField& field = *ChannelRecord::kFields[pick(std::size(ChannelRecord::kFields))];
                // Draws 0 to 2 whichever field was picked. A field with higher choices, such as
                // scrambler with its maximum of 3, gets just the lower ones here.
                SetChannelOption(image, n, ChannelOptionColumn(field), pick(3));
                break;
            }
            case 4: {
                const SettingField& setting = *SettingsBlock::kFields[pick(std::size(SettingsBlock::kFields))];
                // pick leaves out its upper bound, so the 1 is added to make the highest choice
                // reachable: a highest value of 9 needs pick(10), which gives 0 to 9.
                StoreSettingChoice(image, 0, setting, pick(ListValueRange(setting).highest + 1));
                break;
            }
            case 5: {
                const SettingField& setting = *VfoRecord::kFields[pick(std::size(VfoRecord::kFields))];
                // The same store as for the settings block, but with the start of the band's
                // record as the base instead of 0.
                StoreSettingChoice(image, VfoRecordOffset(band), setting, pick(ListValueRange(setting).highest + 1));
                break;
            }
            case 6:
                SetVfoFrequencyText(image, limits, band, frequencies[pick(8)]);
                SetVfoToneText(image, band, pick(2) ? Side::receive : Side::transmit, tones[pick(6)]);
                SetVfoOffsetText(image, band, pick(2) ? "5" : "0.6");
                break;
            case 7:
                SetDtmfCodeText(image, pick(DtmfBlock::kCodeCount), pick(2) ? "123*#" : "A");
                // Gives 80 to 270 ms in steps of 10. Load refuses 85, so a time off this grid
                // could not come back from the JSON.
                SetDtmfTimeMs(image, DtmfBlock::digitDuration, 80 + 10 * pick(20));
                break;
            case 8: SetFmFrequency(image, 880 + pick(200)); break;
            }
        });
    }
    return doc.image;
}

// No base is given, so load starts from a new radio's image, as EditedImage does. A byte that an
// edit changed must therefore travel through the JSON, or the comparison names its place.
TEST_F(LoadCommandTest, DumpThenLoadGivesBackEveryImageTheEditorsMake) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        const Image image = EditedImage(seed);
        ASSERT_EQ(FirstDifference(DumpThenLoad(image), ImageBytes(image)), "");
    }
}

// What a radio holds may be what no editor makes: an off-grid frequency,
// a tone code that is none, leftovers in the fields of empty channels, bits
// no field owns. Over that image as the base, nothing of it changes.
TEST_F(LoadCommandTest, DumpThenLoadOverTheRadiosImageKeepsEveryByte) {
    std::mt19937 random(7);
    Image image = EditedImage(99);
    // Steps of 1 to 13 bytes scatter random values over the whole image and leave the bytes
    // between them as edited. Seed 7 is fixed, so the damage is the same in each run.
    for (std::size_t at = 0; at < kImageSize; at += 1 + random() % 13) image[at] = static_cast<std::uint8_t>(random());
    const auto base = folder.Write("radio.data", ImageBytes(image));
    // The damaged image is both dumped and used as the base. What the JSON can't carry comes from
    // the base, and what it does carry must not alter the bytes already there.
    EXPECT_EQ(FirstDifference(DumpThenLoad(image, base.string()), ImageBytes(image)), "");
}

// The expected image is the same base with just the named values stored by hand. Asking for
// specialTone 1 with an empty rxTone is a conflict that load settles by storing 0, with a message
// and status 0, where the bad inputs of the next test stop the whole load.
TEST_F(LoadCommandTest, AMissingKeyKeepsTheBasesValueAndACorrectionIsSaid) {
    const auto base = folder.Write("base.data", ImageBytes(EditedImage(3)));
    const auto json = folder.Write("partial.json", R"({"channels": [{"number": 9, "rxFrequency": "145.5",
        "rxTone": "", "specialTone": 1, "name": "HIKE"}], "settings": {"squelchLevel": 7}})");
    const auto result = RunProgram("torvia-cli", {"load", json.string(), "--base", base.string(), "-o", Out()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("corrected Channel 9 Special"), std::string::npos) << result.out;

    Image expected = EditedImage(3);
    // Channel numbers in the JSON count from 1 and the records from 0, so number 9 is index 8 here
    // and below.
    StoreChannelFrequency(expected, kConstructedBandLimits, 8, Side::receive, "145.5");
    SetChannelToneText(expected, 8, Side::receive, "");
    SetChannelNameText(expected, 8, "HIKE");
    Write(expected, SettingsBlock::squelchLevel, 7);
    Write(expected, ChannelRecordOffset(8), ChannelRecord::specialTone, 0);  // no decode tone: off
    EXPECT_EQ(FirstDifference(folder.Read("out.data"), ImageBytes(expected)), "");
}

// Each bad input is refused with its place and exit status 6, and the
// output file stays as it was.
TEST_F(LoadCommandTest, BadJsonIsRefusedWithItsPlaceAndNothingIsWritten) {
    struct Case {
        const char* json;
        const char* said;
    };
    // A place in a message counts list entries from 0, while number counts channels from 1: the
    // second entry for channel 4 is channels[1]. One bad key refuses the whole file even beside a
    // good one, as squelchLevel next to sqelch shows, and 1.5 is refused and not rounded. The text
    // is looked for as a part of the message, so a row may hold just its telling piece.
    const Case cases[] = {
        {R"({"channels": [{"txPower": 7}]})", "channels[0].txPower: 7 is not one of 0-2"},
        {R"({"channels": [{"txPower": "Low"}]})", "channels[0].txPower: a whole number was expected"},
        {R"({"channels": [{"txPower": 1.5}]})", "channels[0].txPower: a whole number was expected"},
        {R"({"chanels": []})", "chanels: no such key"},
        {R"({"settings": {"squelchLevel": 3, "sqelch": 1}})", "settings.sqelch: no such key"},
        {R"({"channels": [{"rxFrequency": "600"}]})", "channels[0].rxFrequency: \"600\" is outside both bands"},
        {R"({"channels": [{"rxFrequency": "145,5x"}]})", "is not a frequency in MHz"},
        {R"({"channels": [{"name": "ABCDEFGHIJK"}]})", "channels[0].name: \"ABCDEFGHIJK\" is longer than the 10 bytes"},
        {R"({"channels": [{"rxTone": "88.7x"}]})", "is not a CTCSS tone or DCS code"},
        {R"({"channels": [{"number": 4}, {"number": 4}]})", "channels[1]: channel 4 is given twice"},
        {R"({"channels": [{"inUse": true}]})", "channels[0].inUse: a channel is in use exactly when"},
        {R"({"bands": [{}, {}, {}]})", "bands: more than 2 entries"},
        {R"({"bands": [{"offset": "100"}]})", "bands[0].offset: \"100\" is not an offset"},
        {R"({"settings": {"fmFrequency": 50}})", "settings.fmFrequency: 50 is not one of 100-9000"},
        {R"({"dtmf": {"codes": ["12E"]}})", "dtmf.codes[0]: \"12E\" is not up to 5 DTMF digits"},
        {R"({"dtmf": {"digitDurationMs": 85}})", "dtmf.digitDurationMs: 85 is not a time of 80-2000 ms"},
        {R"({"dtmf": {"groupCallCode": 16}})", "dtmf.groupCallCode: 16 is not one of 0-15"},
        {R"({"channels": [)", "nothing was written"},
        {R"([1, 2])", "not one JSON object"},
    };
    const std::string before = "what the output held";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Written anew for each row, so that a row which did overwrite the output can't make the
        // following ones fail as well.
        folder.Write("out.data", before);
        const auto json = folder.Write("bad.json", c.json);
        const auto result = RunProgram("torvia-cli", {"load", json.string(), "-o", Out()});
        EXPECT_EQ(result.exitCode, 6);
        EXPECT_NE(result.err.find(c.said), std::string::npos) << result.err;
        EXPECT_NE(result.err.find("nothing was written"), std::string::npos) << result.err;
        EXPECT_EQ(folder.Read("out.data"), before);
    }
}

// The schema describes the keys dump --json writes, each with the values
// load takes.
TEST_F(LoadCommandTest, TheSchemaNamesEveryKeyOfADumpWithItsValues) {
    const auto schemaRun = RunProgram("torvia-cli", {"dump", "--json", "--schema"});
    ASSERT_EQ(schemaRun.exitCode, 0) << schemaRun.err;
    const QJsonObject schema = QJsonDocument::fromJson(QByteArray::fromStdString(schemaRun.out)).object();
    const auto in = folder.Write("in.data", ImageBytes(EditedImage(1)));
    const auto dumpRun = RunProgram("torvia-cli", {"dump", in.string(), "--json"});
    const QJsonObject dump = QJsonDocument::fromJson(QByteArray::fromStdString(dumpRun.out)).object();

    const QJsonObject parts = schema["properties"].toObject();
    // QJsonObject returns its keys sorted, so the comparison is about which keys exist and not
    // about the order in which they were written.
    EXPECT_EQ(parts.keys(), dump.keys());
    // The schema describes the entries of a list one level deeper, under items, so channels and
    // bands take that extra step and settings and dtmf don't. A missing part turns into an empty
    // object and shows up as a difference in the keys.
    const auto keysOf = [&](const char* part, bool array) {
        const QJsonObject described = parts[part].toObject();
        return (array ? described["items"].toObject() : described)["properties"].toObject();
    };
    const QJsonObject channel = keysOf("channels", true);
    EXPECT_EQ(channel.keys(), dump["channels"].toArray()[0].toObject().keys());
    EXPECT_EQ(keysOf("bands", true).keys(), dump["bands"].toArray()[0].toObject().keys());
    EXPECT_EQ(keysOf("settings", false).keys(), dump["settings"].toObject().keys());
    EXPECT_EQ(keysOf("dtmf", false).keys(), dump["dtmf"].toObject().keys());
    // The same bound that refuses txPower 7 as "not one of 0-2" in the test of bad JSON.
    EXPECT_EQ(channel["txPower"].toObject()["maximum"].toInt(), 2);
    EXPECT_EQ(channel["scrambler"].toObject()["maximum"].toInt(), 3);
}

TEST_F(LoadCommandTest, AFileFarBeyondAnyDumpIsRefusedUnread) {
    const auto json = folder.path / "huge.json";
    // The file has to exist before it can be resized. Its single brace is the start of an object,
    // and the growth adds zero bytes.
    folder.Write("huge.json", "{");
    std::filesystem::resize_file(json, std::uintmax_t{1} << 30);  // 1 GiB, sparse
    const auto result = RunProgram("torvia-cli", {"load", json.string(), "-o", Out()});
    EXPECT_EQ(result.exitCode, 6);
    EXPECT_NE(result.err.find("huge.json"), std::string::npos) << result.err;
    // Nothing in this test creates the output, so its mere presence would mean that load had
    // written.
    EXPECT_FALSE(std::filesystem::exists(Out()));
}

}  // namespace
