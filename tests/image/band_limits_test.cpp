/*
 * Checks how LoadBandLimits reads the four limits from the model entries of a settings file, and
 * how CheckFrequencyRange and FormatBandLimit apply them. Limits are whole numbers in units of 10
 * Hz: 52000000 is 520 MHz. A fixture test writes its settings file first and then calls Loaded;
 * without the file or the entry the built-in limits hold.
 */
#include "image/band_limits.h"

#include "image/torvia_doc.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

class BandLimitsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, so tests of this fixture running side by side do
        // not share a folder.
        folder = std::filesystem::temp_directory_path() /
                 ("torvia-band-limits-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
        settings = folder / "setting.txt";
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the limits are loaded.
    void WriteSettings(const std::string& text) { std::ofstream(settings) << text; }

    BandLimits Loaded(std::int32_t modelIndexU = 0) const { return LoadBandLimits(settings, modelIndexU, 0); }

    std::filesystem::path folder;
    std::filesystem::path settings;
};

TEST_F(BandLimitsTest, MissingEntriesGiveTheBuiltInLimits) {
    WriteSettings("[setup]\nlanguage=English\n");
    const BandLimits limits = Loaded();
    EXPECT_EQ(limits.uhfLower, 40000000);
    EXPECT_EQ(limits.uhfUpper, 52000000);
    EXPECT_EQ(limits.vhfLower, 13600000);
    EXPECT_EQ(limits.vhfUpper, 17400000);
}

TEST_F(BandLimitsTest, MissingSettingsFileGivesTheBuiltInLimits) {
    const BandLimits limits = Loaded();
    EXPECT_EQ(limits.uhfUpper, 52000000);
    EXPECT_EQ(LoadBandLimits({}, 0, 0).uhfUpper, 52000000);
}

TEST_F(BandLimitsTest, ModelEntriesOverrideTheLimits) {
    // A limit takes 8 digits, the lower one first, with its byte pairs in reverse order: 00005013
    // is read as 13 50 00 00, which gives 13500000 or 135 MHz.
    WriteSettings(
        "[modelU]\nvalue0=00000040000000480000000000000000\n"
        "[modelV]\nvalue0=00005013000040170000000000000000\n");
    const BandLimits limits = Loaded();
    EXPECT_EQ(limits.uhfLower, 40000000);
    EXPECT_EQ(limits.uhfUpper, 48000000);
    EXPECT_EQ(limits.vhfLower, 13500000);
    EXPECT_EQ(limits.vhfUpper, 17400000);
}

TEST_F(BandLimitsTest, AnEmptyPackedLimitGivesZero) {
    // FFFFFFFF marks an empty limit and gives 0, not the built-in value. The built-in value is for
    // a missing entry, as for UHF here.
    WriteSettings("[modelV]\nvalue0=00006013FFFFFFFF0000000000000000\n");
    const BandLimits limits = Loaded();
    EXPECT_EQ(limits.vhfLower, 13600000);
    EXPECT_EQ(limits.vhfUpper, 0);
    EXPECT_EQ(limits.uhfUpper, 52000000);
}

TEST_F(BandLimitsTest, MissingDigitsOfAShortEntryReadAsZero) {
    WriteSettings("[modelU]\nvalue0=000000400000004\n");
    const BandLimits limits = Loaded();
    EXPECT_EQ(limits.uhfLower, 40000000);
    EXPECT_EQ(limits.uhfUpper, 40000000);  // "00000040" of which "4" was given
}

TEST_F(BandLimitsTest, OnlyTheEntryOfTheModelIndexIsRead) {
    WriteSettings(
        "[modelU]\nvalue0=00000040000000480000000000000000\n"
        "value1=00000041000000450000000000000000\n");
    EXPECT_EQ(Loaded(1).uhfLower, 41000000);
    EXPECT_EQ(Loaded(1).uhfUpper, 45000000);
    // There is no entry for index -1, so the built-in limit holds.
    EXPECT_EQ(Loaded(-1).uhfUpper, 52000000);
}

TEST(HexToBytes, ReadsBothCasesAndPadsWithZero) {
    const auto bytes = HexToBytes("0aFf10");
    EXPECT_EQ(bytes[0], 0x0A);
    EXPECT_EQ(bytes[1], 0xFF);
    EXPECT_EQ(bytes[2], 0x10);
    for (std::size_t i = 3; i < bytes.size(); ++i) EXPECT_EQ(bytes[i], 0x00);
    // FF is the sixteenth pair and lands at index 15; the pair 99 after it is one more than an
    // entry has.
    EXPECT_EQ(HexToBytes("00112233445566778899AABBCCDDEEFF99")[15], 0xFF);
}

TEST(CheckFrequencyRange, ClassifiesAgainstTheLimitsWhichThemselvesAreAllowed) {
    BandLimits limits = kDefaultBandLimits;
    struct Case {
        const char* text;
        int range;
    };
    // An empty text counts as inside. The limits belong to the bands, so 174 is inside and 175
    // between them, and one step of 10 Hz above 520 is already outside.
    const Case cases[] = {
        {"", kInsideBands},       {"175", kBetweenBands}, {"399.99999", kBetweenBands}, {"520.00001", kAboveUhf},
        {"135.99999", kBelowVhf}, {"174", kInsideBands},  {"400", kInsideBands},        {"136", kInsideBands},
        {"520", kInsideBands},    {"100", kBelowVhf},     {"600", kAboveUhf},
    };
    for (const Case& c : cases) EXPECT_EQ(CheckFrequencyRange(c.text, limits), c.range) << c.text;
}

TEST(FormatBandLimit, GivesTheLimitThatReplacesAnOutOfRangeFrequency) {
    BandLimits limits = kDefaultBandLimits;
    // A frequency in the gap goes up to the lower UHF limit, even one like 175 that is nearer to
    // the VHF band.
    EXPECT_EQ(FormatBandLimit(kBetweenBands, limits), "400.00000");
    EXPECT_EQ(FormatBandLimit(kAboveUhf, limits), "520.00000");
    EXPECT_EQ(FormatBandLimit(kBelowVhf, limits), "136.00000");
    EXPECT_EQ(FormatBandLimit(kInsideBands, limits), "");
    EXPECT_EQ(FormatBandLimit(4, limits), "");
    // The text has three digits before the point and five after it, so 6612500 gets a leading
    // zero.
    limits.vhfLower = 6612500;
    EXPECT_EQ(FormatBandLimit(kBelowVhf, limits), "066.12500");
}

}  // namespace
