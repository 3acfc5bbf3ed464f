// Recovery files: what is written reads back byte for byte, a damaged file
// is told from work, the file of a running process is left to it, and the
// work of a process killed outright is found.

#include "image/recovery_file.h"
#include "platform/whole_file.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The owner is the running test process. A test that needs the work of an ended process must put
// that process in as owner before writing.
RecoveryRecord Work(const std::string& path) {
    RecoveryRecord record;
    record.owner = platform::ThisProcess();
    record.writtenAt = 1'797'000'000;
    record.documentPath = path;
    // The cast keeps the product modulo 256, so entry 37 holds 259 - 256 = 3. As 7 is odd, each
    // run of 256 bytes holds every byte value once.
    for (std::size_t i = 0; i < kImageSize; ++i) record.image[i] = static_cast<std::uint8_t>(i * 7);
    return record;
}

TEST(RecoveryFileTest, WhatIsWrittenReadsBackByteForByte) {
    for (const std::string path : {"", "/home/ham/club.data", "/tmp/odd\nname 1.data"}) {
        RecoveryRecord record = Work(path);
        // Only the empty path sets the flag, so both of its values make the round trip.
        record.readFromRadio = path.empty();
        RecoveryRecord read;
        ASSERT_TRUE(DecodeRecovery(EncodeRecovery(record), read)) << path;
        EXPECT_EQ(read.owner.pid, record.owner.pid);
        EXPECT_EQ(read.owner.startTicks, record.owner.startTicks);
        EXPECT_EQ(read.writtenAt, record.writtenAt);
        EXPECT_EQ(read.documentPath, path);
        EXPECT_EQ(read.readFromRadio, record.readFromRadio);
        EXPECT_EQ(read.image, record.image);
    }
}

TEST(RecoveryFileTest, TheFileStampAndAFirstVersionFileReadBack) {
    RecoveryRecord record = Work("/home/ham/club.data");
    // The time is built from a raw tick count, so equality after decoding means that no tick was
    // lost to rounding.
    record.fileStamp = CTorviaDoc::FileStamp{8192, fs::file_time_type(fs::file_time_type::duration(1'797'000'000'123)),
                                             0x1234'5678'9ABC};
    RecoveryRecord read;
    ASSERT_TRUE(DecodeRecovery(EncodeRecovery(record), read));
    EXPECT_EQ(read.fileStamp, record.fileStamp);

    // A file of the first version, left by an older Torvia, has no stamp.
    std::string first = EncodeRecovery(Work("/home/ham/club.data"));
    // Turns a current file into a first-version one: the header line is replaced and the text from
    // the stamp up to the sum is cut out. The sum itself stays as encoded, so it has to hold
    // without them.
    first.replace(0, first.find('\n'), "torvia recovery 1");
    const std::size_t from = first.find("stamped ");
    first.erase(from, first.find("sum ") - from);
    ASSERT_TRUE(DecodeRecovery(first, read));
    // The record still carries the stamp of the first decode, so this also shows that decoding
    // clears a stamp the file does not have.
    EXPECT_FALSE(read.fileStamp);
    EXPECT_EQ(read.documentPath, "/home/ham/club.data");
}

TEST(RecoveryFileTest, TheWorkNamesItsFileAbsoluteWithItsLinksResolved) {
    testsupport::TempDir temp;
    fs::create_directories(temp.path / "clubA");
    fs::create_directory_symlink(temp.path / "clubA", temp.path / "link");
    CTorviaDoc document;
    document.OnNewDocument();
    const fs::path before = fs::current_path();
    // The relative name has to be resolved while this folder is current, so the record is taken
    // before the old folder is restored. The working folder belongs to the whole process and must
    // not stay changed for later tests.
    fs::current_path(temp.path / "link");
    document.SetPathName("radio.data");  // as typed in clubA
    const RecoveryRecord record = RecordOfWork(document, platform::ThisProcess());
    fs::current_path(before);
    // Only the folder goes through canonical(), which needs an existing path; radio.data is never
    // created.
    EXPECT_EQ(record.documentPath, (fs::canonical(temp.path / "clubA") / "radio.data").string());
}

TEST(RecoveryFileTest, ADamagedFileIsNoWork) {
    const std::string good = EncodeRecovery(Work("/home/ham/club.data"));
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string flipped = good;
    // Flips a single bit and keeps the length, so only a check of the content can notice it.
    flipped[flipped.size() - 100] ^= 0x01;
    const Case cases[] = {
        {"cut short", good.substr(0, good.size() - 1)},
        {"a byte too many", good + 'x'},
        {"an image byte changed", flipped},
        {"another file", "[setup]\nlanguage=lang_en\n"},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        RecoveryRecord read;
        EXPECT_FALSE(DecodeRecovery(c.bytes, read)) << c.what;
    }
}

// The folder is only named here, not created, so WriteRecoveryFile has to create it. It is
// initialised from temp and must stay declared after it.
class LeftRecoveryTest : public ::testing::Test {
protected:
    testsupport::TempDir temp;
    fs::path folder = temp.path / "recovery";
};

TEST_F(LeftRecoveryTest, TheFileOfARunningProcessIsLeftToIt) {
    std::error_code error;
    ASSERT_TRUE(WriteRecoveryFile(folder, Work("/home/ham/club.data"), error)) << error.message();
    EXPECT_TRUE(fs::exists(folder / RecoveryFileOf(platform::ThisProcess())));
    EXPECT_TRUE(FindLeftRecoveries(folder).empty());
}

TEST_F(LeftRecoveryTest, TheWorkOfAProcessKilledOutrightIsFoundWithItsExactBytes) {
    const RecoveryRecord work = Work("/home/ham/club.data");
    // The child writes its work and dies by SIGKILL, which cannot be caught, so no cleanup of its
    // own can run. Exit code 1 means the write failed, 2 that the signal did not end it; the
    // parent's signal check fails on both.
    const pid_t child = ::fork();
    if (child == 0) {
        RecoveryRecord mine = work;
        // The copied record names the parent, which is still running; without this line the file
        // would be left to it.
        mine.owner = platform::ThisProcess();
        std::error_code error;
        if (!WriteRecoveryFile(folder, mine, error)) std::_Exit(1);
        ::raise(SIGKILL);
        std::_Exit(2);
    }
    int status = 0;
    // Waiting also reaps the child, so its process is gone before the folder is searched.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

    const std::vector<LeftRecovery> left = FindLeftRecoveries(folder);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_FALSE(left[0].error);
    EXPECT_EQ(left[0].record.owner.pid, child);
    EXPECT_EQ(left[0].record.documentPath, work.documentPath);
    EXPECT_EQ(left[0].record.image, work.image);
}

// An ended child keeps its process ID until its parent collects it. The search must count such a
// process as ended, although the ID still exists.
TEST_F(LeftRecoveryTest, TwoProcessesKilledOutrightAreBothFoundBeforeEitherIsReaped) {
    std::vector<pid_t> children;
    for (const char* path : {"/home/ham/club.data", "/home/ham/hike.data"}) {
        const pid_t child = ::fork();
        if (child == 0) {
            RecoveryRecord mine = Work(path);
            mine.owner = platform::ThisProcess();
            std::error_code error;
            if (!WriteRecoveryFile(folder, mine, error)) std::_Exit(1);
            ::raise(SIGKILL);
            std::_Exit(2);
        }
        children.push_back(child);
        // Ended, but left unreaped: the parent has not collected it yet.
        siginfo_t ended{};
        // WNOWAIT waits for the end of the child but leaves it uncollected, which is the state
        // this test needs.
        ASSERT_EQ(::waitid(P_PID, static_cast<id_t>(child), &ended, WEXITED | WNOWAIT), 0);
        ASSERT_EQ(ended.si_code, CLD_KILLED);
    }
    const std::vector<LeftRecovery> left = FindLeftRecoveries(folder);
    ASSERT_EQ(left.size(), 2u) << "both offered at one start";
    // The order of the found files is not fixed, so the process IDs are compared by their sum.
    EXPECT_EQ(left[0].record.owner.pid + left[1].record.owner.pid, children[0] + children[1]);
    // Collects the children only after the search, so that none outlives the test as a zombie.
    for (const pid_t child : children) ::waitpid(child, nullptr, 0);
}

TEST_F(LeftRecoveryTest, ADamagedFileIsListedWithItsFault) {
    fs::create_directories(folder);
    // The name fits a recovery file but the content stops after the process ID, so the file is
    // listed with an error. The text file beside it is passed over.
    std::ofstream(folder / "torvia-1-1.recovery") << "torvia recovery 1\npid 1\n";
    std::ofstream(folder / "notes.txt") << "not ours";
    const std::vector<LeftRecovery> left = FindLeftRecoveries(folder);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].path.filename(), "torvia-1-1.recovery");
    EXPECT_TRUE(left[0].error);
}

}  // namespace
