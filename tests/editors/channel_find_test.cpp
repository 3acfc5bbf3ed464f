// Find in the channel list: which cell a search lands on, over names,
// frequencies and tones, forward and back, going round the list; and the
// bar over the grid that runs it from the keyboard.

#include "editors/channel_find.h"
#include "core/app_config.h"
#include "editors/channel_find_bar.h"
#include "editors/dch_view.h"
#include "image/channel_records.h"
#include "image/factory_content.h"
#include "image/torvia_doc.h"
#include "platform/dialog_builder.h"
#include "platform/grid_ctrl.h"
#include "tests/support/document_bytes.h"
#include "tests/support/qt_application.h"
#include "tests/support/temp_dir.h"

#include <QLineEdit>
#include <QTest>

#include <optional>

namespace {

// The bar's texts are built from these patterns: channel 3 gives "Channel 3" for %1, "Name" for %2
// and "HIKE" for %3, so "Channel 3, Name: HIKE". The wrapped pattern then takes that whole text as
// its %1.
constexpr const char* kStrings =
    "[String]\nIDS_NONE=None\nIDS_SPOKEN_CHANNEL=Channel %1\nIDS_FIND_FOUND=%1, %2: %3\n"
    "IDS_FIND_NONE=No channel holds \"%1\"\nIDS_FIND_WRAPPED=%1 (went round)\n"
    "[DCH_GRID_COL]\n0=No.\n1=RX Frequency [MHz]\n2=Decode\n3=TX\n4=Encode\n14=Name\n";

// Channel 3 "HIKE" on 145.50000 sending 88.5 Hz, channel 10 "hiker" on
// 438.50000, channel 41 on 146.52000 listening for D023N.
Image Channels() {
    Image image{};
    // Starts from a reset image, so that the texts set below are what the searches can match.
    // Indexes count from 0: index 2 is channel 3.
    ResetImage(image);
    SetChannelRxFrequencyText(image, 2, "145.5");
    SetChannelNameText(image, 2, "HIKE");
    SetChannelToneText(image, 2, Side::transmit, "88.5");
    SetChannelRxFrequencyText(image, 9, "438.5");
    SetChannelNameText(image, 9, "hiker");
    SetChannelRxFrequencyText(image, 40, "146.52");
    SetChannelToneText(image, 40, Side::receive, "D023N");
    return image;
}

class ChannelFindTest : public GuiTest {
protected:
    // The language file is shared by the whole program, so each test opens its own and TearDown
    // closes it while the folder still exists.
    void SetUp() override { ASSERT_TRUE(AppConfig::langFile.Open(folder.Write("test.lng", kStrings).string())); }
    void TearDown() override { AppConfig::langFile.Close(); }

    testsupport::TempDir folder;
};

// Calls the search directly, without a window. ChannelCell counts channels from 0, where the
// grid's rows count from 1.
TEST_F(ChannelFindTest, ASearchLandsOnTheNextCellThatHoldsTheText) {
    const Image image = Channels();
    // With afresh set, the cell at from may itself be the answer; without it the search starts at
    // the next cell. It goes cell by cell along a row, so 146.52 is found first as received and
    // then as sent. When no other cell matches, it comes round to its own start and reports
    // wrapped.
    const struct Case {
        const char* what;
        const char* text;
        ChannelCell from;
        bool forward;
        bool afresh;
        std::optional<ChannelCell> found;
        bool wrapped;
    } cases[] = {
        {"a part of a name, either case", "hik", {0, 1}, true, true, ChannelCell{2, kNameColumn}, false},
        {"the next one", "hik", {2, kNameColumn}, true, false, ChannelCell{9, kNameColumn}, false},
        {"round past the end", "hik", {9, kNameColumn}, true, false, ChannelCell{2, kNameColumn}, true},
        {"back, round past the start", "HIK", {2, kNameColumn}, false, false, ChannelCell{9, kNameColumn}, true},
        {"typed afresh finds the current cell",
         "hike",
         {2, kNameColumn},
         true,
         true,
         ChannelCell{2, kNameColumn},
         false},
        {"a frequency as typed", "145.5", {0, 1}, true, true, ChannelCell{2, kRxFrequencyColumn}, false},
        {"a CTCSS tone", "88.5", {0, 1}, true, true, ChannelCell{2, kTxToneColumn}, false},
        {"a DCS code", "d023", {3, 7}, true, false, ChannelCell{40, kRxToneColumn}, false},
        {"the only cell, found again", "88.5", {2, kTxToneColumn}, true, false, ChannelCell{2, kTxToneColumn}, true},
        {"a receive frequency shown as sent too",
         "146.52",
         {40, kRxFrequencyColumn},
         true,
         false,
         ChannelCell{40, kTxFrequencyColumn},
         false},
        {"no cell holds it", "REPEATER", {0, 1}, true, true, std::nullopt, false},
        {"nothing typed", "  ", {0, 1}, true, true, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<FoundCell> found = FindChannelCell(image, c.text, c.from, c.forward, c.afresh);
        ASSERT_EQ(found.has_value(), c.found.has_value());
        // The ASSERT above has shown that both are empty or both are filled, so c.found may be
        // read below.
        if (!found) continue;
        EXPECT_EQ(found->cell.channel, c.found->channel);
        EXPECT_EQ(found->cell.column, c.found->column);
        EXPECT_EQ(found->wrapped, c.wrapped);
    }
}

TEST_F(ChannelFindTest, TheBarMakesTheFoundCellCurrentAndEscapeGivesTheGridBack) {
    CTorviaDoc doc;
    doc.OnNewDocument();
    OpenWith(doc, [](Image& image) { image = Channels(); });
    CDchView view;
    view.AttachDocument(&doc);
    view.resize(1200, 700);
    view.OnInitialUpdate();
    view.show();
    view.activateWindow();
    // The checks of the focus need an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    auto* grid = dynamic_cast<platform::CGridCtrl*>(platform::GetDlgItem(&view, 1292));
    ASSERT_NE(grid, nullptr);
    const QRect gridPlace = grid->geometry();

    view.OpenFindBar();
    CChannelFindBar& bar = view.FindBar();
    ASSERT_TRUE(bar.isVisible());
    EXPECT_EQ(grid->geometry(), gridPlace) << "the channels do not move";
    EXPECT_TRUE(bar.Field().hasFocus());
    // Each key searches at once, without Enter. "h", "hi" and "hik" all stay on channel 3, because
    // typing may match the current cell again.
    QTest::keyClicks(&bar.Field(), "hik");
    EXPECT_EQ(grid->GetFocusCell().row, 3);
    EXPECT_EQ(grid->GetFocusCell().col, kNameColumn);
    // The outcome is given as the field's accessible description, so a screen reader can speak it.
    EXPECT_EQ(bar.Field().accessibleDescription(), "Channel 3, Name: HIKE");
    QTest::keyClick(&bar.Field(), Qt::Key_Return);
    EXPECT_EQ(grid->GetFocusCell().row, 10) << "Enter goes on";
    // Forward from channel 10 no further name matches, so the search goes round to channel 3.
    view.FindAgain(true);
    EXPECT_EQ(grid->GetFocusCell().row, 3);
    EXPECT_EQ(bar.Field().accessibleDescription(), "Channel 3, Name: HIKE (went round)");
    // Backward from channel 3 goes round the start and meets channel 10 coming from the end.
    QTest::keyClick(&bar.Field(), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(grid->GetFocusCell().row, 10) << "Shift+Enter goes back";
    // The key is added to the text already there, which makes it "hikx".
    QTest::keyClicks(&bar.Field(), "x");
    EXPECT_EQ(bar.Field().accessibleDescription(), "No channel holds \"hikx\"");
    EXPECT_EQ(grid->GetFocusCell().row, 10) << "nothing found: the current cell stays";

    QTest::keyClick(&bar.Field(), Qt::Key_Escape);
    EXPECT_FALSE(bar.isVisible());
    EXPECT_TRUE(grid->hasFocus());
    // Closing the bar leaves the last found cell current, so the user can go on from it.
    EXPECT_EQ(grid->GetFocusCell().row, 10);
}

}  // namespace
