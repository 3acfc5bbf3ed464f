/*
 * Runs the torvia-cli program as a separate process on files in a temporary folder and checks its
 * exit code, its printed text and the bytes it leaves on disk. A typical test writes a CSV list
 * beside a prepared memory image, runs an import, reads the image file back and either decodes
 * single channels or compares it whole with the image kept in memory. That image in memory is the
 * state before the run, so it must not be changed unless the file is written again. Exit code 0
 * stands for a full success, 1 for skipped rows, 2 for a bad command line and 6 for a file that is
 * refused.
 */
#include "image/channel_csv.h"
#include "image/channel_records.h"
#include "image/factory_content.h"
#include "image/image_check.h"
#include "image/torvia_doc.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using testsupport::RunProgram;

// Pointer and length are both given because an image holds zero bytes, at which a string made from
// the pointer alone would end.
std::string ImageBytes(const Image& image) {
    return std::string(reinterpret_cast<const char*>(image.data()), image.size());
}

// A program folder of our own with CP1252 names and the default band
// limits, and a memory image with two channels in use.
class ChannelListCommandsTest : public ::testing::Test {
protected:
    // Channel indexes count from 0 while lists and messages count from 1: index 0 is Location 1
    // and index 9 is Location 10. The file is written last so that it holds both channels.
    ChannelListCommandsTest() {
        folder.Write("home/Data/setting.txt", "[setup]\nCodePage=CP1252\n");
        ResetImage(image);
        SetChannelRxFrequencyText(image, 0, "145.5");
        // In CP1252 the one byte E9 is é. The export test looks for the same letter in the printed
        // list, so it also covers the conversion by the code page that setting.txt selects.
        SetChannelNameText(image, 0, "Caf\xE9");
        SetChannelRxFrequencyText(image, 9, "435.0125");
        imagePath = folder.Write("radio.data", ImageBytes(image)).string();
    }

    // TORVIA_HOME points at the fixture's own folder, so the settings in force are those the
    // constructor wrote and not those of whoever runs the tests.
    testsupport::ProgramResult Run(const std::vector<std::string>& arguments) const {
        return RunProgram("torvia-cli", arguments, {"TORVIA_HOME=" + (folder.path / "home").string()});
    }

    testsupport::TempDir folder;
    Image image{};
    std::string imagePath;
};

// Locations 3 and 4 are empty in the fixture's image, so a plain import of this list overwrites no
// channel in use. Its lines end in CR LF; several lists below end in LF alone, and both are
// accepted.
const std::string kList =
    "Location,Name,Frequency\r\n"
    "3,Three,146.5\r\n"
    "4,Four,147.5\r\n";

TEST_F(ChannelListCommandsTest, ExportWritesTheListToStandardOutputOrToAFile) {
    const auto toOutput = Run({"export", imagePath});
    EXPECT_EQ(toOutput.exitCode, 0) << toOutput.err;
    // This shows only that the program and the library function agree. The row looked for next is
    // spelled out, which pins the format itself.
    EXPECT_EQ(toOutput.out, ExportChannelsCsv(image).text);
    EXPECT_NE(toOutput.out.find("1,Café,145.500000,"), std::string::npos) << toOutput.out;

    const std::string out = (folder.path / "list.csv").string();
    const auto toFile = Run({"export", imagePath, "-o", out});
    EXPECT_EQ(toFile.exitCode, 0) << toFile.err;
    // With -o the list goes to the file alone, and the file gets the very bytes that the first run
    // printed.
    EXPECT_EQ(toFile.out, "");
    EXPECT_EQ(folder.Read("list.csv"), toOutput.out);
}

TEST_F(ChannelListCommandsTest, ImportReplacesTheImageFileAndExits0WhenEveryRowWasImported) {
    folder.Write("in.csv", kList);
    const auto result = Run({"import", imagePath, (folder.path / "in.csv").string()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("2 imported, 0 skipped, 0 warnings"), std::string::npos) << result.out;
    // The expected image is built from the one before the import: Location 3 is index 2 and
    // Location 4 is index 3. Comparing whole files also proves that channels 1 and 10 and the
    // bytes outside the channels are untouched.
    Image expected = image;
    SetChannelRxFrequencyText(expected, 2, "146.5");
    SetChannelNameText(expected, 2, "Three");
    SetChannelRxFrequencyText(expected, 3, "147.5");
    SetChannelNameText(expected, 3, "Four");
    EXPECT_EQ(folder.Read("radio.data"), ImageBytes(expected));
}

TEST_F(ChannelListCommandsTest, ImportKeepsTheImageRulesAndSaysWhatItCorrected) {
    // A backlight level no editor makes, and a channel whose special tone
    // would stay on without a decode tone.
    image[0x1A03] = 14;
    // The constructor wrote the file before the backlight byte was changed, so it has to be
    // written again for the program to meet the level 14.
    imagePath = folder.Write("radio.data", ImageBytes(image)).string();
    folder.Write("in.csv", "Location,Frequency,Tone,rToneFreq\r\n3,146.5,Tone,88.5\r\n");
    // The dry run comes first because it must leave the file as it is: the real import below then
    // starts from the same uncorrected image and has the same thing to correct.
    const auto dryRun = Run({"import", imagePath, (folder.path / "in.csv").string(), "--dry-run"});
    EXPECT_NE(dryRun.out.find("would correct backlight"), std::string::npos) << dryRun.out;
    EXPECT_EQ(folder.Read("radio.data"), ImageBytes(image));

    const auto result = Run({"import", imagePath, (folder.path / "in.csv").string()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("corrected backlight"), std::string::npos) << result.out;
    CTorviaDoc written;
    std::error_code error;
    // The result is loaded as a document because the plausibility check takes one. A failed load
    // ends the test here, since the checks below would otherwise judge an image that was not read.
    ASSERT_TRUE(written.LoadDataFile(imagePath, error)) << error.message();
    // The level was 14 before the import; which value from 10 downwards it becomes is left open.
    EXPECT_LE(written.image[0x1A03], 10);
    EXPECT_EQ(FindImplausibleValues(written), std::vector<std::string>{}) << "the check before a write passes";
}

TEST_F(ChannelListCommandsTest, ImportWritesTheOtherRowsAndExits1WhenRowsWereSkipped) {
    folder.Write("in.csv", kList + "5,Five,600\r\n");
    const std::string out = (folder.path / "out.data").string();
    const auto result = Run({"import", imagePath, (folder.path / "in.csv").string(), "-o", out});
    // Exit code 1 does not mean that nothing was written: the two good rows are in the output file
    // all the same.
    EXPECT_EQ(result.exitCode, 1) << result.err;
    EXPECT_NE(result.out.find("line 4: skipped: Frequency 600 MHz lies outside both bands"), std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("2 imported, 1 skipped, 0 warnings"), std::string::npos) << result.out;
    EXPECT_EQ(folder.Read("radio.data"), ImageBytes(image));  // -o leaves the input alone
    Image written{};
    const std::string bytes = folder.Read("out.data");
    // The size is checked before the copy because std::copy writes as many bytes as the file holds
    // into an array of fixed size.
    ASSERT_EQ(bytes.size(), written.size());
    std::copy(bytes.begin(), bytes.end(), written.begin());
    EXPECT_EQ(FormatChannelName(written, 3), "Four");
    // Index 4 is Location 5, the skipped row, whose channel must stay empty.
    EXPECT_FALSE(IsChannelInUse(written, 4));
}

TEST_F(ChannelListCommandsTest, AppendPutsTheRowsIntoTheFirstEmptyChannels) {
    folder.Write("in.csv", kList);
    const auto result = Run({"import", imagePath, (folder.path / "in.csv").string(), "--append"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    const std::string bytes = folder.Read("radio.data");
    Image written{};
    std::copy(bytes.begin(), bytes.end(), written.begin());
    // With --append the Location column does not decide the place. The rows name 3 and 4, but
    // channel 1 is in use, so they land in channels 2 and 3, which are indexes 1 and 2.
    EXPECT_EQ(FormatChannelName(written, 1), "Three");
    EXPECT_EQ(FormatChannelName(written, 2), "Four");
}

TEST_F(ChannelListCommandsTest, ChannelsTheListDoesNotNameAreSaidAndClearedOnlyWithReplace) {
    folder.Write("in.csv", kList);
    const std::string list = (folder.path / "in.csv").string();
    // The order of the cases matters, as they share one image file that is not written anew
    // between them. The dry run changes nothing, the plain import keeps channels 1 and 10, and
    // only the last case clears them. Were that one first, the others would find no channel in use
    // outside the list.
    const struct Case {
        std::vector<std::string> options;
        const char* said;
        bool cleared;
    } cases[] = {
        {{"--dry-run", "--replace"}, "channels 1, 10 are in use and not in the list: would be cleared", false},
        {{}, "channels 1, 10 are in use and not in the list: kept", false},
        {{"--replace"}, "channels 1, 10 are in use and not in the list: cleared", true},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = {"import", imagePath, list};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const auto result = Run(arguments);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_NE(result.out.find(c.said), std::string::npos) << result.out;
        const std::string bytes = folder.Read("radio.data");
        Image written{};
        std::copy(bytes.begin(), bytes.end(), written.begin());
        // Indexes 0 and 9 are the channels 1 and 10 of the message; both are in use exactly when
        // the case does not clear them.
        EXPECT_EQ(IsChannelInUse(written, 0), !c.cleared) << c.said;
        EXPECT_EQ(IsChannelInUse(written, 9), !c.cleared) << c.said;
    }
}

TEST_F(ChannelListCommandsTest, DryRunPrintsTheReportAndWritesNothing) {
    folder.Write("in.csv", kList + "4,Again,148.5\r\n");
    const std::string out = (folder.path / "out.data").string();
    const auto result = Run({"import", imagePath, (folder.path / "in.csv").string(), "-o", out, "--dry-run"});
    // A dry run reports a skipped row by its exit code just as a real import does.
    EXPECT_EQ(result.exitCode, 1) << result.err;
    EXPECT_NE(result.out.find("line 4: skipped: an earlier row already names Location 4"), std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("2 would be imported, 1 skipped"), std::string::npos) << result.out;
    // Each field that would change, and only those.
    EXPECT_NE(result.out.find("would change Channel 3 name: \"\" -> \"Three\""), std::string::npos) << result.out;
    // An empty channel's frequency is shown as "none", not as zero, while an empty name above is
    // shown as a pair of quotes.
    EXPECT_NE(result.out.find("would change Channel 4 RX frequency: none -> 147.50000"), std::string::npos)
        << result.out;
    // The space after the number keeps this from matching "Channel 10".
    EXPECT_EQ(result.out.find("Channel 1 "), std::string::npos) << result.out;
    EXPECT_EQ(folder.Read("radio.data"), ImageBytes(image));
    // Neither possible target may be touched: the input keeps its bytes and the file named by -o
    // does not come into being.
    EXPECT_FALSE(std::filesystem::exists(out));
}

// These faults concern the list as a whole, so no row is imported. A fault in a single row skips
// that row and gives exit code 1 instead.
TEST_F(ChannelListCommandsTest, ARefusedListChangesNothingAndExits6) {
    const struct Case {
        const char* what;
        std::string list;  // written to in.csv
        bool missing;      // no in.csv at all
        const char* says;
    } cases[] = {
        {"no such file", "", true, "cannot read"},
        {"a memory image", ImageBytes(image), false, "is not a comma-separated text"},
        {"no Location column", "Channel,Frequency\n1,145.5\n", false, "has no Location column"},
        {"no Frequency column", "Location,Name\n1,A\n", false, "has no Frequency column"},
    };
    for (const Case& c : cases) {
        const std::filesystem::path list = folder.path / "in.csv";
        // The file is removed before each case so that none of them reads the list of the one
        // before.
        std::filesystem::remove(list);
        if (!c.missing) folder.Write("in.csv", c.list);
        const auto result = Run({"import", imagePath, list.string()});
        EXPECT_EQ(result.exitCode, 6) << c.what;
        // The reason for a refusal goes to the error output, whereas skipped rows are reported on
        // the standard output.
        EXPECT_NE(result.err.find(c.says), std::string::npos) << c.what << ": " << result.err;
        EXPECT_EQ(folder.Read("radio.data"), ImageBytes(image)) << c.what;
    }
}

TEST_F(ChannelListCommandsTest, AListWithoutHeaderWhoseFirstChannelHoldsAColumnNameIsRead) {
    // An exported channel with an encode tone has Tone = "Tone"; copied
    // from a spreadsheet without the header, its row is a row.
    folder.Write("in.csv", "5,Mode,145.500000,,0.000000,Tone,88.5\n");
    const auto result = Run({"import", imagePath, (folder.path / "in.csv").string()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    const std::string bytes = folder.Read("radio.data");
    Image written{};
    std::copy(bytes.begin(), bytes.end(), written.begin());
    // Without a header the columns are taken in the order of an export: Location 5, the name
    // "Mode", the frequency. "Mode" must not make the line pass for a header, which would lose the
    // channel.
    EXPECT_EQ(FormatChannelName(written, 4), "Mode");
    EXPECT_EQ(FormatChannelTone(written, 4, Side::transmit), "88.5");
}

TEST_F(ChannelListCommandsTest, AnUnreadableImageExits6) {
    folder.Write("in.csv", kList);
    const std::string absent = (folder.path / "absent.data").string();
    EXPECT_EQ(Run({"export", absent}).exitCode, 6);
    EXPECT_EQ(Run({"import", absent, (folder.path / "in.csv").string()}).exitCode, 6);
    // An import writes to the file it reads from, so a missing image must stop it before it
    // creates one.
    EXPECT_FALSE(std::filesystem::exists(absent));
}

TEST_F(ChannelListCommandsTest, BadCommandLinesPrintTheUsageAndExit2) {
    // The files named here do not exist. Exit code 2 instead of 6 thus shows that the command line
    // is judged before a file is opened. The last case combines two options that exclude each
    // other.
    const std::vector<std::string> cases[] = {
        {"export"},
        {"export", "a.data", "b.data"},
        {"export", "a.data", "--json"},
        {"import"},
        {"import", "a.data"},
        {"import", "a.data", "b.csv", "c"},
        {"import", "a.data", "b.csv", "--merge"},
        {"import", "a.data", "b.csv", "--append", "--replace"},
    };
    for (const auto& arguments : cases) {
        const auto result = Run(arguments);
        EXPECT_EQ(result.exitCode, 2) << arguments.size();
        // The usage printed is that of the command given, which is the first argument; each case
        // has at least one.
        EXPECT_NE(result.err.find("usage: torvia-cli " + arguments[0]), std::string::npos) << result.err;
    }
}

}  // namespace

namespace {

// Names such as ESC ] 0 ; ... BEL would retitle the terminal or clear it.
TEST(ControlCharactersTest, NeitherTheImportReportNorDumpPrintsThemRaw) {
    testsupport::TempDir folder;
    Image image{};
    ResetImage(image);
    const std::string path =
        folder.Write("r.data", std::string(reinterpret_cast<const char*>(image.data()), image.size())).string();
    // A hex escape in C++ takes in every hex digit that follows, so these two end safely at the
    // bracket and at the comma.
    const std::string list = folder.Write("l.csv", "Location,Name,Frequency\n1,\x1b]0;PWNED\x07,145.5\n").string();
    const auto imported = testsupport::RunProgram("torvia-cli", {"import", path, list});
    EXPECT_EQ(imported.out.find('\x1b'), std::string::npos) << imported.out;
    // The report quotes the name from the list with visible escapes, while the dump below shows
    // the name as the import stored it, with question marks.
    EXPECT_NE(imported.out.find("\\x1b]0;PWNED\\x07"), std::string::npos) << imported.out;
    const auto dumped = testsupport::RunProgram("torvia-cli", {"dump", path});
    EXPECT_EQ(dumped.exitCode, 0);
    EXPECT_NE(dumped.out.find("?]0;PWNED?"), std::string::npos) << "stored with ? for each control character";

    // A name that still holds a control byte (written by another tool) is
    // printed escaped.
    image[0x0C00] = 'A';
    // The byte is put straight into the image because an import would have replaced it with a
    // question mark.
    image[0x0C01] = 0x1B;
    image[0x0C02] = 0xFF;
    const std::string raw =
        folder.Write("raw.data", std::string(reinterpret_cast<const char*>(image.data()), image.size())).string();
    const auto dumpedRaw = testsupport::RunProgram("torvia-cli", {"dump", raw});
    EXPECT_EQ(dumpedRaw.out.find('\x1b'), std::string::npos);
}

}  // namespace

namespace {

// Of a list longer than any channel list the rows that fit are imported
// and the lines beyond them counted; a file far beyond any text file is
// refused unread.
TEST(ChannelListSizeTest, OfAListBeyondAnyChannelListTheStartIsImportedAndTheRestCounted) {
    testsupport::TempDir folder;
    Image image{};
    ResetImage(image);
    const std::string bytes(reinterpret_cast<const char*>(image.data()), image.size());
    const std::string path = folder.Write("r.data", bytes).string();
    // A line of commas as long as a small disk file can make it.
    const std::string list =
        folder.Write("big.csv", "Location,Frequency\n1,145.5\n2,146.0\n" + std::string(2 * 1024 * 1024, ',') +
                                    "\n3,147.0\n")
            .string();
    const auto result = testsupport::RunProgram("torvia-cli", {"import", path, list});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.out.find("line 4: skipped: 2 more rows were not read"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("2 imported, 2 skipped"), std::string::npos) << result.out;
    const std::string imported = folder.Read("r.data");
    // This is a view into the string, not a copy, so the string has to outlive it. The size is
    // checked before anything is read through it.
    const Image* written = reinterpret_cast<const Image*>(imported.data());
    ASSERT_EQ(imported.size(), image.size());
    EXPECT_EQ(FormatChannelFrequency(*written, 1, Side::receive), "146.00000");
    EXPECT_FALSE(IsChannelInUse(*written, 2));

    const std::string huge = folder.Write("huge.csv", "Location,Frequency\n").string();
    // Growing a file this way fills it with zeros without writing 17 MiB. The message has to be
    // about the size, not about those zeros, which shows that the size is judged first.
    std::filesystem::resize_file(huge, 17 * 1024 * 1024);
    const auto refused = testsupport::RunProgram("torvia-cli", {"import", path, huge});
    EXPECT_EQ(refused.exitCode, 6);
    EXPECT_NE(refused.err.find("too large"), std::string::npos) << refused.err;
    // The comparison is with the state after the first import, which the refused list must not
    // alter.
    EXPECT_EQ(folder.Read("r.data"), imported);
}

}  // namespace

namespace {

// Starts torvia-cli with `arguments`, its output thrown away; its process id.
pid_t StartCli(const std::vector<std::string>& arguments, const std::string& home) {
    const std::string path = std::string(TORVIA_BIN_DIR) + "/torvia-cli";
    // The pointers lead into the path and the arguments, which stay alive until execv has copied
    // them. The cast is only for the signature of execv, which does not change the strings.
    std::vector<char*> argv{const_cast<char*>(path.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    // execv finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    // From here on the child runs alone, so setting the variable and redirecting the output leave
    // the test process as it was.
    if (child == 0) {
        ::setenv("TORVIA_HOME", home.c_str(), 1);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        ::execv(path.c_str(), argv.data());
        // Reached only when execv failed. _Exit ends the child without running the exit handlers
        // or flushing the buffers it inherited from the test process, and 127 then fails the check
        // for exit code 0.
        std::_Exit(127);
    }
    return child;
}

// Waits for the child to end and collects it. A child ended by a signal gives -1, which no exit
// code can equal.
int ExitCodeOf(pid_t child) {
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Rows for channels first to first + count - 1, each on its own frequency.
std::string ListOf(int first, int count) {
    // Channel 1 gets 146.101 and channel 128 gets 146.228. Adding 100 keeps three decimals for
    // numbers up to 899.
    std::string list = "Location,Frequency\n";
    for (int n = first; n < first + count; ++n) list += std::to_string(n) + ",146." + std::to_string(100 + n) + "\n";
    return list;
}

TEST_F(ChannelListCommandsTest, TwoImportsIntoOneImageAtOnceBothLand) {
    // The two lists cover channels 1 to 64 and 65 to 128 without overlap, so the result is the
    // same whichever import comes first.
    const std::string low = folder.Write("low.csv", ListOf(1, 64)).string();
    const std::string high = folder.Write("high.csv", ListOf(65, 64)).string();
    const std::string home = (folder.path / "home").string();
    // Whether the two runs really overlap depends on timing, hence ten rounds, each from the same
    // image.
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        folder.Write("radio.data", ImageBytes(image));
        // Both are started before either is waited for. An import that wrote back an image read
        // before the other one finished would lose the other's 64 channels.
        const pid_t first = StartCli({"import", imagePath, low}, home);
        const pid_t second = StartCli({"import", imagePath, high}, home);
        ASSERT_EQ(ExitCodeOf(first), 0);
        ASSERT_EQ(ExitCodeOf(second), 0);
        const std::string bytes = folder.Read("radio.data");
        ASSERT_EQ(bytes.size(), kImageSize);
        Image result{};
        std::copy(bytes.begin(), bytes.end(), result.begin());
        // These are the first and last channels of each list. Index 0 is in use from the start, so
        // for the low list it is 63 that tells.
        for (const int n : {0, 63, 64, 127}) EXPECT_TRUE(IsChannelInUse(result, n)) << "channel " << n + 1;
    }
}

}  // namespace
