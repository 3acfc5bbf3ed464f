/*
 * Runs torvia-cli as a child process to check how it creates memory images, prints them as text or
 * JSON, and refuses files that are not images. Tests prepare images in memory with the program's
 * own setters, save them to a temporary folder and compare the output or the file with fixed
 * values. Where the code page or band limits matter, a test writes a settings file first and then
 * passes the folder's environment to the program. Status 6 stands for a file that cannot be used
 * and 2 for a bad command line.
 */
#include "image/channel_records.h"
#include "image/factory_content.h"
#include "image/settings_block.h"
#include "tests/image/image_fixtures.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

using testsupport::RunProgram;

std::string ImageBytes(const Image& image) {
    return std::string(reinterpret_cast<const char*>(image.data()), image.size());
}

class ImageCommandsTest : public ::testing::Test {
protected:
    // A program folder of our own, so the band limits and the code page come
    // from a settings file this test writes.
    void UseSettings(const std::string& settings) { folder.Write("home/Data/setting.txt", settings); }
    // Only names the home folder; a test that depends on particular settings must call UseSettings
    // before it runs the program.
    std::vector<std::string> Environment() const { return {"TORVIA_HOME=" + (folder.path / "home").string()}; }

    testsupport::TempDir folder;
};

TEST_F(ImageCommandsTest, NewWritesTheImageOfANewRadio) {
    const std::string out = (folder.path / "new.data").string();
    const auto result = RunProgram("torvia-cli", {"new", out});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    Image expected{};
    ResetImage(expected);
    EXPECT_EQ(folder.Read("new.data"), ImageBytes(expected));
}

// The parent folder does not exist, so the file cannot be created whatever rights the user has.
TEST_F(ImageCommandsTest, NewReportsAnUnwritableFileWithExit6) {
    const std::string out = (folder.path / "no-such-folder" / "new.data").string();
    const auto result = RunProgram("torvia-cli", {"new", out});
    EXPECT_EQ(result.exitCode, 6);
    EXPECT_NE(result.err.find(out), std::string::npos) << result.err;
}

TEST_F(ImageCommandsTest, DumpJsonShowsEveryPartOfTheImage) {
    // The bandLimits checks at the end depend on the modelU section: the upper UHF limit becomes
    // 480 MHz, where the text dump test, which has no such section, sees 520.
    UseSettings("[setup]\nCodePage=GBK\n[modelU]\nvalue0=00000040000000480000000000000000\n");
    Image image = NewImage();
    SetChannelRxFrequencyText(image, 0, "145.5");
    SetChannelToneText(image, 0, Side::receive, "D023N");
    SetChannelNameText(image, 0, "\xC4\xE3\xBA\xC3");  // "你好" in GBK
    SetChannelOption(image, 0, 6, 3);
    // 100 MHz lies below the VHF limit of 136, so the last channel is expected further down with
    // an empty transmit frequency.
    SetChannelRxFrequencyText(image, 127, "100");
    Write(image, SettingsBlock::workBand, 1);
    const auto path = folder.Write("radio.data", ImageBytes(image));

    const auto result = RunProgram("torvia-cli", {"dump", path.string(), "--json"}, Environment());
    ASSERT_EQ(result.exitCode, 0) << result.err;
    QJsonParseError error;
    const QJsonObject dump = QJsonDocument::fromJson(QByteArray::fromStdString(result.out), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << result.out;
    // QJsonObject returns its keys sorted, so this list has to be in alphabetical order, whatever
    // the order in the output.
    EXPECT_EQ(dump.keys(), (QStringList{"bandLimits", "bands", "channels", "dtmf", "settings"}));

    const QJsonArray channels = dump["channels"].toArray();
    ASSERT_EQ(channels.size(), 128);
    const QJsonObject first = channels[0].toObject();
    EXPECT_EQ(first["number"].toInt(), 1);
    EXPECT_TRUE(first["inUse"].toBool());
    EXPECT_EQ(first["rxFrequency"].toString(), "145.50000");
    EXPECT_EQ(first["txFrequency"].toString(), "145.50000");
    EXPECT_EQ(first["rxTone"].toString(), "D023N");
    // Only the receive side was set above; on a channel without a transmit tone the same tone
    // appears on both sides.
    EXPECT_EQ(first["txTone"].toString(), "D023N");
    EXPECT_EQ(first["name"].toString(), QString::fromUtf8("你好"));
    EXPECT_EQ(first["scrambler"].toInt(), 3);
    EXPECT_EQ(first["optionB"].toInt(), 1);
    // Pins the number of fields, so one added to the dump or dropped from it fails here even if no
    // line above names it.
    EXPECT_EQ(first.size(), 16);
    const QJsonObject last = channels[127].toObject();
    EXPECT_EQ(last["number"].toInt(), 128);
    EXPECT_EQ(last["txFrequency"].toString(), "");
    // Unused channels stay in the array with empty text, which keeps the index at the channel
    // number less one.
    EXPECT_FALSE(channels[1].toObject()["inUse"].toBool());
    EXPECT_EQ(channels[1].toObject()["name"].toString(), "");

    const QJsonObject settings = dump["settings"].toObject();
    EXPECT_EQ(settings.size(), 31);
    EXPECT_EQ(settings["squelchLevel"].toInt(), 3);
    EXPECT_EQ(settings["workBand"].toInt(), 1);
    EXPECT_EQ(settings["fmFrequency"].toInt(), 1012);

    const QJsonArray bands = dump["bands"].toArray();
    ASSERT_EQ(bands.size(), 2);
    EXPECT_EQ(bands[1].toObject()["rxFrequency"].toString(), "440.25000");
    EXPECT_EQ(bands[1].toObject()["offset"].toString(), "0.000");
    EXPECT_EQ(bands[1].toObject()["rxTone"].toString(), "");
    EXPECT_EQ(bands[1].toObject()["step"].toInt(), 5);
    EXPECT_EQ(bands[0].toObject().size(), 12);

    const QJsonObject dtmf = dump["dtmf"].toObject();
    EXPECT_EQ(dtmf["codes"].toArray().size(), 15);
    EXPECT_EQ(dtmf["codes"].toArray()[0].toString(), "20202");
    EXPECT_EQ(dtmf["codes"].toArray()[1].toString(), "");
    EXPECT_EQ(dtmf["localId"].toString(), "80808");
    EXPECT_EQ(dtmf["groupCallCode"].toInt(), 14);
    EXPECT_EQ(dtmf["sendOnPttRelease"].toInt(), 1);
    EXPECT_EQ(dtmf["digitDurationMs"].toInt(), 80);

    const QJsonObject limits = dump["bandLimits"].toObject();
    // Limits are counted in steps of 10 Hz: 40000000 is 400.00000 MHz.
    EXPECT_EQ(limits["uhfLower"].toInt(), 40000000);
    EXPECT_EQ(limits["uhfUpper"].toInt(), 48000000);
    EXPECT_EQ(limits["vhfLower"].toInt(), 13600000);
    EXPECT_EQ(limits["vhfUpper"].toInt(), 17400000);
}

TEST_F(ImageCommandsTest, DumpTextListsTheChannelsInUseAndNeverChangesTheFile) {
    UseSettings("[setup]\nCodePage=CP1252\n");
    Image image = NewImage();
    LoadFactoryChannels(image);
    SetChannelNameText(image, 3, "Caf\xE9");
    // Display-time corrections the editors would make must not be written.
    image[3 * 16 + 15] |= 0x01;  // special tone without decode tone
    image[0x1A03] = 12;          // backlight beyond the list
    const std::string bytes = ImageBytes(image);
    const auto path = folder.Write("radio.data", bytes);

    const auto result = RunProgram("torvia-cli", {"dump", path.string()}, Environment());
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // No modelU section was written, so these are the default limits.
    EXPECT_NE(result.out.find("Band limits: VHF 136.00000-174.00000 MHz, UHF 400.00000-520.00000 MHz"),
              std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("155.50000"), std::string::npos);
    EXPECT_NE(result.out.find("D754I"), std::string::npos);
    // The single CP1252 byte E9 comes out as the two UTF-8 bytes C3 A9.
    EXPECT_NE(result.out.find("Caf\xC3\xA9"), std::string::npos);
    EXPECT_NE(result.out.find("30303"), std::string::npos);
    // Compares the whole file, so a dump that saved either of the two corrections prepared above
    // would fail.
    EXPECT_EQ(folder.Read("radio.data"), bytes);
}

TEST_F(ImageCommandsTest, DumpOfAMissingOrUnreadableFileExits6NamingIt) {
    // The second path is the folder itself, which exists but cannot be read as a file.
    for (const std::string& path : {(folder.path / "absent.data").string(), folder.path.string()}) {
        const auto result = RunProgram("torvia-cli", {"dump", path, "--json"});
        EXPECT_EQ(result.exitCode, 6) << path;
        EXPECT_NE(result.err.find(path), std::string::npos) << result.err;
        // Nothing may reach standard output on failure, or a program reading the JSON would get a
        // broken document.
        EXPECT_EQ(result.out, "");
    }
}

// These files do not exist, so status 2 rather than 6 shows that the arguments are checked before
// a file is read.
TEST_F(ImageCommandsTest, BadCommandLinesPrintTheUsageAndExit2) {
    const std::vector<std::string> cases[] = {
        {"new"}, {"new", "a.data", "b.data"}, {"dump"}, {"dump", "a.data", "b.data"}, {"dump", "a.data", "--xml"},
    };
    for (const auto& arguments : cases) {
        const auto result = RunProgram("torvia-cli", arguments);
        EXPECT_EQ(result.exitCode, 2) << arguments.size();
        EXPECT_NE(result.err.find("usage: torvia-cli"), std::string::npos) << result.err;
    }
}

}  // namespace

namespace {

TEST_F(ImageCommandsTest, EveryCommandReadingAnImageRefusesAnotherSizeUnlessAskedTo) {
    // 49152 is six times 8192, so the file has more than enough bytes for an image; only the check
    // for the exact size can refuse it.
    const std::string picture = folder.Write("picture.png", std::string(49152, 'x')).string();
    const std::string list = folder.Write("list.csv", "Location,Frequency\n1,145.500\n").string();
    const std::string out = (folder.path / "out").string();
    const std::vector<std::string> commands[] = {
        {"dump", picture},
        {"export", picture, "-o", out + ".csv"},
        {"import", picture, list, "-o", out + ".data"},
        {"write", "--device", "/dev/null", picture},
    };
    for (const auto& command : commands) {
        SCOPED_TRACE(command[0]);
        const auto refused = RunProgram("torvia-cli", command, Environment());
        EXPECT_EQ(refused.exitCode, 6);
        EXPECT_NE(refused.err.find(picture + " is 49152 bytes long, not the 8192 of a memory image"), std::string::npos)
            << refused.err;
        // Checks both names after each command, since a refused command must leave no output
        // behind.
        EXPECT_FALSE(std::filesystem::exists(out + ".csv") || std::filesystem::exists(out + ".data"));
        if (command[0] == "write") continue;  // /dev/null is no radio
        std::vector<std::string> anySize = command;
        anySize.push_back("--any-size");
        // The same command with only --any-size added must succeed, which shows that the size was
        // the sole reason for the refusal.
        EXPECT_EQ(RunProgram("torvia-cli", anySize, Environment()).exitCode, 0);
        // Without this, the .csv left by a successful export would make the check for output files
        // fail in the import round that follows.
        std::filesystem::remove(out + ".csv");
        std::filesystem::remove(out + ".data");
    }
}

}  // namespace
