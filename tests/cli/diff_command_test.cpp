// torvia-cli diff on two memory images: the differences named by field and
// grouped by area, as text and as JSON, and its exit statuses.

#include "image/channel_records.h"
#include "tests/image/image_fixtures.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

std::string Bytes(const Image& image) { return std::string(reinterpret_cast<const char*>(image.data()), image.size()); }

// Three images on disk: `a` and `same` hold equal bytes, while `b` differs in the frequency of
// channel 5 and in the squelch level.
class DiffCommandTest : public ::testing::Test {
protected:
    DiffCommandTest() {
        folder.Write("home/Data/setting.txt", "[setup]\nCodePage=CP1252\n");
        Image image = NewImage();
        SetChannelRxFrequencyText(image, 4, "145.65");
        a = folder.Write("a.data", Bytes(image)).string();
        same = folder.Write("same.data", Bytes(image)).string();
        // One call, yet two differences: the expected output shows the transmit frequency
        // following the receive frequency. With the squelch level that makes the three differences
        // counted below.
        SetChannelRxFrequencyText(image, 4, "145.6");
        image[0x1A00] = 5;  // the squelch level
        b = folder.Write("b.data", Bytes(image)).string();
    }

    // Takes the arguments by value because it puts the command name in front of them.
    testsupport::ProgramResult Diff(std::vector<std::string> arguments) const {
        arguments.insert(arguments.begin(), "diff");
        return testsupport::RunProgram("torvia-cli", arguments, {"TORVIA_HOME=" + (folder.path / "home").string()});
    }

    testsupport::TempDir folder;
    std::string a, same, b;
};

// As with the usual diff tools, 0 means equal and 1 means different, so a failure needs other
// numbers: 6 for a file that cannot be read, 2 for a bad command line.
TEST_F(DiffCommandTest, ExitsWithWhetherTheImagesDifferAndNamesEachDifferenceByField) {
    const struct Case {
        std::vector<std::string> arguments;
        int exitCode;
        std::string out;
    } cases[] = {
        {{a, same}, 0, a + " and " + same + " are the same\n"},
        {{a, b},
         1,
         "channels:\n  Channel 5 RX frequency: 145.65000 in " + a + ", 145.60000 in " + b +
             "\n  Channel 5 TX frequency: 145.65000 in " + a + ", 145.60000 in " + b +
             "\n\nsettings:\n  squelch level: 3 in " + a + ", 5 in " + b + "\n3 differences\n"},
        {{a, (folder.path / "missing.data").string()}, 6, ""},
        {{a}, 2, ""},
        {{a, b, same}, 2, ""},
        {{a, b, "--device", "/dev/null"}, 2, ""},
    };
    for (const Case& c : cases) {
        const auto result = Diff(c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.arguments.size() << result.err;
        // An empty `out` marks a failing case, whose standard output is not checked.
        if (!c.out.empty()) {
            EXPECT_EQ(result.out, c.out);
        }
    }
}

TEST_F(DiffCommandTest, JsonListsAreaChannelFieldBothValuesAndOffset) {
    const auto result = Diff({a, b, "--json"});
    EXPECT_EQ(result.exitCode, 1) << result.err;
    // Text that is not a JSON array gives an empty array here, which the size check below turns
    // into a failure.
    const QJsonArray list = QJsonDocument::fromJson(QByteArray::fromStdString(result.out)).array();
    ASSERT_EQ(list.size(), 3);
    const QJsonObject rx = list[0].toObject();
    EXPECT_EQ(rx["area"].toString(), "channels");
    EXPECT_EQ(rx["channel"].toInt(), 5);
    EXPECT_EQ(rx["field"].toString(), "rxFrequency") << "as dump --json names it";
    EXPECT_EQ(rx["name"].toString(), "Channel 5 RX frequency");
    EXPECT_EQ(rx["a"].toString(), "145.65000");
    EXPECT_EQ(rx["b"].toString(), "145.60000");
    // The record is found by index 4, while the channel field above carries the number 5 a user
    // sees.
    EXPECT_EQ(rx["offset"].toInt(), static_cast<int>(ChannelRecordOffset(4)));
    // Entry 1, passed over here, is the transmit frequency; settings come after channels, as in
    // the text output.
    const QJsonObject squelch = list[2].toObject();
    EXPECT_EQ(squelch["area"].toString(), "settings");
    // True only for an explicit JSON null. A missing key would read as undefined and fail, so the
    // key must be present even outside the channels.
    EXPECT_TRUE(squelch["channel"].isNull());
    EXPECT_EQ(squelch["field"].toString(), "squelchLevel");
    EXPECT_EQ(squelch["name"].toString(), "squelch level");
    EXPECT_EQ(squelch["offset"].toInt(), 0x1A00);
}

}  // namespace
