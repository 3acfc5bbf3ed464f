/*
 * These tests cover commands that act on several channels at once, together with the undo history
 * and the clipboard that work on the same image. Each row command runs on a copy of one crafted
 * image, and the result is compared with the original channel by channel. The commands take
 * channel numbers from 0, while the stored current-channel settings count from 1 and must follow
 * their channels to new places. The changed image is then recorded in a history, undone and redone
 * to show that no byte is lost. The remaining tests look at the limits of the list, the history,
 * the clipboard formats and filling one column down.
 */
#include "image/channel_rows.h"

#include "image/channel_clipboard.h"
#include "image/channel_records.h"
#include "image/image_history.h"
#include "image/settings_block.h"
#include "tests/image/image_fixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using ByteList = std::vector<std::uint8_t>;

// Random bytes everywhere, so that every carried byte is seen to move with
// its channel; channels 0-5 in use with these frequencies and names, the
// rest empty; the current channels point at 2, 4 and 6 (numbers 3, 5, 7).
Image CraftedImage() {
    Image image = RandomImage(7);
    const char* const channels[][2] = {{"439.10000", "delta"},   {"145.50000", "Alpha"}, {"433.50000", ""},
                                       {"145.50000", "charlie"}, {"146.00000", "bravo"}, {"144.80000", ""}};
    // Emptying all channels first makes the calls below create channels. On random bytes that
    // happened to look in use, they would be edits that carry over a random transmit offset.
    for (int n = 0; n < kChannelCount; ++n) image[ChannelRecordOffset(n) + 3] = 0xFF;
    for (int n = 0; n < 6; ++n) {
        SetChannelRxFrequencyText(image, n, channels[n][0]);
        // The name has to come after the frequency, because creating a channel blanks its name.
        SetChannelNameText(image, n, channels[n][1]);
    }
    Write(image, SettingsBlock::currentChannel1, 3);
    Write(image, SettingsBlock::currentChannel2, 5);
    Write(image, SettingsBlock::currentChannel3, 7);
    return image;
}

// A channel's record and name slot, every byte.
ByteList ChannelBytes(const Image& image, int n) {
    ByteList bytes = BytesOf(image, ChannelRecordOffset(n), kChannelRecordSize);
    const ByteList name = BytesOf(image, ChannelNameOffset(n), kChannelNameSlotSize);
    bytes.insert(bytes.end(), name.begin(), name.end());
    return bytes;
}

// Both markers are negative, so they cannot be mistaken for a channel number, and the check treats
// them alike: the place must not be in use.
constexpr int kCleared = -1;  // the place holds an empty channel
constexpr int kAny = -2;      // whatever empty channel the command chose

struct RowCase {
    const char* what;
    std::function<bool(Image&)> command;
    // Also the expected answer of the history, which records a step exactly when the image
    // changed.
    bool done;
    std::vector<int> places;  // the channel each of the first places holds afterwards
    int current[3];           // the three current-channel values afterwards
};

TEST(ChannelRows, EachCommandMovesWholeChannelsAndTheCurrentChannelsFollow) {
    const RowCase cases[] = {
        {"insert at 2", [](Image& i) { return InsertEmptyChannel(i, 1); }, true, {0, kAny, 1, 2, 3, 4, 5}, {4, 6, 8}},
        {"insert at 1", [](Image& i) { return InsertEmptyChannel(i, 0); }, true, {kAny, 0, 1, 2}, {4, 6, 8}},
        {"delete 2 and 4",
         [](Image& i) {
             // The list is unsorted and names channel 3 twice, yet each channel is deleted once.
             // The current value 5 means channel 4, which moves to place 2 and so becomes 3.
             DeleteChannels(i, {3, 1, 3});
             return true;
         },
         true,
         {0, 2, 4, 5, 6},
         {2, 3, 5}},
        {"delete the current channel",
         [](Image& i) {
             // A current channel that is deleted becomes 0, which is no channel number in these
             // settings. The other two move up by one with their channels.
             DeleteChannels(i, {2});
             return true;
         },
         true,
         {0, 1, 3, 4, 5},
         {0, 4, 6}},
        {"move 3-4 up",
         [](Image& i) {
             // The two selected channels move as a block, and channel 1, which stood above them,
             // ends up below.
             return MoveChannels(i, {2, 3}, -1);
         },
         true,
         {0, 2, 3, 1, 4},
         {2, 5, 7}},
        {"move 1 and 3 down",
         [](Image& i) {
             return MoveChannels(i, {0, 2}, 1);
         },
         true,
         {1, 0, 3, 2, 4},
         {4, 5, 7}},
        {"move 1 up is refused",
         [](Image& i) {
             // Channel 0 has no place above it, so the whole move is refused, although channel 3
             // alone could have moved.
             return MoveChannels(i, {0, 3}, -1);
         },
         false,
         {0, 1, 2, 3},
         {3, 5, 7}},
        {"move 128 down is refused", [](Image& i) { return MoveChannels(i, {127}, 1); }, false, {0, 1, 2}, {3, 5, 7}},
        {"sort all by frequency",
         [](Image& i) {
             // An empty selection means the whole list. Channels 1 and 3 are both on 145.5 and
             // keep their order, and the empty channels follow after 439.1.
             SortChannels(i, {}, ChannelSortKey::rxFrequency);
             return true;
         },
         true,
         {5, 1, 3, 4, 2, 0, 6, 7},
         {5, 4, 7}},
        {"sort all by name",
         [](Image& i) {
             // Channels 2 and 5 are in use but have no name. They come after the named ones in
             // their old order, and still before the empty channels.
             SortChannels(i, {}, ChannelSortKey::name);
             return true;
         },
         true,
         {1, 4, 3, 0, 2, 5, 6},
         {5, 2, 7}},
        {"sort a selection by frequency, an empty one last",
         [](Image& i) {
             // The selected channels are sorted among their own places 0, 2, 4 and 6, so channels
             // 1, 3 and 5 do not move. By frequency that gives 4 (146.0), 2 (433.5), 0 (439.1) and
             // then the empty 6.
             SortChannels(i, {0, 2, 4, 6}, ChannelSortKey::rxFrequency);
             return true;
         },
         true,
         {4, 1, 2, 3, 0, 5, 6},
         {3, 1, 7}},
        {"clear 1 and 2",
         [](Image& i) {
             // Clearing empties the channels in place: nothing moves up, so the current channels
             // keep their values.
             ClearChannels(i, {0, 1});
             return true;
         },
         true,
         {kCleared, kCleared, 2, 3},
         {3, 5, 7}},
    };
    const Image before = CraftedImage();
    for (const RowCase& c : cases) {
        Image image = before;
        EXPECT_EQ(c.command(image), c.done) << c.what;
        if (!c.done) {
            EXPECT_EQ(image, before) << c.what << ": a refused command changes nothing";
        }
        for (std::size_t place = 0; place < c.places.size(); ++place) {
            const int n = static_cast<int>(place);
            if (c.places[place] < 0) {
                EXPECT_FALSE(IsChannelInUse(image, n)) << c.what << " place " << place;
            } else {
                EXPECT_EQ(ChannelBytes(image, n), ChannelBytes(before, c.places[place]))
                    << c.what << " place " << place;
            }
        }
        EXPECT_EQ(Read(image, SettingsBlock::currentChannel1), c.current[0]) << c.what;
        EXPECT_EQ(Read(image, SettingsBlock::currentChannel2), c.current[1]) << c.what;
        EXPECT_EQ(Read(image, SettingsBlock::currentChannel3), c.current[2]) << c.what;
        // Nothing outside the channels and the current channels changes.
        for (std::size_t offset = 0x1400; offset < kImageSize; ++offset) {
            if (offset == 0x1A26 || offset == 0x1A30 || offset == 0x1A31) continue;
            // An assertion ends the test at the first differing byte, where an expectation could
            // report thousands of them.
            ASSERT_EQ(image[offset], before[offset]) << c.what << " offset " << offset;
        }
        // Undone and redone, the command leaves every byte as it was.
        ImageHistory history;
        // For a refused command nothing is recorded, so the undo and redo below do nothing. The
        // comparisons still hold because both images are equal.
        EXPECT_EQ(history.Record(before, image, {c.what}), c.done) << c.what;
        Image replay = image;
        history.Undo(replay);
        EXPECT_EQ(replay, before) << c.what;
        history.Redo(replay);
        EXPECT_EQ(replay, image) << c.what;
    }
}

TEST(ChannelRows, InsertIsRefusedWhileTheLastChannelIsInUse) {
    Image image = CraftedImage();
    SetChannelRxFrequencyText(image, kChannelCount - 1, "145.00000");
    const Image before = image;
    // An insert pushes the following channels down one place, and the last one would fall off the
    // end. Empty channels in between do not help.
    EXPECT_FALSE(InsertEmptyChannel(image, 0));
    EXPECT_EQ(image, before);
}

TEST(ChannelRows, DeletedChannelsLeaveEmptyChannelsAtTheEnd) {
    Image image = CraftedImage();
    for (int n = 0; n < kChannelCount; ++n) SetChannelRxFrequencyText(image, n, "145.00000");
    DeleteChannels(image, {5, 9});
    // Of 128 channels in use two are deleted, so 126 remain at 0 to 125, and 126 and 127 are
    // empty.
    EXPECT_TRUE(IsChannelInUse(image, kChannelCount - 3));
    EXPECT_FALSE(IsChannelInUse(image, kChannelCount - 2));
    EXPECT_FALSE(IsChannelInUse(image, kChannelCount - 1));
}

TEST(ImageHistory, StepsUndoAndRedoInOrderAndANewStepDropsTheUndoneOnes) {
    ImageHistory history;
    Image image = NewImage();
    const Image first = image;
    image[10] = 1;
    const Image second = image;
    EXPECT_TRUE(history.Record(first, second, {"IDS_A"}));
    EXPECT_FALSE(history.Record(second, second, {"IDS_NOTHING"})) << "an unchanged image is no step";
    image[20] = 2;
    const Image third = image;
    history.Record(second, third, {"IDS_B", 3});
    EXPECT_EQ(*history.NextUndo(), (StepName{"IDS_B", 3}));
    EXPECT_EQ(history.NextRedo(), nullptr);
    // Two steps were recorded, so two undos lead back to the first image and a third finds nothing
    // to undo.
    EXPECT_TRUE(history.Undo(image));
    EXPECT_TRUE(history.Undo(image));
    EXPECT_EQ(image, first);
    EXPECT_FALSE(history.Undo(image));
    EXPECT_EQ(*history.NextRedo(), StepName{"IDS_A"});
    EXPECT_TRUE(history.Redo(image));
    EXPECT_EQ(image, second);
    image[30] = 3;
    // At this point step A is redone and step B is still waiting to be redone. Recording C drops
    // B, so the two undos below take back C and then A.
    history.Record(second, image, {"IDS_C"});
    EXPECT_EQ(history.NextRedo(), nullptr) << "a new step ends what could be redone";
    history.Undo(image);
    history.Undo(image);
    EXPECT_EQ(image, first);
}

TEST(ImageHistory, KeepsTheNewestStepsOnly) {
    ImageHistory history;
    Image image = NewImage();
    for (std::size_t i = 0; i < ImageHistory::kMostSteps + 5; ++i) {
        const Image before = image;
        // XOR with a nonzero value changes the byte even when the same offset comes round again,
        // so each pass is a real step. The remainder keeps the offset within the image.
        image[i % 4000] ^= 0x55;
        history.Record(before, image, {"IDS_STEP"});
    }
    std::size_t undone = 0;
    while (history.Undo(image)) ++undone;
    // Five more steps were recorded than are kept, so the oldest five can no longer be undone.
    EXPECT_EQ(undone, ImageHistory::kMostSteps);
}

TEST(ChannelClipboard, BytesPasteEveryByteOfTheCopiedChannels) {
    const Image source = CraftedImage();
    // The channels are given as 4, 1 but are copied in list order, so channel 1 is pasted first.
    const std::string bytes = ChannelsBytes(source, {4, 1});
    EXPECT_EQ(CountChannelBytes(bytes), 2);
    Image target = NewImage();
    ASSERT_TRUE(PasteChannelBytes(target, 10, bytes));
    EXPECT_EQ(ChannelBytes(target, 10), ChannelBytes(source, 1)) << "in channel order";
    EXPECT_EQ(ChannelBytes(target, 11), ChannelBytes(source, 4));
    const Image before = target;
    // Pasting starts at the last channel, which leaves one place for two channels. The paste is
    // refused as a whole and does not write the one that would fit.
    EXPECT_FALSE(PasteChannelBytes(target, kChannelCount - 1, bytes)) << "two channels do not fit into one place";
    EXPECT_EQ(target, before);
}

TEST(ChannelClipboard, BytesOfAnotherKindAreNoChannels) {
    for (const std::string& bytes :
         {std::string(), std::string(31, 'x'), std::string(32 * 3 + 1, 'x'), std::string(129 * 32, 'x')}) {
        // A channel takes 32 bytes here. The lengths tried are none, one byte short of a channel,
        // one byte more than three channels, and 129 whole channels, one more than the list holds.
        EXPECT_EQ(CountChannelBytes(bytes), std::nullopt) << bytes.size();
        Image image = NewImage();
        EXPECT_FALSE(PasteChannelBytes(image, 0, bytes));
    }
}

TEST(ChannelClipboard, TextIsTheExchangedListOfTheChannelsInUse) {
    const Image image = CraftedImage();
    const std::string text = ChannelsText(image, {6, 1, 0}, ',');
    EXPECT_TRUE(text.starts_with("Location,Name,Frequency,")) << text;
    // The location counts from 1, so channel 0 is row 1. The leading line break ties the match to
    // the start of a row.
    EXPECT_NE(text.find("\n1,delta,439.100000,"), std::string::npos) << text;
    EXPECT_NE(text.find("\n2,Alpha,145.500000,"), std::string::npos) << text;
    // The three line breaks are those of the header and the two rows for channels 0 and 1.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3) << "the empty channel 7 has no row";
}

}  // namespace

namespace {

// Fill Down stores the source cell's value by the typing rules and touches
// nothing but that field of the channels in use below the source.
TEST(ChannelRows, FillDownCopiesOneColumnIntoTheChannelsInUseBelow) {
    const struct Case {
        int column;
        std::function<std::string(const Image&, int)> value;
    } cases[] = {
        {kRxFrequencyColumn, [](const Image& i, int n) { return FormatChannelFrequency(i, n, Side::receive); }},
        {kTxFrequencyColumn, [](const Image& i, int n) { return FormatChannelFrequency(i, n, Side::transmit); }},
        {kRxToneColumn, [](const Image& i, int n) { return FormatChannelTone(i, n, Side::receive); }},
        {kTxPowerColumn, [](const Image& i, int n) { return std::to_string(ChannelOption(i, n, kTxPowerColumn)); }},
        {kNameColumn, [](const Image& i, int n) { return FormatChannelName(i, n); }},
    };
    for (const Case& c : cases) {
        Image image = NewImage();
        // Channel 1 is the source and differs from the other channels in each column tested, so a
        // fill that did nothing would be noticed.
        for (int n = 0; n < 4; ++n) SetChannelRxFrequencyText(image, n, n == 1 ? "438.5" : "145.5");
        SetChannelTxFrequencyText(image, 1, "433.5");
        SetChannelToneText(image, 1, Side::receive, "88.5");
        SetChannelOption(image, 1, kTxPowerColumn, 2);
        SetChannelNameText(image, 1, "RPT");
        const Image before = image;
        // Of the five selected channels, 0 lies above the source, 1 is the source itself and 5 is
        // empty, which leaves 2 and 3 to be filled and counted.
        EXPECT_EQ(FillDown(image, 1, c.column, {0, 1, 2, 3, 5}), 2) << c.column << ": channels 3 and 4";
        for (const int n : {2, 3}) EXPECT_EQ(c.value(image, n), c.value(image, 1)) << c.column;
        EXPECT_EQ(c.value(image, 0), c.value(before, 0)) << c.column << ": above the source";
        EXPECT_FALSE(IsChannelInUse(image, 5)) << c.column << ": an empty channel stays empty";
    }
}

}  // namespace
