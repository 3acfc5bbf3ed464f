// Every whole-file read (memory images, settings and language files) takes
// regular files of a bounded size only, and says why it refused one. Each
// row is an input that once hung the program, crashed it or ate its memory.

#include "platform/file_error.h"
#include "platform/mapped_file.h"
#include "platform/whole_file.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kLimit = 8192;

TEST(ReadInputsTest, EveryInputThatIsNoSmallRegularFileIsRefusedWithItsReason) {
    const testsupport::TempDir folder;
    const fs::path pipe = folder.path / "pipe.data";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0666), 0);
    // A sparse file claims its size without taking the disk space.
    const fs::path huge = folder.path / "huge.lng";
    fs::resize_file(folder.Write("huge.lng", ""), 2ull << 30);

    const struct {
        const char* kind;
        fs::path path;
        std::error_code expected;
    } cases[] = {
        {"missing file", folder.path / "absent.data", std::make_error_code(std::errc::no_such_file_or_directory)},
        {"folder", folder.path, std::make_error_code(std::errc::is_a_directory)},
        {"named pipe, which would block", pipe, platform::FileError::notRegularFile},
        {"endless device", "/dev/zero", platform::FileError::notRegularFile},
        {"2 GB file", huge, platform::FileError::tooLarge},
        {"file one byte too long", folder.Write("long.data", std::string(kLimit + 1, 'x')),
         platform::FileError::tooLarge},
        {"process memory, which no read may take", "/proc/self/mem", std::make_error_code(std::errc::io_error)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        std::string content = "before";
        EXPECT_EQ(platform::ReadWholeFile(c.path, kLimit, content), c.expected);
        EXPECT_EQ(content, "");
        EXPECT_FALSE(c.expected.message().empty());
    }
}

TEST(ReadInputsTest, AFileThatFitsIsReadWholeAndAStartOnlyAsFarAsAsked) {
    const testsupport::TempDir folder;
    const fs::path exact = folder.Write("exact.data", std::string(kLimit, 'x'));
    std::string content;
    EXPECT_FALSE(platform::ReadWholeFile(exact, kLimit, content));
    EXPECT_EQ(content.size(), kLimit);
    EXPECT_FALSE(platform::ReadWholeFile(folder.Write("empty", ""), kLimit, content));
    EXPECT_EQ(content, "");

    // A longer file gives its start; what is beyond is never read.
    const fs::path huge = folder.Write("huge.data", "head");
    fs::resize_file(huge, 2ull << 30);
    EXPECT_FALSE(platform::ReadFileStart(huge, 4, content));
    EXPECT_EQ(content, "head");
    EXPECT_EQ(platform::ReadFileStart(folder.path, 4, content), std::errc::is_a_directory);
}

TEST(ReadInputsTest, ALanguageFileBeyondAnyRealOneIsNotMapped) {
    const testsupport::TempDir folder;
    const fs::path huge = folder.Write("huge.lng", "[String]\n");
    fs::resize_file(huge, platform::kTextFileLimit + 1);
    platform::MappedFile mapping;
    std::error_code error;
    EXPECT_FALSE(mapping.Map(huge.string(), error));
    EXPECT_EQ(error, platform::FileError::tooLarge);
    EXPECT_FALSE(mapping.Map(folder.Write("empty.lng", "").string(), error));
    EXPECT_EQ(error, platform::FileError::empty);
    EXPECT_TRUE(mapping.Map(folder.Write("small.lng", "[String]\n").string(), error)) << error.message();
    EXPECT_EQ(std::string(mapping.Data(), mapping.Size()), "[String]\n");
}

}  // namespace

namespace {

TEST(ReadInputsTest, AFileThatReportsNoSizeIsReadWholeUpToTheLimit) {
    // /proc files report a size of 0 and hold more than one first step.
    std::string smaps;
    ASSERT_FALSE(platform::ReadWholeFile("/proc/self/smaps", platform::kTextFileLimit, smaps));
    EXPECT_GT(smaps.size(), 16384u);
    EXPECT_EQ(smaps.back(), '\n') << "read to its end";
    EXPECT_EQ(platform::ReadWholeFile("/proc/self/smaps", 100, smaps), platform::FileError::tooLarge);
}

}  // namespace
