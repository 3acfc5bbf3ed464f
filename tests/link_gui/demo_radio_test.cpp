// The demo radio: its command-line option, its memory, and that it answers
// as port 1 for this run without touching the settings file.

#include "desktop/demo_radio.h"
#include "image/channel_records.h"
#include "link/serial.h"
#include "tests/link_gui/link_dialog_fixture.h"

#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

#include <fstream>

namespace {

// Checks the demo radio as the program uses it: asked for on the command line, started, and then
// found through the ordinary link settings. The option test works on argument lists alone. The
// DemoRadioTest tests start a DemoRadio and read its first block with the same protocol calls as
// for a real radio, so its content is judged by what comes over the line.
struct OptionCase {
    QStringList arguments;
    // No value means the option was not given; an empty string means it was given without a file.
    std::optional<QString> file;
    QStringList rest;
};

TEST(DemoRadioOption, IsTakenFromTheCommandLineWithItsFile) {
    const OptionCase cases[] = {
        {{}, std::nullopt, {}},
        {{"radio.data"}, std::nullopt, {"radio.data"}},
        {{"--demo-radio"}, QString(), {}},
        {{"--demo-radio=mine.data", "radio.data"}, QStringLiteral("mine.data"), {"radio.data"}},
        {{"radio.data", "--demo-radio"}, QString(), {"radio.data"}},
        {{"--demo-radios"}, std::nullopt, {"--demo-radios"}},
    };
    for (const OptionCase& option : cases) {
        // TakeOption removes the option from the list it is given, so it works on a copy and the
        // case stays whole.
        QStringList arguments = option.arguments;
        EXPECT_EQ(DemoRadio::TakeOption(arguments), option.file) << option.arguments.join(' ').toStdString();
        EXPECT_EQ(arguments, option.rest) << option.arguments.join(' ').toStdString();
    }
}

class DemoRadioTest : public LinkDialogTest {
protected:
    // The first clone block of whatever answers on port 1.
    std::array<std::uint8_t, radio::kReadBlockSize> FirstBlockOfPortOne() {
        CSerial serial;
        std::array<std::uint8_t, radio::kReadBlockSize> block{};
        // Built at the time of the call, so it includes the port 1 that a running demo radio has
        // put in place.
        const LinkSettings settings = ConfiguredLinkSettings();
        // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns
        // nothing.
        EXPECT_TRUE(serial.OpenPort(1, settings, PatientTimings())) << settings.ports.DevicePath(1);
        EXPECT_EQ(EnterProgramMode(serial), ProtocolResult::done);
        EXPECT_EQ(ReadBlock(serial, 0, block.data()), ProtocolResult::done);
        LeaveProgramMode(serial);
        return block;
    }
};

TEST_F(DemoRadioTest, HoldsTheFactoryChannelsAndAnswersAsPortOne) {
    std::string problem;
    {
        // The end of this block destroys the demo radio, and that alone must give port 1 back.
        DemoRadio demo;
        ASSERT_TRUE(demo.Start(QString(), problem)) << problem;
        EXPECT_EQ(ConfiguredLinkSettings().ports.DevicePath(1), demo.DevicePath());
        Image factory{};
        ResetImage(factory);
        LoadFactoryChannels(factory);
        const auto block = FirstBlockOfPortOne();
        EXPECT_TRUE(std::equal(block.begin(), block.end(), factory.begin()));
        // Either there is no settings file or its COM1 entry is not the demo device.
        EXPECT_FALSE(std::filesystem::exists(AppConfig::settingsFile) &&
                     platform::ReadProfileText(AppConfig::settingsFile, "ports", "COM1", "", 260) == demo.DevicePath());
    }
    // Gone with the demo radio: port 1 is the settings file's again.
    EXPECT_EQ(ConfiguredLinkSettings().ports.DevicePath(1), (folder / "absent").string());
}

TEST_F(DemoRadioTest, HoldsTheMemoryOfAGivenFile) {
    const auto file = folder / "radio.data";
    const radio_sim::Memory memory = PatternMemory(5);
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // demo radio reads it.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(memory.data()), memory.size());
    DemoRadio demo;
    std::string problem;
    ASSERT_TRUE(demo.Start(QString::fromStdString(file.string()), problem)) << problem;
    const auto block = FirstBlockOfPortOne();
    EXPECT_TRUE(std::equal(block.begin(), block.end(), memory.begin()));
}

TEST_F(DemoRadioTest, RefusesAFileThatIsNotAMemoryImage) {
    const auto shortFile = folder / "short.data";
    std::ofstream(shortFile, std::ios::binary) << "not a radio";
    // Two ways to fail: a file of only 11 bytes and one that does not exist. The message must name
    // the path in both.
    for (const auto& path : {shortFile, folder / "missing.data"}) {
        DemoRadio demo;
        std::string problem;
        EXPECT_FALSE(demo.Start(QString::fromStdString(path.string()), problem)) << path;
        EXPECT_NE(problem.find(path.string()), std::string::npos) << problem;
        EXPECT_FALSE(demo.Running());
    }
}

TEST_F(DemoRadioTest, TheStatusBarSaysItIsAttachedAndJobsTryPortOneFirst) {
    // The fixture starts with port 1, so another number is needed to see Announce change it.
    AppConfig::commPort = 7;
    DemoRadio demo;
    std::string problem;
    ASSERT_TRUE(demo.Start(QString(), problem)) << problem;
    QMainWindow window;
    demo.Announce(window);
    EXPECT_EQ(AppConfig::commPort, 1);
    const QList<QLabel*> labels = window.statusBar()->findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels[0]->text(), LangString("IDS_DEMO_RADIO"));
}

}  // namespace
