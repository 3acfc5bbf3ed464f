// torvia-cli and the simulated radio's program under files that are not
// what they seem: inputs that once hung, crashed or flooded the program,
// outputs that once replaced what they should have refused, file names that
// are not UTF-8, and an output stream that cannot be written.

#include "image/factory_content.h"
#include "tests/image/image_fixtures.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using testsupport::RunProgram;

// The bytes of a freshly reset image, as a string that can be compared directly with a file's
// content. The tests use it both as input and as the content expected of an untouched file.
std::string NewImage() {
    Image image{};
    ResetImage(image);
    return std::string(reinterpret_cast<const char*>(image.data()), image.size());
}

// Each test gets its own fixture and so its own temporary folder. `Home` places the program's home
// inside it, which keeps the settings of whoever runs the tests out of the results.
class BadFilesTest : public ::testing::Test {
protected:
    std::vector<std::string> Home() const { return {"TORVIA_HOME=" + (folder.path / "home").string()}; }

    testsupport::TempDir folder;
};

TEST_F(BadFilesTest, InputsThatAreNoSmallRegularFileExit6NamingTheFileAndTheReason) {
    const std::string image = folder.Write("good.data", NewImage()).string();
    const fs::path pipe = folder.path / "pipe.data";
    // Opening a pipe for reading normally waits for a writer, and none ever comes here; a program
    // that simply opened it would hang.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0666), 0);
    const std::string home = (folder.path / "home").string();
    // All the cases share this home, so the unreadable settings are present throughout, but only
    // the read case expects them to be named as the reason.
    fs::create_directories(home + "/Data/setting.txt");  // a folder where the settings file belongs

    // The inputs fail at different points. /dev/zero would supply bytes without end and has to be
    // turned away by its type, whereas /proc/self/mem looks like a regular file and fails only
    // when its first bytes are read, hence the system's own error text.
    const struct {
        const char* name;
        const char* program;
        std::vector<std::string> arguments;
        std::string named;  // the file the message names
        std::string reason;
    } cases[] = {
        {"dump of a folder", "torvia-cli", {"dump", folder.path.string()}, folder.path.string(), "Is a directory"},
        {"dump of a named pipe", "torvia-cli", {"dump", pipe.string()}, pipe.string(), "not a regular file"},
        {"write of a folder",
         "torvia-cli",
         {"write", "--device", "/dev/null", folder.path.string()},
         folder.path.string(),
         "Is a directory"},
        {"write of a named pipe",
         "torvia-cli",
         {"write", "--device", "/dev/null", pipe.string()},
         pipe.string(),
         "not a regular file"},
        {"write of an endless device",
         "torvia-cli",
         {"write", "--device", "/dev/null", "/dev/zero"},
         "/dev/zero",
         "not a regular file"},
        {"write of process memory",
         "torvia-cli",
         {"write", "--device", "/dev/null", "/proc/self/mem"},
         "/proc/self/mem",
         "Input/output error"},
        {"read with a folder as the settings file",
         "torvia-cli",
         {"read", "--device", "/dev/null", "-o", image + ".out"},
         home + "/Data/setting.txt",
         "Is a directory"},
        {"simulator image that is a folder",
         "torvia-radio-sim",
         {"--image", folder.path.string()},
         folder.path.string(),
         "Is a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = RunProgram(c.program, c.arguments, Home());
        EXPECT_EQ(result.exitCode, 6) << result.err;
        // The name and the reason are looked for separately, which leaves the wording and order of
        // the message free.
        EXPECT_NE(result.err.find(c.named), std::string::npos) << result.err;
        EXPECT_NE(result.err.find(c.reason), std::string::npos) << result.err;
    }
    // A settings file that cannot be read gives dump the built-in band limits.
    EXPECT_EQ(RunProgram("torvia-cli", {"dump", image}, Home()).exitCode, 0);
}

TEST_F(BadFilesTest, OutputsThatAreNoRegularWritableFileAreRefusedAndLeftAlone) {
    const fs::path pipe = folder.path / "pipe.data";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0666), 0);
    // Made read-only just below. Renaming a new file over it would need only the folder's
    // permission, so the expected refusal depends on the file's own mode being respected.
    const fs::path readOnly = folder.Write("kept.data", "old");
    ::chmod(readOnly.c_str(), 0444);

    const struct {
        const char* name;
        std::vector<std::string> arguments;
        fs::path path;
        std::string reason;
    } cases[] = {
        {"new onto a named pipe", {"new", pipe.string()}, pipe, "not a regular file"},
        {"new onto a folder", {"new", folder.path.string()}, folder.path, "Is a directory"},
        {"new onto a read-only file", {"new", readOnly.string()}, readOnly, "Permission denied"},
        // Refused before the radio is asked: the device named does not exist.
        {"read into a named pipe",
         {"read", "--device", "/dev/torvia-absent", "-o", pipe.string()},
         pipe,
         "not a regular file"},
        {"read into a folder",
         {"read", "--device", "/dev/torvia-absent", "-o", folder.path.string()},
         folder.path,
         "Is a directory"},
        {"read into an empty name", {"read", "--device", "/dev/torvia-absent", "-o", ""}, "", "No such file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // `symlink_status` looks at the name itself without following a link. Taken before and
        // after the run, it shows a pipe or folder replaced by a regular file; the empty name
        // counts as not found both times.
        const auto type = fs::symlink_status(c.path).type();
        const auto result = RunProgram("torvia-cli", c.arguments);
        EXPECT_EQ(result.exitCode, 6) << result.err;
        EXPECT_NE(result.err.find(c.reason), std::string::npos) << result.err;
        EXPECT_EQ(fs::symlink_status(c.path).type(), type);
    }
    // The type check cannot see a regular file being overwritten by another, so the read-only file
    // is compared by content.
    EXPECT_EQ(folder.Read("kept.data"), "old");
}

TEST_F(BadFilesTest, FileNamesReachTheSystemAsTheBytesTheyAre) {
    // Latin-1 bytes are not UTF-8; decoded they became U+FFFD, and the
    // replacement's own UTF-8 name was written over.
    const std::string latin1 = (folder.path / "im\xe9.data").string();
    // EF BF BD is U+FFFD in UTF-8, so this is the name the one above turns into when its byte E9
    // is decoded and encoded again.
    const std::string replacement = (folder.path / "im\xef\xbf\xbd.data").string();
    // Stands in the way beforehand: output sent to the wrong name would change this text, and the
    // check after the run would notice.
    folder.Write("im\xef\xbf\xbd.data", "someone else's file");

    EXPECT_EQ(RunProgram("torvia-cli", {"new", latin1}).exitCode, 0);
    EXPECT_EQ(folder.Read("im\xe9.data"), NewImage());
    EXPECT_EQ(folder.Read("im\xef\xbf\xbd.data"), "someone else's file");
    const auto dump = RunProgram("torvia-cli", {"dump", latin1});
    EXPECT_EQ(dump.exitCode, 0) << dump.err;
    // The byte FF occurs nowhere in UTF-8, so the error message must carry the name through
    // unconverted to match below.
    const auto missing = RunProgram("torvia-cli", {"dump", (folder.path / "x\xff.data").string()});
    EXPECT_EQ(missing.exitCode, 6);
    EXPECT_NE(missing.err.find("x\xff.data"), std::string::npos) << missing.err;
}

// Each command's standard output into a full disk: the command fails with
// the reason instead of leaving an empty or cut output behind.
TEST_F(BadFilesTest, EveryCommandWritingIntoAFullDiskExits6WithTheReason) {
    const std::string image = folder.Write("good.data", NewImage()).string();
    const std::string list = folder.Write("list.csv", "Location,Frequency\n1,145.500\n2,999\n").string();
    const std::string language = folder.Write("a.lng", "[String]\nIDS_A=a\n").string();
    const std::string reference = folder.Write("b.lng", "[String]\nIDS_A=a\nIDS_B=b\n").string();
    const std::string err = (folder.path / "err").string();
    // These are pieces of a shell line, not argument lists; the single quotes keep a path with
    // spaces in one piece.
    const std::string commands[] = {
        "dump '" + image + "'",
        "dump '" + image + "' --json",
        "export '" + image + "'",
        "import '" + image + "' '" + list + "' --dry-run",
        "lang '" + language + "' String IDS_A",
        "lang-check '" + language + "' --against '" + reference + "'",
        "--help",
        "--version",
    };
    for (const std::string& command : commands) {
        SCOPED_TRACE(command);
        // /dev/full accepts being opened but fails each write for lack of space. A short output
        // such as the version may stay in a buffer until the end, so the failure can appear as
        // late as the last flush. The shell empties the error file for each command, so no earlier
        // message can satisfy the check.
        const std::string line =
            std::string(TORVIA_BIN_DIR) + "/torvia-cli " + command + " > /dev/full 2> '" + err + "'";
        const int status = std::system(line.c_str());
        // `std::system` returns a wait status, which holds an exit code only if the shell ended
        // normally.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 6);
        EXPECT_NE(folder.Read("err").find("No space left on device"), std::string::npos) << folder.Read("err");
    }
}

// A reader that goes away early (`| head`) costs nothing but the report.
TEST_F(BadFilesTest, AClosedPipeAfterTheReportStillSavesTheImport) {
    const std::string image = folder.Write("radio.data", NewImage()).string();
    std::string list = "Location,Frequency\n1,145.500\n";
    // Makes the report long, so that there is still much to write after `head` has taken its one
    // line and left.
    for (int row = 0; row < 3000; ++row) list += "999,1\n";  // each a line of the report
    const std::string csv = folder.Write("big.csv", list).string();
    // Runs bash explicitly because the shell behind `std::system` may not know `pipefail`. Without
    // that option the pipeline would report the status of `head` and hide how the import ended.
    const std::string line = "bash -c \"set -o pipefail; " + std::string(TORVIA_BIN_DIR) + "/torvia-cli import '" +
                             image + "' '" + csv + "' 2>/dev/null | head -1 > /dev/null\"";
    const int status = std::system(line.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    // A shell reports death by a signal as 128 plus its number, and SIGPIPE is 13, giving 141.
    // Other statuses are left open here; the saved image is what counts.
    EXPECT_NE(WEXITSTATUS(status), 141) << "not ended by SIGPIPE";
    EXPECT_NE(folder.Read("radio.data"), NewImage()) << "the import was saved";
}

// A reader that has gone before the output comes (`| head` that has seen
// enough) ends the command quietly, with the command's own status.
TEST_F(BadFilesTest, AClosedPipeOnTheOutputEndsTheCommandQuietly) {
    const std::string image = folder.Write("radio.data", NewImage()).string();
    const std::string program = std::string(TORVIA_BIN_DIR) + "/torvia-cli";
    const std::string err = (folder.path / "err").string();
    for (const char* command : {"export", "dump"}) {
        SCOPED_TRACE(command);
        // Closing the read end before the child starts makes the broken pipe certain from the
        // first write, with no race against a reader that is about to leave.
        int ends[2];
        ASSERT_EQ(::pipe(ends), 0);
        ::close(ends[0]);  // no reader: every write fails with a broken pipe
        const pid_t child = ::fork();
        if (child == 0) {
            ::dup2(ends[1], STDOUT_FILENO);
            // Truncated on each round, so the emptiness check below concerns this command alone.
            const int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(errFd, STDERR_FILENO);
            ::execl(program.c_str(), program.c_str(), command, image.c_str(), static_cast<char*>(nullptr));
            // Reached only if the program could not be started. `_Exit` leaves without running the
            // test process's exit handlers in the child, and 127 fails the status check in the
            // parent.
            std::_Exit(127);
        }
        ::close(ends[1]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Death by SIGPIPE would fail here, as it is not a normal exit. A lost reader is then
        // expected to give 0, where a full disk gives 6.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_EQ(folder.Read("err"), "");
    }
}

TEST_F(BadFilesTest, AnOutputThatIsTheCommandsOwnInputIsRefused) {
    const std::string image = folder.Write("r.data", NewImage()).string();
    const std::string list = folder.Write("l.csv", "Location,Frequency\n1,145.500\n").string();
    const std::string link = (folder.path / "link.data").string();
    // The link gives the image a second name, so comparing the two paths as text would not reveal
    // that output and input are the same file.
    fs::create_symlink(image, link);
    // The expected status is 2 in each case, apart from the 6 that the tests above expect for
    // files that cannot be read or written.
    const struct {
        std::vector<std::string> arguments;
        int exitCode;
    } cases[] = {
        {{"import", list, list}, 2},         {{"import", image, list, "-o", list}, 2},
        {{"export", image, "-o", image}, 2}, {{"export", image, "-o", link}, 2},
        {{"print", image, "-o", link}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments[0] + " " + c.arguments.back());
        const auto result = RunProgram("torvia-cli", c.arguments, Home());
        EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
        // Both inputs are compared after every case, so damage is reported under the command that
        // did it and cannot carry over unnoticed into the next.
        EXPECT_EQ(folder.Read("r.data"), NewImage());
        EXPECT_EQ(folder.Read("l.csv"), "Location,Frequency\n1,145.500\n");
    }
}

}  // namespace
