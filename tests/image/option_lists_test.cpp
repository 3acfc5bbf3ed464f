/*
 * Pins the length and the first, last and some inner entries of the choice lists, so that an
 * inserted, dropped or shifted entry shows up.
 */
#include "image/option_lists.h"

#include <gtest/gtest.h>

namespace {

TEST(OptionLists, NumberListsHoldTheirEntriesInIndexOrder) {
    struct Case {
        std::vector<std::string> texts;
        std::size_t size;
        const char* first;
        const char* last;
    };
    const Case cases[] = {
        {SquelchLevelTexts(), 10, "0", "9"},
        {LevelTexts(), 10, "1", "10"},
        {TxTimeoutTexts(), 40, "15", "600"},
        {SendIdDelayTexts(), 31, "0", "30"},
        {RepeaterToneTexts(), 4, "1000hz", "2100hz"},
        {MenuExitTimeTexts(), 7, "5", "60"},
        {WorkBandTexts(), 2, "A", "B"},
        {SignalCodeTexts(), 15, "1", "15"},
        {GroupCallCodeTexts(), 16, "0", "#"},
        {ToneChoiceTexts(), 260, "67.0", "D754I"},
    };
    for (const Case& c : cases) {
        // An ASSERT, because front() and back() of an empty list are undefined.
        ASSERT_EQ(c.texts.size(), c.size) << c.first;
        EXPECT_EQ(c.texts.front(), c.first);
        EXPECT_EQ(c.texts.back(), c.last);
    }
    EXPECT_EQ(RepeaterToneTexts()[2], "1750hz");
    EXPECT_EQ(MenuExitTimeTexts()[1], "10");
    EXPECT_EQ(GroupCallCodeTexts()[14], "*");
    EXPECT_EQ(ToneChoiceTexts()[49], "254.1");
    EXPECT_EQ(ToneChoiceTexts()[50], "D023N");
    // The list holds 50 tone frequencies, then 105 normal and 105 inverted codes: 50 + 105 = 155
    // is the first inverted one, 260 the total.
    EXPECT_EQ(ToneChoiceTexts()[155], "D023I");
    EXPECT_EQ(ChannelChoiceText(128), "CH 128");
}

}  // namespace
