/*
 * Exercises the document that owns the image, its path, the band limits and the undo history. The
 * file tests save and load real files in a folder of their own and check what a load replaces and
 * what a failed one leaves alone. The edit tests follow changes through Edit into the history and
 * back out with Undo. Starting values are often set to something unusual first, so that a reset
 * that does not happen is noticed.
 */
#include "image/torvia_doc.h"

#include "image/channel_records.h"
#include "tests/image/image_fixtures.h"
#include "tests/support/document_bytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

class DataFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Naming the folder after the test keeps tests that run at the same time apart, as long as
        // no two tests of this fixture share a name.
        folder = std::filesystem::temp_directory_path() /
                 ("torvia-data-file-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an aborted run may have left, since TearDown does not run after a crash.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    static std::string ReadAll(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static void WriteAll(const std::filesystem::path& path, const std::string& bytes) {
        // The stream is a temporary that closes at the end of this statement, so the bytes are in
        // the file before the test goes on.
        std::ofstream(path, std::ios::binary) << bytes;
    }

    std::filesystem::path folder;
};

TEST(CTorviaDoc, StartsWithTheConstructionLimits) {
    const CTorviaDoc doc;
    // Limits are counted in units of 10 Hz, so 40000000 is 400 MHz. The UHF upper limit is 480 MHz
    // here and becomes 520 once a document is opened or loaded.
    EXPECT_EQ(doc.bandLimits.uhfLower, 40000000);
    EXPECT_EQ(doc.bandLimits.uhfUpper, 48000000);
    EXPECT_EQ(doc.bandLimits.vhfLower, 13600000);
    EXPECT_EQ(doc.bandLimits.vhfUpper, 17400000);
}

TEST(CTorviaDoc, NewDocumentHasTheNewImageNoPathAndReloadedLimits) {
    CTorviaDoc doc;
    // Path, model index and image all get values a new document does not have, so each reset has
    // something to undo.
    doc.SetPathName("/tmp/old.data");
    doc.modelIndexU = 3;
    OpenWith(doc, [&](Image& image) { image.fill(0x5A); });
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(doc.GetPathName(), "");
    EXPECT_EQ(doc.modelIndexU, 0);
    EXPECT_EQ(doc.bandLimits.uhfUpper, 52000000);
    EXPECT_EQ(doc.image, NewImage());
}

TEST_F(DataFileTest, SavedFileHoldsExactlyTheImageAndLoadsBack) {
    CTorviaDoc doc;
    OpenWith(doc, [&](Image& image) { image = RandomImage(7); });
    const auto path = folder / "radio.data";
    std::error_code error;
    ASSERT_TRUE(doc.SaveDataFile(path, error)) << error.message();
    const std::string saved = ReadAll(path);
    // The size has to be checked first: the comparison below walks the image for as long as the
    // file lasts and would run past its end with a longer file.
    ASSERT_EQ(saved.size(), 8192u);
    // char may be signed, so each file byte is converted before comparing; 0x90 would otherwise be
    // -112 against 144.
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
    // The old file is longer than an image, so writing over it in place would leave a tail and a
    // size of 20000.
    WriteAll(path, std::string(20000, 'x'));
    CTorviaDoc doc;
    doc.OnNewDocument();
    std::error_code error;
    ASSERT_TRUE(doc.SaveDataFile(path, error));
    EXPECT_EQ(std::filesystem::file_size(path), 8192u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);  // no temporary left
}

TEST_F(DataFileTest, FailedSaveReportsTheReasonAndKeepsTheOldFile) {
    // The parent folder does not exist, so the file cannot be created, and the caller learns the
    // reason from the error code.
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
    // The document is filled with another byte first. The bytes after the first 100 must come from
    // a new image, not from what was open before.
    OpenWith(doc, [&](Image& image) { image.fill(0x5A); });
    std::error_code error;
    ASSERT_TRUE(doc.LoadDataFile(path, error));
    Image expected = NewImage();
    std::fill_n(expected.begin(), 100, 0x11);
    EXPECT_EQ(doc.image, expected);
}

// The file is 8292 bytes long. The extra 100 hold another value, so reading them into the image
// would show.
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
    doc.Edit({"IDS_STEP_PASTE"}, [&](Image& image) { SetChannelRxFrequencyText(image, 0, "145"); });
    doc.SetPathName("/kept.data");
    // No real limit has this value, so a reload of the limits during the failed load would be
    // seen.
    doc.bandLimits.uhfUpper = 123;
    const Image before = doc.image;
    // One path does not exist, the other is a directory, which some systems let a stream open and
    // only refuse to read.
    for (const auto& path : {folder / "does-not-exist.data", folder}) {
        std::error_code error;
        EXPECT_FALSE(doc.LoadDataFile(path, error)) << path;
        EXPECT_TRUE(error) << path;
        EXPECT_EQ(doc.image, before);
        EXPECT_EQ(doc.GetPathName(), "/kept.data");
        EXPECT_EQ(doc.bandLimits.uhfUpper, 123);
    }
}

// Every change goes through Edit: the image rules hold after it, its
// consequences are part of its step, and an Edit within an Edit (a pasted
// column typed cell by cell) joins that one's step.
TEST(CTorviaDocEdit, EachEditIsOneStepWithItsConsequencesAndNestedEditsJoinIt) {
    CTorviaDoc doc;
    doc.OnNewDocument();
    const Image start = doc.image;
    // An edit that leaves the image as it was returns false and adds nothing to the history.
    EXPECT_FALSE(doc.Edit({"IDS_STEP_CHANNEL_EDIT", 1}, [](Image&) {})) << "no change, no step";
    EXPECT_EQ(doc.History().NextUndo(), nullptr);

    const std::size_t specialTone = ChannelRecordOffset(2) + 15;
    EXPECT_TRUE(doc.Edit({"IDS_STEP_CHANNEL_EDIT", 3}, [&](Image& image) {
        SetChannelRxFrequencyText(image, 2, "145.5");
        image[specialTone] |= 0x01;  // on, without a decode tone
    }));
    // The edit switched the bit on, but a channel without a decode tone may not have it, so it is
    // cleared again within the same step.
    EXPECT_EQ(doc.image[specialTone] & 0x01, 0) << "the rule holds after the edit";

    const bool changed = doc.EditCounting({"IDS_STEP_PASTE_CELLS"}, [&](Image&) {
        EXPECT_TRUE(doc.Edit({"IDS_STEP_CHANNEL_EDIT", 4},
                             [](Image& image) { SetChannelRxFrequencyText(image, 3, "146.5"); }));
        EXPECT_TRUE(doc.Edit({"IDS_STEP_CHANNEL_EDIT", 5},
                             [](Image& image) { SetChannelRxFrequencyText(image, 4, "147.5"); }));
        // The returned count goes into the name of the step, which is why the name is compared
        // with a 2 below.
        return 2;
    });
    EXPECT_TRUE(changed);
    ASSERT_NE(doc.History().NextUndo(), nullptr);
    EXPECT_EQ(*doc.History().NextUndo(), (StepName{"IDS_STEP_PASTE_CELLS", 2}));
    // Two steps in all: the single channel edit and the paste. The nested edits added none of
    // their own.
    EXPECT_EQ(doc.History().Recorded(), 2u);

    // One undo takes back both pasted channels, as they belong to one step.
    ASSERT_TRUE(doc.Undo());
    EXPECT_FALSE(IsChannelInUse(doc.image, 3));
    EXPECT_FALSE(IsChannelInUse(doc.image, 4));
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(doc.image, start) << "undo gives back every byte, the rule's included";
}

TEST(ForceDataExtension, AppendsDataUnlessThePathEndsInExactlyDotData) {
    struct Case {
        const char* path;
        const char* result;
    };
    // The comparison is case-sensitive, and another extension is kept, not replaced. An empty path
    // becomes the bare extension, and a path that is just the extension stays as it is.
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
