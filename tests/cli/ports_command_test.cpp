// torvia-cli ports on this machine's own devices: whatever it has, the
// command succeeds and its JSON holds every field for each device.

#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

using testsupport::RunProgram;

class PortsCommandTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so folder exists although it is declared further
    // down. The file gives the command a home with a configured port, 2.
    PortsCommandTest() { folder.Write("home/Data/setting.txt", "[setup]\nCommPort=2\n"); }

    testsupport::ProgramResult Run(const std::vector<std::string>& arguments) const {
        // Points the program at the test's own settings, so those of the user running the tests
        // play no part.
        return RunProgram("torvia-cli", arguments, {"TORVIA_HOME=" + (folder.path / "home").string()});
    }

    testsupport::TempDir folder;
};

TEST_F(PortsCommandTest, ListsTheDevicesAsTextAndAsJson) {
    const testsupport::ProgramResult text = Run({"ports"});
    EXPECT_EQ(text.exitCode, 0) << text.err;
    // Either the table's heading or the message for no device, since the machine decides which.
    EXPECT_TRUE(text.out.starts_with("PORT") || text.out.starts_with("No serial cable found")) << text.out;

    const testsupport::ProgramResult json = Run({"ports", "--json"});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(json.out), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << json.out;
    ASSERT_TRUE(document.isArray());
    // Checks that the keys are present and not their values. With no device the array is empty and
    // the loop checks nothing.
    for (const QJsonValue& port : document.array()) {
        for (const char* key : {"port", "current", "newPort", "device", "byId", "description", "maker", "product",
                                "usbId", "serialNumber"}) {
            EXPECT_TRUE(port.toObject().contains(key)) << key;
        }
    }
}

// A surplus word and a mistyped option both count as a bad command line.
TEST_F(PortsCommandTest, TakesNoOtherArguments) {
    EXPECT_EQ(Run({"ports", "extra"}).exitCode, 2);
    EXPECT_EQ(Run({"ports", "--jsn"}).exitCode, 2);
}

}  // namespace
