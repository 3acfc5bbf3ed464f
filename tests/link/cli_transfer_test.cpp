// torvia-cli read and write against the simulated radio: byte-exact files,
// exit statuses and messages, files left alone by every failure, --verify,
// the settings file's link settings, and Ctrl+C.

#include "link/radio_backups.h"
#include "link/rw_job.h"
#include "platform/serial_device.h"
#include "tests/link/link_fixture.h"
#include "tests/support/run_program.h"

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <iterator>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using testsupport::RunProgram;
using Kind = radio_sim::Message::Kind;

// Runs the built torvia-cli as a separate process against simulated radios and judges it from
// outside: exit status, standard output and error, the files it leaves and the messages each radio
// received. The fixture gives every test a settings file below its own folder, which the program
// finds through TORVIA_HOME. Cli runs a command to its end, while Interrupted forks by itself
// because it needs the child's process id to signal a transfer under way. A test starts its
// radios, maps ports and writes settings before launching the program, then compares file bytes
// and message counts.
class CliTransferTest : public LinkTest {
protected:
    void SetUp() override {
        LinkTest::SetUp();
        std::filesystem::create_directories(folder / "Data");
        // Has to be set before the first call of Setting, which writes to this path. The folder
        // above Data is the one Cli passes as TORVIA_HOME.
        settingsFile = (folder / "Data" / "setting.txt").string();
        // Port 1 is the starting value of each test. The port mapping test relies on it when it
        // checks that a scan leaves CommPort unchanged.
        Setting("setup", "CommPort", "1");
    }

    void Setting(const char* section, const char* key, const std::string& value) {
        std::error_code error;
        // A failed ASSERT returns from this helper only; the calling test records the failure and
        // carries on.
        ASSERT_TRUE(platform::WriteProfileText(settingsFile, section, key, value, error));
    }

    // A transfer with the radio's time-outs stretched as PatientTimings does.
    testsupport::ProgramResult Cli(std::vector<std::string> arguments) {
        // The options go in after the subcommand, so {"read", "-o", "x"} becomes {"read",
        // "--patience", "8", "-o", "x"}. The list must hold at least the subcommand, as begin() +
        // 1 is not valid on an empty vector.
        arguments.insert(arguments.begin() + 1, {"--patience", "8"});
        return RunProgram("torvia-cli", arguments, {"TORVIA_HOME=" + folder.string()});
    }

    // Replaces a file of the same name, so a loop that calls this on each pass starts again from
    // known content.
    std::string File(const std::string& name, const std::string& content) {
        const std::string path = (folder / name).string();
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the path is handed to the program. Binary mode keeps the bytes exact.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    // A file that cannot be opened reads as an empty string, so comparing with "" does not tell a
    // missing file from an empty one.
    static std::string Content(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Runs torvia-cli and sends it `signals` (Ctrl+C unless told otherwise)
    // once `ready` holds (waiting at most ten seconds for it); its exit
    // status and standard error.
    testsupport::ProgramResult Interrupted(std::vector<std::string> arguments, const std::function<bool()>& ready,
                                           std::vector<int> signals = {SIGINT}) {
        arguments.insert(arguments.begin() + 1, {"--patience", "8"});
        const std::string program = std::string(TORVIA_BIN_DIR) + "/torvia-cli";
        // Output goes to files, not pipes: the parent reads nothing until the child has ended, and
        // a full pipe would block the child meanwhile.
        const std::string errFile = (folder / "interrupted.err").string();
        const std::string outFile = (folder / "interrupted.out").string();
        // These pointers borrow from `program` and `arguments`, so neither may change or go out of
        // scope before execv. The casts are there because execv takes char* const*.
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        // execv finds the end of the list by this null pointer.
        argv.push_back(nullptr);
        const std::string home = folder.string();
        const pid_t child = ::fork();
        // From here to _Exit runs the child, a copy of the test process. It only sets the
        // environment, redirects its output and becomes torvia-cli.
        if (child == 0) {
            ::setenv("TORVIA_HOME", home.c_str(), 1);
            // O_TRUNC matters because tests call Interrupted in a loop with the same two file
            // names; text left from an earlier case could satisfy a later one.
            const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(err, STDERR_FILENO);
            const int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(out, STDOUT_FILENO);
            ::execv(program.c_str(), argv.data());
            // Reached only if execv fails. _Exit skips exit handlers and stream flushing, so the
            // copy of the test program neither prints buffered output a second time nor goes on
            // running tests.
            std::_Exit(127);
        }
        testsupport::ProgramResult result;
        // If fork failed there is no child to signal. Going on with -1 would be dangerous, since
        // kill(-1) addresses every process the user may signal.
        if (child <= 0) return result;
        // When the condition never holds, the signals are sent all the same, so a stuck transfer
        // shows up as failed expectations in the caller. The sleeps are one millisecond each, at
        // most 10000 of them.
        for (int waited = 0; waited < 10000 && !ready(); ++waited) platform::SleepMs(1);
        // Sent back to back with no pause. The child has not been waited for yet, so its process
        // id cannot have passed to another process even if it has already ended.
        for (const int signal : signals) ::kill(child, signal);
        int status = 0;
        ::waitpid(child, &status, 0);
        // Only a normal exit sets the status. A program killed by the signal leaves exitCode at
        // its default, so an expected 130 means that torvia-cli caught the signal and exited by
        // itself.
        if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
        // Read after waitpid, when the child can no longer add to either file.
        result.err = Content(errFile);
        result.out = Content(outFile);
        return result;
    }
};

TEST_F(CliTransferTest, ReadWritesTheRadiosWholeMemoryToTheFile) {
    radio_sim::RadioSim& radio = StartRadio();
    const std::string out = (folder / "radio.data").string();
    const auto result = Cli({"read", "--device", radio.DevicePath(), "-o", out});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(Content(out), Bytes(PatternMemory()));
    // Progress belongs to standard error, and has to reach its final value, not merely begin.
    EXPECT_NE(result.err.find("reading 100%"), std::string::npos) << result.err;
}

TEST_F(CliTransferTest, QuietReadPrintsNothing) {
    radio_sim::RadioSim& radio = StartRadio();
    const auto result = Cli({"read", "--quiet", "--device", radio.DevicePath(), "-o", (folder / "q.data").string()});
    EXPECT_EQ(result.exitCode, 0);
    // --quiet has to silence the progress that the same command otherwise writes to standard
    // error.
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, "");
}

TEST_F(CliTransferTest, PortGoesThroughThePortsMappingAndScan) {
    // The radio on the requested port refuses every greeting, so the read can succeed only by
    // moving on to the one mapped to port 1.
    radio_sim::RadioSim& refusing = StartRadio(WithFaults({.refuseGreeting = true}));
    radio_sim::RadioSim& radio = StartRadio();
    MapPort(4, refusing.DevicePath());
    MapPort(1, radio.DevicePath());
    const std::string out = (folder / "radio.data").string();
    const auto result = Cli({"read", "--quiet", "--port", "4", "-o", out});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // Three greetings are the full set of attempts for one port: the requested port is given up
    // only after all of them.
    EXPECT_EQ(CountMessages(refusing, Kind::kGreeting), 3);
    EXPECT_EQ(Content(out), Bytes(PatternMemory()));
    // The port found is not stored.
    EXPECT_EQ(platform::ReadProfileInt(settingsFile, "setup", "CommPort", 0), 1);
}

TEST_F(CliTransferTest, TheSettingsFileChoosesTheAccessModeAndTheEchoReadBack) {
    // The two keys are tried as pairs: one access mode over a plain cable, the other over a cable
    // that echoes, with the echo read-back switched on to match it.
    const struct {
        const char* commType;
        const char* echoReadback;
        bool echoingCable;
    } cases[] = {{"1", "0", false}, {"0", "1", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("CommType ") + c.commType + ", type " + c.echoReadback);
        // Both keys are written on each pass, because the settings file carries over from one case
        // to the next. The program is started afresh below and so meets the new values.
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
        // Every one of these texts has to appear in standard error.
        std::vector<std::string> said;
    } cases[] = {
        {"greeting refused", {.refuseGreeting = true}, false, 3, {"no radio answered", "no answer"}},
        {"read answer for another address", {.wrongAddressAt = 0x0400}, false, 4, {"0x0400"}},
        {"write refused", {.refuseWriteAt = 0x0A20}, true, 5, {"0x0A20", "partial write", "programming mode"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        radio_sim::RadioSim& radio = StartRadio(WithFaults(c.faults));
        // For a read this is the output file, which must keep its old bytes when the transfer
        // fails; for a write it is the input. Making it anew in each pass keeps the cases
        // independent.
        const std::string file = File("kept.data", Bytes(PatternMemory(42)));
        // --force is needed because the pattern memories hold values that the check of the image
        // refuses, which would end the run before the radio's fault is met.
        const auto result = c.write ? Cli({"write", "--force", "--device", radio.DevicePath(), file})
                                    : Cli({"read", "--device", radio.DevicePath(), "-o", file});
        EXPECT_EQ(result.exitCode, c.exitCode);
        for (const auto& text : c.said) EXPECT_NE(result.err.find(text), std::string::npos) << result.err;
        EXPECT_EQ(Content(file), Bytes(PatternMemory(42)));
        // After a failure no end command is sent. This differs from Ctrl+C, where the program
        // still releases the radio from programming mode.
        EXPECT_EQ(CountMessages(radio, Kind::kEnd), 0);
    }
}

TEST_F(CliTransferTest, ACableThatEchoesIsSaidAndNothingReadThroughItIsKeptOrWritten) {
    radio_sim::RadioSim& radio = StartRadio(WithFaults({.echo = true}));
    // Cli passes TORVIA_HOME alone, so these runs call RunProgram directly and give --patience
    // themselves. XDG_DATA_HOME keeps the backups inside the test's folder, where the test can
    // look for them.
    const std::vector<std::string> environment{"TORVIA_HOME=" + folder.string(),
                                               "XDG_DATA_HOME=" + (folder / "data").string()};
    const std::string file = File("kept.data", Bytes(PatternMemory(42)));
    const struct Case {
        const char* what;
        std::vector<std::string> arguments;
    } cases[] = {
        {"read", {"read", "--patience", "8", "--device", radio.DevicePath(), "-o", file}},
        {"diff with the radio", {"diff", "--patience", "8", "--device", radio.DevicePath(), file}},
        {"write with backup", {"write", "--patience", "8", "--force", "--backup", "--device", radio.DevicePath(), file}},
    };
    // One radio serves all three cases and its message list keeps growing, so the write count of
    // zero below covers every run so far.
    for (const Case& c : cases) {
        const auto result = RunProgram("torvia-cli", c.arguments, environment);
        // Only failure is required here, since the commands differ; what they share is the
        // message.
        EXPECT_NE(result.exitCode, 0) << c.what;
        EXPECT_NE(result.err.find("the cable echoes what is sent"), std::string::npos) << c.what << ": " << result.err;
        // The echo has to be named as the cause, without the more general complaint about a
        // missing answer beside it.
        EXPECT_EQ(result.err.find("answer was missing"), std::string::npos) << c.what << ": " << result.err;
        EXPECT_EQ(Content(file), Bytes(PatternMemory(42))) << c.what;
        // The image read for --backup came through the echoing cable, so it must not be stored as
        // if it were the radio's content.
        EXPECT_TRUE(ListRadioBackups(folder / "data/torvia/radio-backups").empty()) << c.what << ": nothing kept";
        EXPECT_EQ(CountMessages(radio, Kind::kWrite), 0) << c.what << ": nothing written";
    }
}

TEST_F(CliTransferTest, WriteWithBackupWritesNothingWhenTheBackupCannotBeKept) {
    radio_sim::RadioSim& radio = StartRadio();
    // A regular file stands where the data folder should be, so no folder can be created below it.
    // Unlike permission bits, this also holds when the tests run as root.
    std::ofstream(folder / "file") << "in the way";
    const std::string file = File("new.data", Bytes(PatternMemory(42)));
    const std::vector<std::string> environment{"TORVIA_HOME=" + folder.string(),
                                               "XDG_DATA_HOME=" + (folder / "file").string()};
    const auto single = RunProgram(
        "torvia-cli", {"write", "--patience", "8", "--force", "--backup", "--device", radio.DevicePath(), file},
        environment);
    EXPECT_EQ(single.exitCode, 6) << single.err;
    EXPECT_NE(single.err.find("nothing was written: the backup asked for could not be kept"), std::string::npos)
        << single.err;
    // The message must also name the device concerned.
    EXPECT_NE(single.err.find("the radio on " + radio.DevicePath()), std::string::npos) << single.err;
    EXPECT_EQ(CountMessages(radio, Kind::kWrite), 0);

    radio_sim::RadioSim& second = StartRadio();
    // With two devices the outcome of each radio is reported in the table on standard output,
    // whereas a single radio's message goes to standard error.
    const auto several = RunProgram("torvia-cli",
                                    {"write", "--patience", "8", "--force", "--backup", "--device", radio.DevicePath(),
                                     "--device", second.DevicePath(), file},
                                    environment);
    EXPECT_EQ(several.exitCode, 6) << several.err;
    EXPECT_NE(several.out.find("not written: its backup could not be kept"), std::string::npos) << several.out;
    // The first radio's count includes the single run above; the sum is zero only if none of these
    // runs sent a write to either radio.
    EXPECT_EQ(CountMessages(radio, Kind::kWrite) + CountMessages(second, Kind::kWrite), 0);

    // Without --backup no backup is spoken of.
    const auto plain = RunProgram(
        "torvia-cli", {"write", "--patience", "8", "--force", "--device", radio.DevicePath(), "--device",
                       second.DevicePath(), file},
        environment);
    // The environment still has the unusable data folder, so success here shows that the folder
    // matters only when a backup is asked for.
    EXPECT_EQ(plain.exitCode, 0) << plain.err;
    EXPECT_EQ(plain.err.find("backed up"), std::string::npos) << plain.err;
}

TEST_F(CliTransferTest, NoRadioOnAnyPortNamesThePortsTried) {
    radio_sim::RadioSim& refusing = StartRadio(WithFaults({.refuseGreeting = true}));
    // All ports are first mapped to a path that does not exist, then port 2 is mapped again. The
    // reverse order would lose the refusing radio.
    for (int port = 1; port <= kLastScanPort; ++port) MapPort(port, (folder / "unplugged").string());
    MapPort(2, refusing.DevicePath());
    const auto result = Cli({"read", "--quiet", "--port", "2", "-o", (folder / "x.data").string()});
    EXPECT_EQ(result.exitCode, 3);
    const std::string silent = "COM2 (" + refusing.DevicePath() + "): no answer";
    EXPECT_NE(result.err.find(silent), std::string::npos) << result.err;
    // The first and the last occurrence coincide only if the text appears once. The expectation
    // before this one rules out that both are npos.
    EXPECT_EQ(result.err.find(silent), result.err.rfind(silent)) << "said once, though tried first and in the scan";
    // Ports 1 to 24 without port 2 leave 1 and 3 to 24, and the neighbours are folded into one
    // range.
    EXPECT_NE(result.err.find("not present: COM1, COM3-COM24"), std::string::npos) << result.err;
    // A read that finds no radio must not leave an empty output file behind.
    EXPECT_FALSE(std::filesystem::exists(folder / "x.data"));
}

TEST_F(CliTransferTest, WriteStoresTheImageBelowTheReadOnlyArea) {
    radio_sim::RadioSim& radio = StartRadio();
    const Image image = PatternMemory(7);
    const auto result =
        Cli({"write", "--force", "--quiet", "--device", radio.DevicePath(), File("in.data", Bytes(image))});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // The program can exit before the simulator has handled its last message, so the memory is
    // inspected only after the end command has arrived.
    ASSERT_TRUE(AwaitEndCommands(radio, 1));
    const Image stored = radio.CurrentMemory();
    // Only the bytes below kWritableEnd are compared, because the write does not touch those above
    // it.
    EXPECT_TRUE(std::equal(image.begin(), image.begin() + radio::kWritableEnd, stored.begin()));
    // The byte at 0x1C00 lies in the read-only area and must still be the radio's own, not the one
    // from the image.
    EXPECT_EQ(stored[0x1C00], PatternMemory()[0x1C00]);
}

TEST_F(CliTransferTest, WriteRefusesAFileThatIsNotAWholeImage) {
    radio_sim::RadioSim& radio = StartRadio();
    // An empty file, a short one, and the sizes one byte below and one above the 8192 of an image:
    // the size has to match exactly, with no padding or cutting.
    for (const std::size_t size : {std::size_t{0}, std::size_t{100}, std::size_t{8191}, std::size_t{8193}}) {
        const auto result = Cli({"write", "--device", radio.DevicePath(), File("cut.data", std::string(size, 'x'))});
        EXPECT_EQ(result.exitCode, 6) << size;
        EXPECT_NE(result.err.find("not the 8192 of a memory image"), std::string::npos) << result.err;
    }
    // A file that cannot be read has the same status as one of the wrong size.
    EXPECT_EQ(Cli({"write", "--device", radio.DevicePath(), (folder / "absent.data").string()}).exitCode, 6);
    // Covers all five runs above: the file is checked before the radio gets its first message.
    EXPECT_TRUE(radio.Messages().empty());
}

TEST_F(CliTransferTest, WriteRefusesAnImageWithValuesNoEditorMakesUnlessForced) {
    radio_sim::RadioSim& radio = StartRadio();
    const std::string file = File("odd.data", Bytes(PatternMemory(7)));
    const auto refused = Cli({"write", "--device", radio.DevicePath(), file});
    EXPECT_EQ(refused.exitCode, 6);
    // The text runs across the line break to show that the list of offending fields follows
    // directly and starts with the first channel.
    EXPECT_NE(refused.err.find("no editor makes; nothing was written:\n  Channel 1 RX frequency: "), std::string::npos)
        << refused.err;
    EXPECT_NE(refused.err.find("Give --force"), std::string::npos) << refused.err;
    // Has to come before the forced write below, which does talk to the radio.
    EXPECT_TRUE(radio.Messages().empty());
    // The same file is accepted with --force, so the values alone were the reason for the refusal.
    EXPECT_EQ(Cli({"write", "--force", "--quiet", "--device", radio.DevicePath(), file}).exitCode, 0);
}

TEST_F(CliTransferTest, VerifyReadsTheWrittenPartBack) {
    radio_sim::RadioSim& radio = StartRadio();
    const auto result = Cli({"write", "--force", "--quiet", "--verify", "--device", radio.DevicePath(),
                             File("in.data", Bytes(PatternMemory(3)))});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // --quiet silences the progress but not the result of the check, which goes to standard
    // output.
    EXPECT_EQ(result.out, "verified\n");
    // The check greets the radio again: one greeting for the write and one for reading back.
    EXPECT_EQ(CountMessages(radio, Kind::kGreeting), 2);
    // A whole image takes 128 reads, so each covers 8192 / 128 = 64 bytes. 112 of them make 7168
    // bytes, which is 0x1C00: the check stops where the read-only area begins.
    EXPECT_EQ(CountMessages(radio, Kind::kRead), 112);
}

TEST_F(CliTransferTest, AWriteWithItsBackupAndCheckIsOneProgressOfThreeSteps) {
    radio_sim::RadioSim& radio = StartRadio();
    // Called without Cli so that XDG_DATA_HOME can direct the backup into the test's folder.
    const auto result = RunProgram("torvia-cli",
                                   {"write", "--patience", "8", "--force", "--backup", "--verify", "--device",
                                    radio.DevicePath(), File("in.data", Bytes(PatternMemory(3)))},
                                   {"TORVIA_HOME=" + folder.string(), "XDG_DATA_HOME=" + (folder / "data").string()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // find gives the first occurrence, so these are the places where the backup and the write
    // begin. The check is looked up at 100% to show that it also finished.
    const std::size_t backup = result.err.find("step 1/3 backing up 0%");
    const std::size_t write = result.err.find("step 2/3 writing 0%");
    const std::size_t check = result.err.find("step 3/3 verifying 100%");
    EXPECT_NE(backup, std::string::npos) << result.err;
    EXPECT_NE(write, std::string::npos) << result.err;
    EXPECT_NE(check, std::string::npos) << result.err;
    // The positions in the text stand for the order in time: the backup must start before the
    // write, or it would not hold the radio's old content.
    EXPECT_TRUE(backup < write && write < check) << result.err;
}

TEST_F(CliTransferTest, VerifyNamesTheFieldTheRadioDidNotStore) {
    // The write itself reports no error for this block, so only the comparison after reading back
    // can reveal the loss.
    radio_sim::RadioSim& radio = StartRadio(WithFaults({.forgetWriteAt = 0x0140}));
    const auto result = Cli({"write", "--force", "--quiet", "--verify", "--device", radio.DevicePath(),
                             File("in.data", Bytes(PatternMemory(3)))});
    EXPECT_EQ(result.exitCode, 5);
    // The forgotten block is channel 21's record.
    EXPECT_NE(result.err.find("fields of the radio differ"), std::string::npos) << result.err;
    // 0x0140 is 320, which fits records of 16 bytes counted from address 0: twenty channels lie
    // before it, so the block belongs to channel 21.
    EXPECT_NE(result.err.find("\n  Channel 21 RX frequency: wrote bytes "), std::string::npos) << result.err;
    // The word "verified" must not appear when the check found a difference.
    EXPECT_EQ(result.out, "");
}

// diff against a radio reads it as read does and names what differs.
TEST_F(CliTransferTest, DiffWithTheRadioReadsItAndNamesWhatDiffers) {
    radio_sim::RadioSim& radio = StartRadio();
    // A copy: changing it below leaves the radio as it was, so the second file differs from the
    // radio by exactly one bit.
    radio_sim::Memory memory = radio.CurrentMemory();
    const std::string same = File("same.data", Bytes(memory));
    memory[0x1A00] ^= 0x01;  // the squelch level
    const std::string other = File("other.data", Bytes(memory));
    // The file stands before the options here, so the order of the two must not matter to the
    // program.
    const auto equal = Cli({"diff", same, "--quiet", "--device", radio.DevicePath()});
    EXPECT_EQ(equal.exitCode, 0) << equal.err;
    EXPECT_NE(equal.out.find("are the same"), std::string::npos) << equal.out;
    const auto differs = Cli({"diff", other, "--quiet", "--device", radio.DevicePath()});
    // Status 1 means that differences were found, and 0 that there were none.
    EXPECT_EQ(differs.exitCode, 1) << differs.err;
    EXPECT_NE(differs.out.find("settings:\n  squelch level: "), std::string::npos) << differs.out;
    // One flipped bit must be counted as one difference.
    EXPECT_NE(differs.out.find(" in the radio\n1 difference\n"), std::string::npos) << differs.out;
}

TEST_F(CliTransferTest, BadCommandLinesExitWithUsage) {
    // Each line breaks one rule: no output, both a port and a device, a port that is not a number,
    // a stray argument, no input file, and two input files. Cli still adds --patience, which is
    // valid and so not the cause of the refusal.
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
    // The folder "no" is never created, so the output file cannot be opened.
    const auto result = Cli({"read", "--device", radio.DevicePath(), "-o", (folder / "no" / "x.data").string()});
    EXPECT_EQ(result.exitCode, 6);
    // The output is checked first; otherwise a complete read could end with nowhere to put its
    // result.
    EXPECT_TRUE(radio.Messages().empty());
}

TEST_F(CliTransferTest, CtrlCStopsTheReadAfterTheCurrentBlockAndKeepsTheFile) {
    radio_sim::RadioSim& radio = StartRadio();
    const std::string file = File("kept.data", "old content");
    const std::string program = std::string(TORVIA_BIN_DIR) + "/torvia-cli";
    const std::string home = folder.string();
    // Forks by itself so that it can assert on each step of waiting, and runs without the
    // stretched time-outs that Interrupted adds.
    const pid_t child = ::fork();
    if (child == 0) {
        ::setenv("TORVIA_HOME", home.c_str(), 1);
        ::execl(program.c_str(), program.c_str(), "read", "--quiet", "--device", radio.DevicePath().c_str(), "-o",
                file.c_str(), static_cast<char*>(nullptr));
        // Reached only if execl fails; the child must not go on as a second copy of the test
        // program.
        std::_Exit(127);
    }
    ASSERT_GT(child, 0);
    // Five reads out of 128 put the signal well inside the transfer. The wait is bounded so that a
    // program that never starts reading cannot hang the test.
    for (int waited = 0; waited < 3000 && CountMessages(radio, Kind::kRead) < 5; ++waited) platform::SleepMs(1);
    ::kill(child, SIGINT);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Fails if the signal killed the program, which would have left it no chance to release the
    // radio.
    ASSERT_TRUE(WIFEXITED(status));
    // 128 plus the signal number, and SIGINT is 2.
    EXPECT_EQ(WEXITSTATUS(status), 130);
    EXPECT_EQ(Content(file), "old content");
    // 128 reads make a whole image, so fewer show that the transfer was cut short.
    EXPECT_LT(CountMessages(radio, Kind::kRead), 128);
    EXPECT_TRUE(AwaitEndCommands(radio, 1)) << "the radio is released from programming mode";
}

TEST_F(CliTransferTest, TheMessagesSayWhatTheRadioHoldsAfterAWriteThatDidNotFinish) {
    // The first case fails before any block is stored, so the message must not speak of a partial
    // write. In the second the fault concerns read answers only, so the write runs to its end and
    // the check fails at 0x0400.
    const struct {
        const char* name;
        radio_sim::Faults faults;
        std::vector<std::string> extra;  // options before the file
        int exitCode;
        std::vector<std::string> said;
        std::vector<std::string> notSaid;
    } cases[] = {
        {"write refused at its first block",
         {.refuseWriteAt = 0x0000},
         {},
         5,
         {"0x0000", "Nothing was written", "switch it off and on"},
         {"partial write"}},
        {"verify read fails after a complete write",
         {.wrongAddressAt = 0x0400},
         {"--verify"},
         4,
         {"reading failed at block 0x0400", "the write itself completed", "could not be finished"},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        radio_sim::RadioSim& radio = StartRadio(WithFaults(c.faults));
        std::vector<std::string> arguments{"write", "--force", "--quiet", "--device", radio.DevicePath()};
        // The extra options have to come before the file, which is added last.
        arguments.insert(arguments.end(), c.extra.begin(), c.extra.end());
        arguments.push_back(File("in.data", Bytes(PatternMemory(3))));
        const auto result = Cli(arguments);
        // The status follows the step that failed: 4 for the read of the check, although the
        // command was a write, and 5 for the write itself.
        EXPECT_EQ(result.exitCode, c.exitCode);
        for (const auto& text : c.said) EXPECT_NE(result.err.find(text), std::string::npos) << result.err;
        for (const auto& text : c.notSaid) EXPECT_EQ(result.err.find(text), std::string::npos) << result.err;
    }
}

TEST_F(CliTransferTest, CtrlCSaysWhatTheRadioHoldsAndActsWithinOneHandshake) {
    const struct {
        const char* name;
        radio_sim::Faults faults;
        bool verify;
        // When Ctrl+C is pressed: once the radio has had this many messages of this kind.
        Kind kind;
        // Chosen to land inside the phase under test. Without --backup the only reads are those of
        // the check, so five reads mean that the write is already over.
        int count;
        std::vector<std::string> said;
    } cases[] = {
        {"during the write", {}, false, Kind::kWrite, 5, {"cancelled", "partial write: write again"}},
        {"during the verify read", {}, true, Kind::kRead, 5, {"the write itself completed", "could not be finished"}},
        {"during a port scan over silent ports",
         {.silent = true},
         false,
         Kind::kGreeting,
         1,
         {"cancelled\nNothing was written."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        radio_sim::RadioSim& radio = StartRadio(WithFaults(c.faults));
        // No device is given, so the program goes by port number. With every port mapped to this
        // radio, none is skipped as missing, and a silent one costs a full handshake at each port.
        for (int port = 1; port <= kLastScanPort; ++port) MapPort(port, radio.DevicePath());
        std::vector<std::string> arguments{"write", "--force", "--quiet"};
        if (c.verify) arguments.push_back("--verify");
        arguments.push_back(File("in.data", Bytes(PatternMemory(3))));
        // The condition is evaluated in the test process while the program runs, and looks only at
        // what the radio has received.
        const auto result = Interrupted(arguments, [&] { return CountMessages(radio, c.kind) >= c.count; });
        EXPECT_EQ(result.exitCode, 130);
        for (const auto& text : c.said) EXPECT_NE(result.err.find(text), std::string::npos) << result.err;
        // The scan stops after the handshake attempt it is in, not after
        // 25 ports of three attempts each.
        EXPECT_LE(CountMessages(radio, Kind::kGreeting), c.verify ? 3 : 2);
    }
}

TEST_F(CliTransferTest, ACommPortOutsideOneToTwentyFourIsPortOneWithANote) {
    radio_sim::RadioSim& radio = StartRadio();
    // Only port 1 leads to a radio, so the reads below succeed only if the unusable number falls
    // back to it.
    MapPort(1, radio.DevicePath());
    // The note quotes the file, also where the number was clamped to read it.
    for (const char* port : {"0", "-2147483648", "25", "99999999999"}) {
        SCOPED_TRACE(port);
        Setting("setup", "CommPort", port);
        // Neither --port nor --device is given, so that CommPort decides where to start.
        const auto result = Cli({"read", "--quiet", "-o", (folder / "x.data").string()});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        // The number has to appear as it was typed. 99999999999 does not fit in 32 bits, so a note
        // made from the parsed value would show something else. The note also appears despite
        // --quiet.
        EXPECT_NE(result.err.find(std::string("CommPort=") + port), std::string::npos) << result.err;
        EXPECT_NE(result.err.find("port 1 is tried first"), std::string::npos) << result.err;
    }
}

TEST_F(CliTransferTest, ADeviceAnotherTransferHoldsIsInUseByAnotherProgram) {
    // As root the terminal's exclusive mode let a second read through; the
    // lock every transfer takes stops it.
    radio_sim::RadioSim& radio = StartRadio();
    // The lock taken below belongs to this open descriptor, so it conflicts with the one the
    // program takes through its own. O_NOCTTY keeps the device from becoming the test's
    // controlling terminal.
    const int holder = ::open(radio.DevicePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(holder, 0);
    // LOCK_NB makes the test fail at once, not wait, should something else already hold the
    // device.
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
    const auto result = Cli({"read", "--quiet", "--device", radio.DevicePath(), "-o", (folder / "x.data").string()});
    ::close(holder);
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_NE(result.err.find("in use by another program"), std::string::npos) << result.err;
    // The lock is tried before the greeting, so a transfer already running on the device is not
    // disturbed.
    EXPECT_TRUE(radio.Messages().empty());
}

}  // namespace

namespace {

// Several radios at once: three simulated radios, all written together.
TEST_F(CliTransferTest, SeveralRadiosAreWrittenTogetherAndTheTableNamesEachResult) {
    const struct {
        const char* name;
        radio_sim::Faults second;  // the faults of the second radio
        // The status of the whole run is that of the radio that failed, even though the other two
        // succeeded.
        int exitCode;
        std::string secondResult;
    } cases[] = {
        {"all succeed", {}, 0, "verified"},
        {"one silent", {.silent = true}, 3, "failed: no radio answered"},
        {"one refusing the write half-way",
         {.refuseWriteAt = 0x0C00},
         5,
         "failed: writing failed at address 0x0C00; the radio holds a partial write"},
    };
    const std::string image = File("fleet.data", Bytes(PatternMemory(5)));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets three new radios, so memory written by an earlier case cannot pass for a
        // success.
        radio_sim::RadioSim& first = StartRadio();
        radio_sim::RadioSim& second = StartRadio(WithFaults(c.second));
        radio_sim::RadioSim& third = StartRadio();
        const auto result = Cli({"write", "--force", "--verify", "--device", first.DevicePath(), "--device",
                                 second.DevicePath(), "--device", third.DevicePath(), image});
        EXPECT_EQ(result.exitCode, c.exitCode) << result.out << result.err;
        EXPECT_NE(result.out.find("device"), std::string::npos) << result.out;
        // Whatever happens to the second radio, its neighbours on both sides must be written
        // completely.
        for (radio_sim::RadioSim* radio : {&first, &third}) {
            // The trailing space ends the path, so that a device whose name ends in 1 is not found
            // in one ending in 12.
            EXPECT_NE(result.out.find(radio->DevicePath() + " "), std::string::npos) << result.out;
            // No wait for the end command is needed: --verify has already read these bytes back
            // from the radio.
            const radio_sim::Memory written = radio->CurrentMemory();
            const Image expected = PatternMemory(5);
            EXPECT_TRUE(std::equal(expected.begin(), expected.begin() + radio::kWritableEnd, written.begin()));
        }
        EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 4) << "a header and a row per radio";
        EXPECT_NE(result.out.find(c.secondResult), std::string::npos) << result.out;
    }
}

TEST_F(CliTransferTest, SeveralRadiosAreReadIntoTheirOwnFiles) {
    radio_sim::RadioSim& first = StartRadio(DefaultOptions());
    radio_sim::Options other = DefaultOptions();
    // The two radios hold different contents, so files that were swapped would be noticed.
    other.memory = PatternMemory(9);
    radio_sim::RadioSim& second = StartRadio(other);
    const std::string a = (folder / "a.data").string();
    const std::string b = (folder / "b.data").string();
    const auto result =
        Cli({"read", "--quiet", "--device", first.DevicePath(), "-o", a, "--device", second.DevicePath(), "-o", b});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(Content(a), Bytes(PatternMemory()));
    EXPECT_EQ(Content(b), Bytes(PatternMemory(9)));
    // Two radios with one output are a usage error, not a read of the first radio alone.
    EXPECT_EQ(Cli({"read", "--device", first.DevicePath(), "--device", second.DevicePath(), "-o", a}).exitCode, 2)
        << "an output for each radio";
}

TEST_F(CliTransferTest, TwoRadiosAreNeverReadIntoOneFile) {
    radio_sim::RadioSim& first = StartRadio(DefaultOptions());
    radio_sim::RadioSim& second = StartRadio(DefaultOptions());
    const std::string same = (folder / "same.data").string();
    // On the first pass the link points to a file that does not exist yet, so the program cannot
    // rely on comparing existing files and has to resolve the path.
    std::filesystem::create_symlink(same, folder / "link.data");
    // The same file by its plain path, by a path with an extra "." in it, and through the symbolic
    // link.
    const std::string otherSpellings[] = {same, (folder / "." / "same.data").string(), (folder / "link.data").string()};
    for (const bool exists : {false, true}) {
        // The second pass repeats the spellings with the target in place, since existing and new
        // files may be recognised in different ways.
        if (exists) File("same.data", Bytes(PatternMemory(4)));
        for (const std::string& other : otherSpellings) {
            SCOPED_TRACE(other + (exists ? ", existing" : ", new"));
            const auto result =
                Cli({"read", "--device", first.DevicePath(), "-o", same, "--device", second.DevicePath(), "-o", other});
            EXPECT_EQ(result.exitCode, 2) << result.err;
            EXPECT_NE(result.err.find("are the same file"), std::string::npos) << result.err;
        }
    }
    // The sum covers all six runs above.
    EXPECT_EQ(CountMessages(first, Kind::kGreeting) + CountMessages(second, Kind::kGreeting), 0)
        << "refused before any radio is asked";
}

TEST_F(CliTransferTest, CtrlCCancelsEveryRadioOfTheRun) {
    radio_sim::RadioSim& first = StartRadio();
    radio_sim::RadioSim& second = StartRadio();
    // The wait looks at the first radio only. How far the second has come is not known, so the
    // checks below do not depend on it.
    const auto result = Interrupted({"write", "--force", "--quiet", "--device", first.DevicePath(), "--device",
                                     second.DevicePath(), File("in.data", Bytes(PatternMemory(3)))},
                                    [&] { return CountMessages(first, Kind::kWrite) >= 5; });
    EXPECT_EQ(result.exitCode, 130);
    EXPECT_NE(result.err.find("stopping every radio"), std::string::npos) << result.err;
    EXPECT_NE(result.out.find("cancelled; the radio holds a partial write: write again"), std::string::npos)
        << result.out;
    // The table must not warn of a radio left in programming mode, because a cancelled run
    // releases each one; the loop below confirms it at the radios.
    EXPECT_EQ(result.out.find("programming mode"), std::string::npos) << result.out;
    for (radio_sim::RadioSim* radio : {&first, &second}) {
        EXPECT_TRUE(AwaitReleased(*radio)) << "every radio is released from programming mode";
    }
}

}  // namespace

namespace {

// Every polite way of stopping a write cancels it the same way: the port
// closed, what the radio holds said, the signal's exit status.
TEST_F(CliTransferTest, TermHangUpAndASecondCtrlCCancelLikeTheFirst) {
    // The statuses are 128 plus the signal number: 15 gives 143, 1 gives 129 and 2 gives 130. When
    // a second signal follows, the first still decides the status, and a SIGPIPE must not kill the
    // program during its cleanup.
    const struct {
        const char* name;
        std::vector<int> signals;
        int exitCode;
    } cases[] = {
        {"SIGTERM", {SIGTERM}, 143},
        {"SIGHUP", {SIGHUP}, 129},
        {"Ctrl+C twice", {SIGINT, SIGINT}, 130},
        {"Ctrl+C, then SIGPIPE", {SIGINT, SIGPIPE}, 130},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        radio_sim::RadioSim& radio = StartRadio();
        // Five writes in, the radio already holds part of the image, which is why each of these
        // signals has to lead to the message about a partial write.
        const auto result = Interrupted(
            {"write", "--force", "--quiet", "--device", radio.DevicePath(), File("in.data", Bytes(PatternMemory(3)))},
            [&] { return CountMessages(radio, Kind::kWrite) >= 5; }, c.signals);
        EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
        EXPECT_NE(result.err.find("partial write"), std::string::npos) << result.err;
    }
}

}  // namespace

namespace {

// Each radio of a run gets its own row with the real reason it failed, as
// a single radio's message gives it; the others are written all the same.
TEST_F(CliTransferTest, EachRadiosRowSaysWhyItsDeviceFailed) {
    radio_sim::RadioSim& good = StartRadio();
    radio_sim::RadioSim& held = StartRadio();
    // Keeps the second radio's device open until the test ends, so it is busy in each pass of the
    // loop.
    platform::SerialDevice holder;
    std::error_code error;
    ASSERT_TRUE(holder.Open(held.DevicePath(), platform::SerialDevice::Writes::kBlocking, error)) << error.message();
    // Opening a FIFO for one direction normally waits for a peer, so the program has to recognise
    // it without getting stuck.
    const std::string fifo = (folder / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(folder / "folder");
    // Each device fails for a different reason, and the row has to give that reason in place of a
    // general one.
    const struct {
        const char* name;
        std::string device;
        std::string said;
    } cases[] = {
        {"busy device", held.DevicePath(), "in use by another program"},
        {"regular file", File("plain.data", "x"), "not a serial device"},
        {"FIFO", fifo, "not a serial device"},
        {"character device", "/dev/null", "not a serial device"},
        {"folder", (folder / "folder").string(), "a folder, not a serial device"},
        {"missing path", (folder / "missing").string(), "no such device"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The good radio comes first and is written again on each pass; a neighbour that cannot be
        // opened must not hold it back.
        const auto result = Cli({"write", "--force", "--device", good.DevicePath(), "--device", c.device,
                                 File("in.data", Bytes(PatternMemory(3)))});
        // A device that cannot be opened gives the same status as a radio that does not answer.
        EXPECT_EQ(result.exitCode, 3) << result.out;
        EXPECT_NE(result.out.find(good.DevicePath() + "  "), std::string::npos) << result.out;
        EXPECT_NE(result.out.find("written"), std::string::npos) << result.out;
        EXPECT_NE(result.out.find("failed: " + c.said), std::string::npos) << result.out;
        // Nothing was sent to these devices, so saying that no radio answered would hide the
        // actual cause.
        EXPECT_EQ(result.out.find("no radio answered"), std::string::npos) << result.out;
        // The live progress says the failed radio failed, never "writing".
        EXPECT_EQ(result.err.find(c.device + " writing"), std::string::npos) << result.err;
        EXPECT_NE(result.err.find(c.device + " failed"), std::string::npos) << result.err;
    }
    // The radio behind the busy device must not have been greeted by any of the runs.
    EXPECT_EQ(CountMessages(held, Kind::kGreeting), 0);
}

TEST_F(CliTransferTest, OneDeviceGivenTwiceIsRefusedBeforeAnyRadioIsAsked) {
    radio_sim::RadioSim& radio = StartRadio();
    const std::filesystem::path link = folder / "cable";
    std::filesystem::create_symlink(radio.DevicePath(), link);
    const std::filesystem::path device(radio.DevicePath());
    // The same device by its own path, through a symbolic link, and with an extra "." as in
    // /dev/pts/./5. Comparing the strings would catch only the first.
    const std::string spellings[] = {radio.DevicePath(), link.string(),
                                     (device.parent_path() / "." / device.filename()).string()};
    for (const std::string& other : spellings) {
        SCOPED_TRACE(other);
        for (const char* command : {"write", "read"}) {
            std::vector<std::string> arguments{command, "--device", radio.DevicePath(), "--device", other};
            // With --force the image cannot be refused for its values, which leaves the repeated
            // device as the reason.
            if (std::string(command) == "write") arguments.push_back("--force");
            // Reading needs an output for each device. The two names differ, so the refusal cannot
            // come from the rule against a shared output file.
            if (std::string(command) == "read") {
                arguments.insert(arguments.end(),
                                 {"-o", (folder / "a.data").string(), "-o", (folder / "b.data").string()});
            } else {
                arguments.push_back(File("in.data", Bytes(PatternMemory(3))));
            }
            const auto result = Cli(arguments);
            EXPECT_EQ(result.exitCode, 2) << result.err;
            EXPECT_NE(result.err.find("are the same device"), std::string::npos) << result.err;
        }
    }
    // Six runs, a write and a read for each spelling, and not one greeting: the comparison is made
    // before a device is used.
    EXPECT_EQ(CountMessages(radio, Kind::kGreeting), 0);
}

}  // namespace
