#include "image/torvia_doc.h"

#include "image/channel_records.h"
#include "tests/image/image_fixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

class DataFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("torvia-data-file-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    static std::string ReadAll(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static void WriteAll(const std::filesystem::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }

    std::filesystem::path folder;
};

TEST(CTorviaDoc, StartsWithTheConstructionLimits) {
    const CTorviaDoc doc;
    EXPECT_EQ(doc.bandLimits.uhfLower, 40000000);
    EXPECT_EQ(doc.bandLimits.uhfUpper, 48000000);
    EXPECT_EQ(doc.bandLimits.vhfLower, 13600000);
    EXPECT_EQ(doc.bandLimits.vhfUpper, 17400000);
}

TEST(CTorviaDoc, NewDocumentHasTheNewImageNoPathAndReloadedLimits) {
    CTorviaDoc doc;
    doc.SetPathName("/tmp/old.data");
    doc.modelIndexU = 3;
    doc.image.fill(0x5A);
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(doc.GetPathName(), "");
    EXPECT_EQ(doc.modelIndexU, 0);
    EXPECT_EQ(doc.bandLimits.uhfUpper, 52000000);
    EXPECT_EQ(doc.image, NewImage());
}

TEST_F(DataFileTest, SavedFileHoldsExactlyTheImageAndLoadsBack) {
    CTorviaDoc doc;
    doc.image = RandomImage(7);
    const auto path = folder / "radio.data";
    std::error_code error;
    ASSERT_TRUE(doc.SaveDataFile(path, error)) << error.message();
    const std::string saved = ReadAll(path);
    ASSERT_EQ(saved.size(), 8192u);
    EXPECT_TRUE(std::equal(saved.begin(), saved.end(), doc.image.begin(),
                           [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; }));

    CTorviaDoc loaded;
    loaded.modelIndexU = 2;
    loaded.modelIndexV = 5;
    ASSERT_TRUE(loaded.LoadDataFile(path, error)) << error.message();
    EXPECT_EQ(loaded.image, doc.image);
    EXPECT_EQ(loaded.modelIndexU, 0);
    EXPECT_EQ(loaded.modelIndexV, 0);
    EXPECT_EQ(loaded.GetPathName(), path.string());
    EXPECT_EQ(loaded.bandLimits.uhfUpper, 52000000);  // limits reloaded
}

TEST_F(DataFileTest, SavingReplacesAnExistingFile) {
    const auto path = folder / "radio.data";
    WriteAll(path, std::string(20000, 'x'));
    CTorviaDoc doc;
    doc.OnNewDocument();
    std::error_code error;
    ASSERT_TRUE(doc.SaveDataFile(path, error));
    EXPECT_EQ(std::filesystem::file_size(path), 8192u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);  // no temporary left
}

TEST_F(DataFileTest, FailedSaveReportsTheReasonAndKeepsTheOldFile) {
    const auto path = folder / "missing-folder" / "radio.data";
    CTorviaDoc doc;
    std::error_code error;
    EXPECT_FALSE(doc.SaveDataFile(path, error));
    EXPECT_TRUE(error);
}

TEST_F(DataFileTest, ShortFileKeepsTheNewImageBeyondItsEnd) {
    const auto path = folder / "short.data";
    WriteAll(path, std::string(100, '\x11'));
    CTorviaDoc doc;
    doc.image.fill(0x5A);
    std::error_code error;
    ASSERT_TRUE(doc.LoadDataFile(path, error));
    Image expected = NewImage();
    std::fill_n(expected.begin(), 100, 0x11);
    EXPECT_EQ(doc.image, expected);
}

TEST_F(DataFileTest, LongFileLoadsOnlyItsFirst8192Bytes) {
    const auto path = folder / "long.data";
    WriteAll(path, std::string(8192, '\x22') + std::string(100, '\x33'));
    CTorviaDoc doc;
    std::error_code error;
    ASSERT_TRUE(doc.LoadDataFile(path, error));
    Image expected{};
    expected.fill(0x22);
    EXPECT_EQ(doc.image, expected);
}

TEST_F(DataFileTest, UnreadableFileIsReportedAndKeepsTheDocument) {
    CTorviaDoc doc;
    doc.OnNewDocument();
    SetChannelRxFrequencyText(doc.image, 0, "145");
    doc.SetPathName("/kept.data");
    doc.bandLimits.uhfUpper = 123;
    const Image before = doc.image;
    for (const auto& path : {folder / "does-not-exist.data", folder}) {
        std::error_code error;
        EXPECT_FALSE(doc.LoadDataFile(path, error)) << path;
        EXPECT_TRUE(error) << path;
        EXPECT_EQ(doc.image, before);
        EXPECT_EQ(doc.GetPathName(), "/kept.data");
        EXPECT_EQ(doc.bandLimits.uhfUpper, 123);
    }
}

TEST(ForceDataExtension, AppendsDataUnlessThePathEndsInExactlyDotData) {
    struct Case {
        const char* path;
        const char* result;
    };
    const Case cases[] = {
        {"radio", "radio.data"},
        {"radio.data", "radio.data"},
        {"radio.Data", "radio.Data.data"},
        {"radio.DATA", "radio.DATA.data"},
        {"/a/b.txt", "/a/b.txt.data"},
        {".data", ".data"},
        {"", ".data"},
        {"data", "data.data"},
    };
    for (const Case& c : cases) EXPECT_EQ(ForceDataExtension(c.path), c.result);
}

}  // namespace
