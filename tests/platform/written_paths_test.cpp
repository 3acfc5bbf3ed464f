// Every file Torvia writes goes through one safe replacement: what may stand
// at the path, what is refused and left alone, and what the replaced file
// keeps. Each row is a fault once seen with a save or settings write.

#include "platform/atomic_file.h"
#include "platform/file_error.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <functional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using testsupport::TempDir;

// Which user a row needs: the system lets root write where others may not,
// and only root can make device nodes and give files away.
enum class Needs { anyone, root, notRoot };

// The comparison settles both remaining cases: for a normal user, notRoot gives false == false and
// runs, while root gives true == false and is skipped.
bool Runs(Needs needs) {
    const bool root = ::geteuid() == 0;
    return needs == Needs::anyone || (needs == Needs::root) == root;
}

// lstat looks at the path itself and does not follow a link. If it fails, the test is marked as
// failed and the caller gets a struct of zeros.
struct stat StatOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info;
}

// A user other than the one running the test, for files root gives away.
constexpr uid_t kNobody = 65534;

// Holds what the tables share: a folder for the test, numbered subfolders for the rows, and one
// fixed text of 11 bytes to write. A row's leftovers therefore cannot disturb the next row or its
// search for temporary files.
class WrittenPathsTest : public ::testing::Test {
protected:
    bool Write(const fs::path& path, std::error_code& error) {
        return platform::WriteFileAtomically(path, "new content", error);
    }

    // A folder of its own for each row of a table.
    fs::path RowFolder() {
        const fs::path row = folder.path / std::to_string(++rows);
        fs::create_directory(row);
        return row;
    }

    // Temporary files are gone after every write, successful or not.
    void ExpectNoTemporaryFiles(const fs::path& in) {
        for (const auto& entry : fs::directory_iterator(in)) {
            // The search does not go into subfolders; a row that writes elsewhere has to look
            // there itself.
            EXPECT_FALSE(entry.path().filename().string().starts_with(".torvia-")) << entry.path();
        }
    }

    TempDir folder;
    int rows = 0;
};

TEST_F(WrittenPathsTest, WhatIsNotARegularWritableFileIsRefusedAndLeftAlone) {
    struct Case {
        const char* kind;
        Needs needs;
        std::function<fs::path(const fs::path&)> make;  // makes the path in the folder
        // CheckReplaceable and the write itself must both give this reason.
        std::error_code expected;
    };
    const Case cases[] = {
        {"named pipe", Needs::anyone,
         [](const fs::path& in) {
             // Opening a pipe for writing blocks until a reader comes, so a write that simply
             // opened the path would hang here.
             EXPECT_EQ(::mkfifo((in / "pipe.data").c_str(), 0666), 0);
             return in / "pipe.data";
         },
         platform::FileError::notRegularFile},
        {"socket", Needs::anyone,
         [](const fs::path& in) {
             const fs::path path = in / "s.data";
             const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
             // bind makes the socket's entry in the folder, and that entry stays after the
             // descriptor is closed.
             EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
             ::close(fd);
             return path;
         },
         platform::FileError::notRegularFile},
        {"device node (as /dev/null)", Needs::root,
         [](const fs::path& in) {
             // A rename over the node would succeed for root and turn the device into a regular
             // file, so the type has to be looked at before.
             EXPECT_EQ(::mknod((in / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
             return in / "null";
         },
         platform::FileError::notRegularFile},
        {"folder", Needs::anyone,
         [](const fs::path& in) {
             fs::create_directory(in / "folder.data");
             return in / "folder.data";
         },
         std::make_error_code(std::errc::is_a_directory)},
        {"link to a folder", Needs::anyone,
         [](const fs::path& in) {
             fs::create_directory(in / "target");
             // The link is followed to judge what would be replaced, hence the same reason as for
             // a folder.
             fs::create_symlink(in / "target", in / "link.data");
             return in / "link.data";
         },
         std::make_error_code(std::errc::is_a_directory)},
        {"read-only file", Needs::anyone,
         [](const fs::path& in) {
             std::ofstream(in / "kept.data") << "old";
             // A rename needs write permission on the folder, not on the file, so it would replace
             // this one unless the mode is checked. The row runs for root too, whom the system
             // itself would not stop.
             fs::permissions(in / "kept.data", fs::perms(0444));
             return in / "kept.data";
         },
         std::make_error_code(std::errc::permission_denied)},
        {"file in a missing folder", Needs::anyone, [](const fs::path& in) { return in / "no" / "x.data"; },
         std::make_error_code(std::errc::no_such_file_or_directory)},
        {"empty path", Needs::anyone, [](const fs::path&) { return fs::path(); },
         std::make_error_code(std::errc::no_such_file_or_directory)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        if (!Runs(c.needs)) continue;
        const fs::path in = RowFolder();
        const fs::path path = c.make(in);
        // symlink_status does not follow links, so a link counts as existing and its type is
        // compared as a link. For a missing or empty path it reports "not found" without throwing.
        const bool existed = fs::exists(fs::symlink_status(path));
        const auto before = existed ? fs::symlink_status(path).type() : fs::file_type::not_found;

        EXPECT_EQ(platform::CheckReplaceable(path), c.expected);
        std::error_code error;
        EXPECT_FALSE(Write(path, error));
        // The reason must be the one the check ahead of the write gave, so that a caller can ask
        // first and tell the user the same thing.
        EXPECT_EQ(error, c.expected) << error.message();
        EXPECT_FALSE(error.message().empty());
        if (existed) {
            EXPECT_EQ(fs::symlink_status(path).type(), before);
        }
        ExpectNoTemporaryFiles(in);
    }
}

TEST_F(WrittenPathsTest, ARegularFileIsReplacedKeepingWhatMadeItThatFile) {
    struct Case {
        const char* kind;
        Needs needs;
        std::function<fs::path(const fs::path&)> make;  // the path written
        std::function<void(const fs::path&)> check;     // after the write
    };
    // The rows cover what a plain rename of a fresh file would lose: mode, owner, group and links.
    // The name in the last row is 250 + 5 = 255 bytes long, so a temporary name made by adding to
    // it would be too long for the file system.
    const Case cases[] = {
        {"new file: the usual mode, not a private one", Needs::anyone,
         [](const fs::path& in) { return in / "new.data"; },
         [](const fs::path& path) {
             // The mask can only be read by setting another one, so it is set to 0 and put back at
             // once.
             const mode_t mask = ::umask(0);
             ::umask(mask);
             // With a mask of 022 this is 0666 & ~022 = 0644.
             EXPECT_EQ(StatOf(path).st_mode & 07777, 0666 & ~mask);
         }},
        {"mode of the replaced file", Needs::anyone,
         [](const fs::path& in) {
             std::ofstream(in / "x.data") << "old";
             ::chmod((in / "x.data").c_str(), 0604);
             // A new file under the common mask 022 would get 0644, so 0604 can only come from the
             // replaced file.
             return in / "x.data";
         },
         [](const fs::path& path) { EXPECT_EQ(StatOf(path).st_mode & 07777, 0604u); }},
        {"owner and group of another user's file", Needs::root,
         [](const fs::path& in) {
             std::ofstream(in / "theirs.data") << "old";
             // Owner and group must be given to the new file explicitly: a file that root creates
             // belongs to root.
             EXPECT_EQ(::chown((in / "theirs.data").c_str(), kNobody, kNobody), 0);
             return in / "theirs.data";
         },
         [](const fs::path& path) {
             EXPECT_EQ(StatOf(path).st_uid, kNobody);
             EXPECT_EQ(StatOf(path).st_gid, kNobody);
         }},
        {"root writes a file with a write bit for its group only", Needs::root,
         [](const fs::path& in) {
             std::ofstream(in / "g.data") << "old";
             ::chmod((in / "g.data").c_str(), 0464);
             // Mode 0464 has no write bit for the owner but one for the group, and that is enough
             // for root. The read-only row above, 0444, has none at all and is refused.
             return in / "g.data";
         },
         [](const fs::path& path) { EXPECT_EQ(StatOf(path).st_mode & 07777, 0464u); }},
        {"symbolic link: the target is replaced, the link stays", Needs::anyone,
         [](const fs::path& in) {
             fs::create_directory(in / "elsewhere");
             std::ofstream(in / "elsewhere" / "real.data") << "old";
             // The target is given relative to the link's own folder, so resolving it against the
             // working directory would miss the file.
             fs::create_symlink("elsewhere/real.data", in / "link.data");
             return in / "link.data";
         },
         [](const fs::path& path) {
             EXPECT_TRUE(fs::is_symlink(path));
             std::ifstream in(path.parent_path() / "elsewhere" / "real.data");
             std::string content;
             std::getline(in, content);
             EXPECT_EQ(content, "new content");
             // ExpectNoTemporaryFiles looks only at the row's folder, so the target's folder is
             // searched here: it may hold nothing but the target.
             for (const auto& entry : fs::directory_iterator(path.parent_path() / "elsewhere")) {
                 EXPECT_EQ(entry.path().filename(), "real.data");
             }
         }},
        {"dangling symbolic link: the target is made", Needs::anyone,
         [](const fs::path& in) {
             // The target does not exist yet. The write must create it and not put a regular file
             // in place of the link.
             fs::create_symlink("made.data", in / "link.data");
             return in / "link.data";
         },
         [](const fs::path& path) { EXPECT_TRUE(fs::is_regular_file(path.parent_path() / "made.data")); }},
        {"name at the file system's length limit", Needs::anyone,
         [](const fs::path& in) { return in / (std::string(250, 'n') + ".data"); },
         [](const fs::path& path) { EXPECT_EQ(fs::file_size(path), 11u); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        if (!Runs(c.needs)) continue;
        const fs::path in = RowFolder();
        const fs::path path = c.make(in);
        // An error_code converts to false when it holds no error, so this expects permission to go
        // ahead.
        EXPECT_FALSE(platform::CheckReplaceable(path));
        std::error_code error;
        // ASSERT ends the test here, because the row's own check would otherwise look at a file
        // that was not written.
        ASSERT_TRUE(Write(path, error)) << error.message();
        // Reading through the written path follows links, so the content is found whether the path
        // is a file or a link to one.
        std::ifstream written(path);
        std::string content;
        std::getline(written, content);
        EXPECT_EQ(content, "new content");
        c.check(path);
        ExpectNoTemporaryFiles(in);
    }
}

TEST_F(WrittenPathsTest, AUserIsRefusedAFileInAFolderTheyMayNotWrite) {
    if (::geteuid() == 0) GTEST_SKIP() << "root may write in any folder";
    // The file has to be made while its folder can still be written; the mode is taken away
    // afterwards.
    const fs::path path = folder.Write("locked/x.data", "old");
    ::chmod(path.parent_path().c_str(), 0555);
    // The file's own mode is not the obstacle. A replacement makes a new name in the folder, and
    // mode 0555 forbids that.
    EXPECT_EQ(platform::CheckReplaceable(path), std::errc::permission_denied);
    std::error_code error;
    // EXPECT, not ASSERT: the folder's mode must be put back even after a failure, or a normal
    // user could not remove the file from it.
    EXPECT_FALSE(Write(path, error));
    ::chmod(path.parent_path().c_str(), 0755);
    EXPECT_EQ(folder.Read("locked/x.data"), "old");
}

}  // namespace

namespace {

// A temporary file is cleared only if three things hold: its name has the full pattern with a
// process number, that process has ended, and the file is old enough. The files below each break
// one of these rules, except the first, which must go.
TEST_F(WrittenPathsTest, AWriteClearsOnlyTheTemporariesThatKilledWritesLeftBehind) {
    const fs::path row = folder.path / "stale";
    fs::create_directories(row);
    const auto write = [&](const std::string& name, bool old) {
        std::ofstream(row / name) << "left";
        // One hour is well past the age of about a minute below which a file is left alone.
        if (old) fs::last_write_time(row / name, fs::file_time_type::clock::now() - std::chrono::hours(1));
    };
    // A process that has ended, and this one, which is still writing.
    const pid_t gone = ::fork();
    // The child only lends its number. Once it is reaped, no process runs under that number unless
    // the system hands it out again.
    if (gone == 0) ::_exit(0);
    ASSERT_GT(gone, 0);
    ::waitpid(gone, nullptr, 0);
    const std::string dead = ".torvia-tmp." + std::to_string(gone) + ".";
    const std::string alive = ".torvia-tmp." + std::to_string(::getpid()) + ".";
    write(dead + "a1B2c3", true);   // a killed write's, an hour ago
    write(alive + "d4E5f6", true);  // a write still going on
    write(dead + "g7H8i9", false);  // not yet a minute old
    write(".torvia-budget", true);  // the user's own files
    write(".torvia-a1B2c3", true);
    write(".torvia-tmp.notes", true);
    write("radio.torvia-x", true);
    std::error_code error;
    // The clearing is a side effect of writing another file in the same folder; no separate call
    // is needed.
    ASSERT_TRUE(Write(row / "radio.data", error)) << error.message();
    EXPECT_FALSE(fs::exists(row / (dead + "a1B2c3")));
    for (const std::string& kept :
         {alive + "d4E5f6", dead + "g7H8i9", std::string(".torvia-budget"), std::string(".torvia-a1B2c3"),
          std::string(".torvia-tmp.notes"), std::string("radio.torvia-x")}) {
        EXPECT_TRUE(fs::exists(row / kept)) << kept;
    }
}

}  // namespace

namespace {

// The file does not exist yet, so the room has to be judged by the folder it will go into.
TEST_F(WrittenPathsTest, RoomForAFileIsToldBeforeItIsWritten) {
    const fs::path file = folder.path / "radio.data";
    EXPECT_FALSE(platform::CheckRoomFor(file, 8192));
    // 2 to the power of 62 is about 4.6 million terabytes, more than a real disk has free.
    EXPECT_EQ(platform::CheckRoomFor(file, std::size_t{1} << 62), std::errc::no_space_on_device);
}

}  // namespace
