// torvia-cli read and write against the simulated radio: byte-exact files,
// exit statuses and messages, files left alone by every failure, --verify,
// the settings file's link settings, and Ctrl+C.

#include "link/rw_job.h"
#include "tests/link/link_fixture.h"
#include "tests/support/run_program.h"

#include <csignal>
#include <fstream>
#include <iterator>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using testsupport::RunProgram;
using Kind = radio_sim::Message::Kind;

std::string Bytes(const Image& image) { return std::string(image.begin(), image.end()); }

class CliTransferTest : public LinkTest {
protected:
    void SetUp() override {
        LinkTest::SetUp();
        std::filesystem::create_directories(folder / "Data");
        settingsFile = (folder / "Data" / "setting.txt").string();
        Setting("setup", "CommPort", "1");
    }

    void Setting(const char* section, const char* key, const std::string& value) {
        std::error_code error;
        ASSERT_TRUE(platform::WriteProfileText(settingsFile, section, key, value, error));
    }

    // A transfer with the radio's time-outs stretched as PatientTimings does.
    testsupport::ProgramResult Cli(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin() + 1, {"--patience", "8"});
        return RunProgram("torvia-cli", arguments, {"TORVIA_HOME=" + folder.string()});
    }

    std::string File(const std::string& name, const std::string& content) {
        const std::string path = (folder / name).string();
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    static std::string Content(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(CliTransferTest, ReadWritesTheRadiosWholeMemoryToTheFile) {
    radio_sim::RadioSim& radio = StartRadio();
    const std::string out = (folder / "radio.data").string();
    const auto result = Cli({"read", "--device", radio.DevicePath(), "-o", out});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(Content(out), Bytes(PatternMemory()));
    EXPECT_NE(result.err.find("reading 100%"), std::string::npos) << result.err;
}

TEST_F(CliTransferTest, QuietReadPrintsNothing) {
    radio_sim::RadioSim& radio = StartRadio();
    const auto result = Cli({"read", "--quiet", "--device", radio.DevicePath(), "-o", (folder / "q.data").string()});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, "");
}

TEST_F(CliTransferTest, PortGoesThroughThePortsMappingAndScan) {
    radio_sim::RadioSim& refusing = StartRadio(WithFaults({.refuseGreeting = true}));
    radio_sim::RadioSim& radio = StartRadio();
    MapPort(4, refusing.DevicePath());
    MapPort(1, radio.DevicePath());
    const std::string out = (folder / "radio.data").string();
    const auto result = Cli({"read", "--quiet", "--port", "4", "-o", out});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(CountMessages(refusing, Kind::kGreeting), 3);
    EXPECT_EQ(Content(out), Bytes(PatternMemory()));
    // The port found is not stored.
    EXPECT_EQ(platform::ReadProfileInt(settingsFile, "setup", "CommPort", 0), 1);
}

TEST_F(CliTransferTest, TheSettingsFileChoosesTheAccessModeAndTheEchoReadBack) {
    const struct {
        const char* commType;
        const char* echoReadback;
        bool echoingCable;
    } cases[] = {{"1", "0", false}, {"0", "1", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("CommType ") + c.commType + ", type " + c.echoReadback);
        Setting("setup", "CommType", c.commType);
        Setting("Torvia", "type", c.echoReadback);
        radio_sim::RadioSim& radio = StartRadio(WithFaults({.echo = c.echoingCable}));
        const std::string out = (folder / "radio.data").string();
        const auto result = Cli({"read", "--quiet", "--device", radio.DevicePath(), "-o", out});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(Content(out), Bytes(PatternMemory()));
    }
}

TEST_F(CliTransferTest, FailuresExitWithTheirStatusAndLeaveTheFileAlone) {
    const struct {
        const char* name;
        radio_sim::Faults faults;
        bool write;
        int exitCode;
        std::vector<std::string> said;
    } cases[] = {
        {"greeting refused", {.refuseGreeting = true}, false, 3, {"no radio answered", "no answer"}},
        {"read answer for another address", {.wrongAddressAt = 0x0400}, false, 4, {"0x0400"}},
        {"write refused", {.refuseWriteAt = 0x0A20}, true, 5, {"0x0A20", "partial write", "programming mode"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        radio_sim::RadioSim& radio = StartRadio(WithFaults(c.faults));
        const std::string file = File("kept.data", Bytes(PatternMemory(42)));
        const auto result = c.write ? Cli({"write", "--device", radio.DevicePath(), file})
                                    : Cli({"read", "--device", radio.DevicePath(), "-o", file});
        EXPECT_EQ(result.exitCode, c.exitCode);
        for (const auto& text : c.said) EXPECT_NE(result.err.find(text), std::string::npos) << result.err;
        EXPECT_EQ(Content(file), Bytes(PatternMemory(42)));
        EXPECT_EQ(CountMessages(radio, Kind::kEnd), 0);
    }
}

TEST_F(CliTransferTest, NoRadioOnAnyPortNamesThePortsTried) {
    radio_sim::RadioSim& refusing = StartRadio(WithFaults({.refuseGreeting = true}));
    for (int port = 1; port <= kLastScanPort; ++port) MapPort(port, (folder / "unplugged").string());
    MapPort(2, refusing.DevicePath());
    const auto result = Cli({"read", "--quiet", "--port", "2", "-o", (folder / "x.data").string()});
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_NE(result.err.find("COM2 (" + refusing.DevicePath() + "): no answer"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("not present: COM1, COM3-COM24"), std::string::npos) << result.err;
    EXPECT_FALSE(std::filesystem::exists(folder / "x.data"));
}

TEST_F(CliTransferTest, WriteStoresTheImageBelowTheReadOnlyArea) {
    radio_sim::RadioSim& radio = StartRadio();
    const Image image = PatternMemory(7);
    const auto result = Cli({"write", "--quiet", "--device", radio.DevicePath(), File("in.data", Bytes(image))});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    ASSERT_TRUE(AwaitEndCommands(radio, 1));
    const Image stored = radio.CurrentMemory();
    EXPECT_TRUE(std::equal(image.begin(), image.begin() + radio::kWritableEnd, stored.begin()));
    EXPECT_EQ(stored[0x1C00], PatternMemory()[0x1C00]);
}

TEST_F(CliTransferTest, WriteRefusesAFileThatIsNotAWholeImage) {
    radio_sim::RadioSim& radio = StartRadio();
    for (const std::size_t size : {std::size_t{0}, std::size_t{100}, std::size_t{8191}, std::size_t{8193}}) {
        const auto result = Cli({"write", "--device", radio.DevicePath(), File("cut.data", std::string(size, 'x'))});
        EXPECT_EQ(result.exitCode, 6) << size;
        EXPECT_NE(result.err.find("nothing was written"), std::string::npos) << result.err;
    }
    EXPECT_EQ(Cli({"write", "--device", radio.DevicePath(), (folder / "absent.data").string()}).exitCode, 6);
    EXPECT_TRUE(radio.Messages().empty());
}

TEST_F(CliTransferTest, VerifyReadsTheWrittenPartBack) {
    radio_sim::RadioSim& radio = StartRadio();
    const auto result =
        Cli({"write", "--quiet", "--verify", "--device", radio.DevicePath(), File("in.data", Bytes(PatternMemory(3)))});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "verified\n");
    EXPECT_EQ(CountMessages(radio, Kind::kGreeting), 2);
    EXPECT_EQ(CountMessages(radio, Kind::kRead), 112);
}

TEST_F(CliTransferTest, VerifyNamesTheFirstAddressTheRadioDidNotStore) {
    radio_sim::RadioSim& radio = StartRadio(WithFaults({.forgetWriteAt = 0x0140}));
    const auto result =
        Cli({"write", "--quiet", "--verify", "--device", radio.DevicePath(), File("in.data", Bytes(PatternMemory(3)))});
    EXPECT_EQ(result.exitCode, 5);
    EXPECT_NE(result.err.find("at 0x0140"), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
}

TEST_F(CliTransferTest, BadCommandLinesExitWithUsage) {
    const std::vector<std::string> cases[] = {
        {"read"},
        {"read", "--port", "1", "--device", "/dev/null", "-o", "x.data"},
        {"read", "--port", "zero", "-o", "x.data"},
        {"read", "-o", "x.data", "extra"},
        {"write"},
        {"write", "a.data", "b.data"},
    };
    for (const auto& arguments : cases) {
        const auto result = Cli(arguments);
        EXPECT_EQ(result.exitCode, 2) << arguments.size();
        EXPECT_NE(result.err.find("usage: torvia-cli"), std::string::npos);
    }
}

TEST_F(CliTransferTest, ReadIntoAMissingFolderFailsBeforeTalkingToTheRadio) {
    radio_sim::RadioSim& radio = StartRadio();
    const auto result = Cli({"read", "--device", radio.DevicePath(), "-o", (folder / "no" / "x.data").string()});
    EXPECT_EQ(result.exitCode, 6);
    EXPECT_TRUE(radio.Messages().empty());
}

TEST_F(CliTransferTest, CtrlCStopsTheReadAfterTheCurrentBlockAndKeepsTheFile) {
    radio_sim::RadioSim& radio = StartRadio();
    const std::string file = File("kept.data", "old content");
    const std::string program = std::string(TORVIA_BIN_DIR) + "/torvia-cli";
    const std::string home = folder.string();
    const pid_t child = ::fork();
    if (child == 0) {
        ::setenv("TORVIA_HOME", home.c_str(), 1);
        ::execl(program.c_str(), program.c_str(), "read", "--quiet", "--device", radio.DevicePath().c_str(), "-o",
                file.c_str(), static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    ASSERT_GT(child, 0);
    for (int waited = 0; waited < 3000 && CountMessages(radio, Kind::kRead) < 5; ++waited) platform::SleepMs(1);
    ::kill(child, SIGINT);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 130);
    EXPECT_EQ(Content(file), "old content");
    EXPECT_LT(CountMessages(radio, Kind::kRead), 128);
    EXPECT_EQ(radio.EndCommands(), 0);
}

}  // namespace
