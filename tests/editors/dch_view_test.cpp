/*
 * Drives the channel grid with key and mouse events and checks the text shown, the bytes in the
 * document's image and where the focus goes. The fixture opens a language file, loads the factory
 * channels into a document and shows a view on it; an edit then goes from the grid through an
 * in-place editor into the document. The grid keeps its own texts, so a test that changes the
 * image through OpenWith has the view show the channels again before it reads cells. Row 0 is the
 * header, and row n stands for channel index n - 1.
 */
#include "editors/dch_view.h"
#include "core/app_config.h"
#include "editors/add_box.h"
#include "editors/code_box.h"
#include "editors/freq_edit.h"
#include "editors/hy_edit.h"
#include "image/channel_records.h"
#include "image/factory_content.h"
#include "image/torvia_doc.h"
#include "image/value_codecs.h"
#include "platform/code_page.h"
#include "platform/dialog_builder.h"
#include "platform/grid_ctrl.h"
#include "tests/support/document_bytes.h"
#include "tests/support/qt_application.h"
#include "tests/support/temp_dir.h"

#include <QClipboard>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>
#include <string>

namespace {

using platform::CCellID;
using platform::CGridCtrl;

// The language file comes in three parts, so that a test can leave one out and see what the view
// does without it.
constexpr const char* kStrings =
    "[String]\nIDS_NONE=None\nIDS_YES=Yes\nIDS_NO=No\nIDS_ON=On\nIDS_OFF=Off\n"
    "[DCH_GRID_COL]\n0=No.\n1=RX\n2=Decode\n3=TX\n4=Encode\n5=Band\n6=Scrambler\n7=Power\n8=PTT-ID\n"
    "9=A\n10=B\n11=Compander\n12=Code\n13=Special\n14=Name\n"
    "[Resource]\n211=Channels\n1898=Factory Channels\n1899=Clear List\n";
constexpr const char* kWidths =
    "[DCH_GRID_COL_Length]\n0=40\n1=90\n2=80\n3=90\n4=80\n5=70\n6=75\n7=65\n8=60\n9=60\n10=60\n11=75\n"
    "12=60\n13=70\n14=100\n";
// These sections fill the list editors, and the number of entries here is the count the list test
// expects: 2, 4, 3 and 4.
constexpr const char* kLists =
    "[WN]\n0=Wide\n1=Narrow\n[ChEncrypt]\n0=Off\n1=S1\n2=S2\n3=S3\n[TXPOWER]\n0=High\n1=Mid\n2=Low\n"
    "[PTTID]\n0=Off\n1=BOT\n2=EOT\n3=Both\n";

class ChannelViewTest : public GuiTest {
protected:
    testsupport::TempDir folder;
    CTorviaDoc doc;
    // Made in Open, once the language file is there, and destroyed in TearDown before that file is
    // closed.
    std::unique_ptr<CDchView> view;
    // Points at a control inside the view and is good only as long as that view lives.
    CGridCtrl* grid = nullptr;

    void SetUp() override { Open(std::string(kStrings) + kWidths + kLists); }
    void TearDown() override {
        view.reset();
        AppConfig::langFile.Close();
    }

    // A fresh view on a new image with the language file `langText`.
    void Open(const std::string& langText) {
        // Opened before the view is made, since the headings, captions, widths and lists come from
        // it.
        ASSERT_TRUE(AppConfig::langFile.Open(folder.Write("test.lng", langText).string()));
        // The name tests count bytes in this code page, so it is set here and not left to what ran
        // before.
        ASSERT_TRUE(platform::CodePage::Select("GBK"));
        doc.OnNewDocument();
        // The factory list fills the first six channels; tests that need an empty channel take a
        // later row.
        OpenWith(doc, [&](Image& image) { LoadFactoryChannels(image); });
        view = std::make_unique<CDchView>();
        view->AttachDocument(&doc);
        view->resize(1200, 700);
        view->OnInitialUpdate();
        view->show();
        view->activateWindow();
        // Without an active window there is no focus widget for the keys to go to.
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
        grid = dynamic_cast<CGridCtrl*>(platform::GetDlgItem(view.get(), 1292));
        ASSERT_NE(grid, nullptr);
    }

    QString Cell(int row, int col) const { return grid->GetItemText(row, col); }
    QWidget* Focus() const { return QApplication::focusWidget(); }

    // Starts editing a cell as the user does with F2; false when no editor
    // opened.
    bool Edit(int row, int col) {
        grid->setFocus();
        grid->SetFocusCell(row, col);
        QTest::keyClick(grid, Qt::Key_F2);
        // An editor that opens takes the focus from the grid; on a read-only cell the focus stays
        // where it was.
        return Focus() != grid;
    }
    // Types into the focus widget, a key press per character.
    void Type(const QString& text) {
        // The events carry the character as text with no key code, so Chinese characters can be
        // sent as well. The focus widget is asked for again at each character, because a key may
        // move the focus.
        for (const QChar ch : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(Focus(), &press);
        }
    }
    void Press(Qt::Key key) { QTest::keyClick(Focus(), key); }
    // Opens the cell, replaces its text by typing, and presses Enter.
    void EditText(int row, int col, const QString& text) {
        ASSERT_TRUE(Edit(row, col)) << row << "," << col;
        // The editor opens with its old text selected, so typing replaces it. An empty text types
        // nothing, and Backspace has to delete the selection instead.
        if (text.isEmpty()) Press(Qt::Key_Backspace);
        Type(text);
        Press(Qt::Key_Return);
    }
    // Takes the channel's index, so the row to look at afterwards is n + 1.
    void SetChannel(int n, const char* rx) {
        OpenWith(doc, [&](Image& image) { SetChannelRxFrequencyText(image, n, rx); });
        view->ShowAllChannels();
    }
};

TEST_F(ChannelViewTest, EmptyChannelShowsOnlyItsReceiveFrequencyAndIsReadOnly) {
    const int row = 11;  // channel 10, empty
    EXPECT_EQ(Cell(row, 0), "11");
    EXPECT_EQ(Cell(row, 1), "");
    for (int c = 2; c <= 14; ++c) {
        EXPECT_EQ(Cell(row, c), "") << c;
        EXPECT_TRUE(grid->IsItemReadOnly(row, c)) << c;
        // A read-only cell is shown in the colour of a button.
        EXPECT_EQ(grid->GetItemBkColour(row, c), grid->palette().color(QPalette::Button)) << c;
        EXPECT_FALSE(Edit(row, c)) << c;
    }
    EXPECT_FALSE(grid->IsItemReadOnly(row, 1));
    // The receive frequency stays open for editing, as it is the way to bring an empty channel
    // into use.
    EXPECT_TRUE(Edit(row, 1));
}

// SetChannelOption names a field by its grid column. The stored value is an index: 2 in column 6
// shows as "S2", and 14 in column 12 shows as "15" because signal codes are shown counting from 1.
TEST_F(ChannelViewTest, UsedChannelShowsEveryFieldAndAllowsEditing) {
    OpenWith(doc, [&](Image& image) {
        SetChannelToneText(image, 4, Side::receive, "250.3");
        SetChannelNameText(image, 4, "REPEATER");
        SetChannelOption(image, 4, 6, 2);
        SetChannelOption(image, 4, 9, 1);
        SetChannelOption(image, 4, 12, 14);
    });
    view->ShowAllChannels();
    const int row = 5;
    const char* expected[15] = {"5",   "436.50000", "250.3", "436.50000", "250.3", "Wide", "S2",      "Low",
                                "Off", "Yes",       "Yes",   "No",        "15",    "Off",  "REPEATER"};
    for (int c = 0; c < 15; ++c) EXPECT_EQ(Cell(row, c), expected[c]) << c;
    for (int c = 1; c <= 14; ++c) {
        EXPECT_FALSE(grid->IsItemReadOnly(row, c)) << c;
        // An invalid colour means that the cell has none of its own.
        EXPECT_FALSE(grid->GetItemBkColour(row, c).isValid()) << c;
    }
    EXPECT_EQ(Cell(0, 1), "RX");
    EXPECT_EQ(Cell(0, 14), "Name");
}

// 100 is raised to 136 and 600 lowered to 520. A value between the two bands goes up to 400: 300
// does so here, and 180 does in the transmit test, so the step need not be the shortest one.
TEST_F(ChannelViewTest, ReceiveFrequencyOutsideTheBandsBecomesTheNearestLimit) {
    struct Case {
        const char* typed;
        const char* stored;
    } const cases[] = {{"100", "136.00000"}, {"300", "400.00000"}, {"600", "520.00000"}, {"145.0125", "145.01250"}};
    // Every case gets an empty row of its own, so that each one creates a channel.
    int row = 20;
    for (const Case& c : cases) {
        EditText(row, 1, c.typed);
        EXPECT_EQ(Cell(row, 1), c.stored) << c.typed;
        // A new channel: the same transmit frequency, no tones, optionB yes,
        // signal code 1.
        EXPECT_EQ(Cell(row, 3), c.stored) << c.typed;
        EXPECT_EQ(Cell(row, 2), "None");
        EXPECT_EQ(Cell(row, 4), "None");
        EXPECT_EQ(Cell(row, 10), "Yes");
        EXPECT_EQ(Cell(row, 12), "1");
        EXPECT_FALSE(grid->IsItemReadOnly(row, 14));
        EXPECT_EQ(Focus(), grid) << "Enter hands the focus back to the grid";
        EXPECT_EQ(grid->GetFocusCell(), (CCellID{row + 1, 1})) << "and the row below is current";
        ++row;
    }
}

TEST_F(ChannelViewTest, TypingOverACellStartsItsEdit) {
    grid->setFocus();
    grid->SetFocusCell(30, 1);
    // The first key both opens the editor and becomes its first character: "4" and then "35.5"
    // make 435.5.
    QTest::keyClick(grid, Qt::Key_4);
    ASSERT_NE(Focus(), grid);
    Type("35.5");
    QTest::keyClick(Focus(), Qt::Key_Return);
    EXPECT_EQ(Cell(30, 1), "435.50000");
    EXPECT_EQ(grid->GetFocusCell(), (CCellID{31, 1})) << "Enter moves on to the row below";
    QTest::keyClick(grid, Qt::Key_Right);
    EXPECT_EQ(grid->GetFocusCell(), (CCellID{31, 2})) << "ready to move on";
}

TEST_F(ChannelViewTest, DeletingTheReceiveFrequencyClearsTheWholeRow) {
    // The name is there to show that the whole record is emptied and not just the frequency.
    OpenWith(doc, [&](Image& image) { SetChannelNameText(image, 0, "HOME"); });
    view->ShowAllChannels();
    ASSERT_EQ(Cell(1, 14), "HOME");
    EditText(1, 1, "");
    for (int c = 1; c <= 14; ++c) EXPECT_EQ(Cell(1, c), "") << c;
    for (int c = 2; c <= 14; ++c) EXPECT_TRUE(grid->IsItemReadOnly(1, c)) << c;
    EXPECT_FALSE(IsChannelInUse(doc.image, 0));
    EXPECT_EQ(FormatChannelName(doc.image, 0), "");
}

TEST_F(ChannelViewTest, ReceiveOnlyChannelHasNoTransmitColumn) {
    // The limits belong to the document and count in units of 10 Hz. With the lower one at 50 MHz,
    // 100 is kept as typed where it would otherwise become 136.
    doc.bandLimits.vhfLower = 5000000;  // 50 MHz: frequencies below 136 MHz are allowed
    EditText(40, 1, "100");
    EXPECT_EQ(Cell(40, 1), "100.00000");
    EXPECT_EQ(Cell(40, 3), "");
    EXPECT_TRUE(grid->IsItemReadOnly(40, 3));
    EXPECT_FALSE(grid->IsItemReadOnly(40, 4));
    EXPECT_FALSE(Edit(40, 3));
    EXPECT_EQ(FormatChannelFrequency(doc.image, 39, Side::transmit), "");
}

TEST_F(ChannelViewTest, TransmitFrequencyIsClampedAndCanBeRemoved) {
    EditText(2, 3, "180");
    // 180 lies above the VHF band and is moved up to the start of the other band.
    EXPECT_EQ(Cell(2, 3), "400.00000");
    EditText(2, 3, "");
    EXPECT_EQ(Cell(2, 3), "");
    EXPECT_EQ(Cell(2, 1), "173.95000") << "only the transmit frequency goes";
}

TEST_F(ChannelViewTest, FirstDecodeToneIsCopiedAndEscapeKeepsTheTone) {
    // The new channel has no tones yet, which is what makes the first decode tone go to the encode
    // side too.
    SetChannel(50, "145.5");
    const int row = 51;
    EditText(row, 2, "88.5");
    EXPECT_EQ(Cell(row, 2), "88.5");
    EXPECT_EQ(Cell(row, 4), "88.5") << "the first tone goes both ways";
    EditText(row, 2, "D023N");
    EXPECT_EQ(Cell(row, 2), "D023N");
    EXPECT_EQ(Cell(row, 4), "88.5") << "later decode tones leave the encode tone";

    ASSERT_TRUE(Edit(row, 4));
    auto* toneEditor = dynamic_cast<CCodeBox*>(Focus());
    ASSERT_NE(toneEditor, nullptr);
    EXPECT_EQ(toneEditor->count(), 261);
    // Changes the text in the editor but not the document, so there is something for Escape to
    // drop.
    Type("100.0");
    Press(Qt::Key_Escape);
    EXPECT_EQ(Focus(), grid);
    EXPECT_EQ(Cell(row, 4), "88.5");
    EXPECT_EQ(FormatChannelTone(doc.image, 50, Side::transmit), "88.5");
    EXPECT_FALSE(toneEditor->isVisible());
}

TEST_F(ChannelViewTest, NoToneEntryStoresNoTone) {
    ASSERT_EQ(Cell(1, 2), "None");
    ASSERT_TRUE(Edit(1, 2));
    Press(Qt::Key_Return);  // leave unchanged
    EXPECT_EQ(FormatChannelTone(doc.image, 0, Side::receive), "");
    EditText(5, 4, "67");
    ASSERT_EQ(Cell(5, 4), "67.0");
    ASSERT_TRUE(Edit(5, 4));
    // Entry 0 of the tone list is "None", and it is stored as no tone, not as a text.
    dynamic_cast<CCodeBox*>(Focus())->setCurrentIndex(0);
    Press(Qt::Key_Return);
    EXPECT_EQ(Cell(5, 4), "None");
    EXPECT_EQ(FormatChannelTone(doc.image, 4, Side::transmit), "");
}

TEST_F(ChannelViewTest, ListEditorEscapeKeepsTheChoiceAndEnterStoresIt) {
    ASSERT_EQ(Cell(1, 7), "High");
    ASSERT_TRUE(Edit(1, 7));
    auto* list = dynamic_cast<CAddBox*>(Focus());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), 3);
    EXPECT_EQ(list->currentIndex(), 0);
    Press(Qt::Key_Down);
    Press(Qt::Key_Escape);
    EXPECT_EQ(Cell(1, 7), "High");
    ASSERT_TRUE(Edit(1, 7));
    // Two steps down from entry 0 reach entry 2, "Low", and that index is what the image holds.
    Press(Qt::Key_Down);
    Press(Qt::Key_Down);
    Press(Qt::Key_Return);
    EXPECT_EQ(Cell(1, 7), "Low");
    EXPECT_EQ(ChannelOption(doc.image, 0, 7), 2);
    // Columns 5, 6 and 8 take their entries from the language file's sections; the two-entry lists
    // of 9, 10, 11 and 13 and the fifteen signal codes do not depend on them.
    struct Case {
        int column;
        int count;
    } const lists[] = {{5, 2}, {6, 4}, {8, 4}, {9, 2}, {10, 2}, {11, 2}, {12, 15}, {13, 2}};
    for (const Case& c : lists) {
        ASSERT_TRUE(Edit(1, c.column));
        EXPECT_EQ(dynamic_cast<CAddBox*>(Focus())->count(), c.count) << c.column;
        Press(Qt::Key_Escape);
    }
}

TEST_F(ChannelViewTest, NameTakesTenBytesOfTheCodePage) {
    ASSERT_TRUE(Edit(1, 14));
    auto* name = dynamic_cast<CHyEdit*>(Focus());
    ASSERT_NE(name, nullptr);
    // Eleven letters of one byte each: the last one is refused.
    Type("ABCDEFGHIJK");
    EXPECT_EQ(name->text(), "ABCDEFGHIJ");
    name->selectAll();
    // Six characters need 12 bytes, so only five fit.
    Type(QString::fromUtf8("中文中文中文"));  // two bytes each in GBK
    EXPECT_EQ(name->text(), QString::fromUtf8("中文中文中"));
    name->selectAll();
    Press(Qt::Key_Backspace);
    Type("A");
    QGuiApplication::clipboard()->setText(QString::fromUtf8("中文中文中"));
    QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
    // "A" and five characters would need 11 bytes. Four are kept, 9 bytes in all, since a
    // character is not cut in half.
    EXPECT_EQ(name->text(), QString::fromUtf8("A中文中文")) << "a paste past 10 bytes is cut to what fits";
    name->selectAll();
    // The same paste over the selected text needs exactly 10 bytes and is kept whole.
    QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
    Press(Qt::Key_Return);
    EXPECT_EQ(Cell(1, 14), QString::fromUtf8("中文中文中"));
    EXPECT_EQ(FormatChannelName(doc.image, 0), platform::CodePage::FromUtf8("中文中文中", "GBK"));
    // The editor still exists after Enter, but it has been emptied.
    EXPECT_EQ(name->text(), "");
}

TEST_F(ChannelViewTest, UnchangedNameKeepsItsBytes) {
    // 0x80 is no character in GBK.
    OpenWith(doc, [&](Image& image) {
        // The literal is split after \x80 because a hex escape takes in every hex digit that
        // follows, and C and D are such digits.
        ParseChannelName(image, 0,
                         "AB\x80"
                         "CD");
    });
    view->ShowAllChannels();
    ASSERT_TRUE(Edit(1, 14));
    // Storing the shown text again could not give back the byte 0x80, so an unchanged name must
    // not be written at all.
    Press(Qt::Key_Return);
    EXPECT_EQ(FormatChannelName(doc.image, 0),
              "AB\x80"
              "CD");
}

// How an in-place edit can end.
enum class Leave { enter, escape, tab, clickElsewhere };

TEST_F(ChannelViewTest, EscapeInEveryEditorStoresNothing) {
    OpenWith(doc, [&](Image& image) { SetChannelNameText(image, 0, "HOME"); });
    view->ShowAllChannels();
    struct Case {
        int column;
        // The list columns 7 and 12 have no text to type; they are changed with the Down key
        // below.
        const char* typed;
    } const cases[] = {
        {1, "1.23"}, {2, "100.0"}, {3, "1.23"}, {4, "D023N"}, {7, ""}, {12, ""}, {14, "AWAY"},
    };
    for (const Case& c : cases) {
        const Image before = doc.image;
        const QString shown = Cell(1, c.column);
        ASSERT_TRUE(Edit(1, c.column)) << c.column;
        QWidget* editor = Focus();
        if (c.column == 7 || c.column == 12) Press(Qt::Key_Down);  // another entry of the list
        Type(c.typed);
        Press(Qt::Key_Escape);
        EXPECT_EQ(Focus(), grid) << c.column;
        EXPECT_FALSE(editor->isVisible()) << c.column;
        // The whole image is compared, so a change to another field or channel would be seen too.
        EXPECT_EQ(doc.image, before) << c.column;
        EXPECT_EQ(Cell(1, c.column), shown) << c.column;
    }
}

// Opening a cell just to look at it must not apply the store rules to a value that came from
// elsewhere. Each value is tried with every way of leaving the editor.
TEST_F(ChannelViewTest, LeavingAnUnchangedCellStoresNothing) {
    // Values the store rules would change: outside the bands, off the
    // channel step, a tone and list indexes no list entry names.
    struct Case {
        const char* what;
        int column;
        // Writes raw bytes at the record's offset in the image, past the setters that would
        // correct the value. Frequencies are packed in units of 10 Hz: 11810000 is 118.1 MHz.
        std::function<void(Image&, std::size_t record)> put;
    } const cases[] = {
        {"118.10000", 1,
         [](Image& image, std::size_t record) {
             PackBcdFrequency(11810000, std::span<std::uint8_t, 4>(&image[record + ChannelRecord::kRxFrequency], 4));
         }},
        {"222.00000", 1,
         [](Image& image, std::size_t record) {
             PackBcdFrequency(22200000, std::span<std::uint8_t, 4>(&image[record + ChannelRecord::kRxFrequency], 4));
         }},
        {"145.00100", 3,
         [](Image& image, std::size_t record) {
             PackBcdFrequency(14500100, std::span<std::uint8_t, 4>(&image[record + ChannelRecord::kTxFrequency], 4));
         }},
        {"tone 26.6", 2,
         [](Image& image, std::size_t record) {
             // The tone is stored low byte first in tenths of a hertz: 0x010A is 266, so 26.6 Hz.
             image[record + ChannelRecord::kRxTone] = 0x0A;
             image[record + ChannelRecord::kRxTone + 1] = 0x01;
         }},
        {"power index 7", 7,
         [](Image& image, std::size_t record) { image[record + ChannelRecord::txPower.field.offset] = 7; }},
        {"PTT-ID 9", 8,
         [](Image& image, std::size_t record) { image[record + ChannelRecord::pttId.field.offset] = 9; }},
        {"signal code 0x20", 12,
         [](Image& image, std::size_t record) { image[record + ChannelRecord::signalCode.field.offset] = 0x20; }},
    };
    for (const Case& c : cases) {
        for (const Leave leave : {Leave::enter, Leave::escape, Leave::tab, Leave::clickElsewhere}) {
            const int n = 1;
            OpenWith(doc, [&](Image& image) { c.put(image, ChannelRecordOffset(n)); });
            view->ShowAllChannels();
            const Image before = doc.image;
            const QString shown = Cell(n + 1, c.column);
            ASSERT_TRUE(Edit(n + 1, c.column)) << c.what;
            switch (leave) {
            case Leave::enter: Press(Qt::Key_Return); break;
            case Leave::escape: Press(Qt::Key_Escape); break;
            case Leave::tab: Press(Qt::Key_Tab); break;
            case Leave::clickElsewhere:
                // A point two pixels from the view's corner, which lies outside the grid.
                QTest::mouseClick(view.get(), Qt::LeftButton, {}, QPoint(view->width() - 2, view->height() - 2));
                break;
            }
            EXPECT_NE(Focus(), nullptr);
            EXPECT_EQ(doc.image, before) << c.what << " leave " << static_cast<int>(leave);
            EXPECT_EQ(Cell(n + 1, c.column), shown) << c.what;
            // Puts the factory channels back, so that the next case does not start from this one's
            // odd value.
            OpenWith(doc, [&](Image& image) { LoadFactoryChannels(image); });
        }
    }
}

TEST_F(ChannelViewTest, AChangedCellIsStoredWithItsRules) {
    OpenWith(doc, [&](Image& image) {
        PackBcdFrequency(11810000, std::span<std::uint8_t, 4>(&image[ChannelRecordOffset(1)], 4));
    });
    view->ShowAllChannels();
    ASSERT_EQ(Cell(2, 1), "118.10000");
    ASSERT_TRUE(Edit(2, 1));
    // The same frequency as the one stored, but the text differs from the "118.10000" shown, so it
    // counts as a change and the band limits apply.
    Type("118.1");
    Press(Qt::Key_Tab);
    EXPECT_EQ(Cell(2, 1), "136.00000") << "a typed text is clamped to the bands as before";
    OpenWith(doc, [&](Image& image) { image[ChannelRecordOffset(1) + ChannelRecord::txPower.field.offset] = 7; });
    view->ShowAllChannels();
    ASSERT_TRUE(Edit(2, 7));
    // Down and then Up end on the first entry. As the user has chosen it, index 0 replaces the 7
    // that no entry names.
    Press(Qt::Key_Down);
    Press(Qt::Key_Up);
    Press(Qt::Key_Return);
    EXPECT_EQ(ChannelOption(doc.image, 1, 7), 0) << "an entry chosen in the list is stored";
}

TEST_F(ChannelViewTest, SpecialToneIsClearedWithTheDecodeToneInTheSameStep) {
    SetChannel(60, "440");
    // Sets the special tone on a channel without a decode tone, a state that the rule does not let
    // an edit leave behind.
    OpenWith(doc, [&](Image& image) { SetChannelOption(image, 60, 13, 1); });
    const Image shown = doc.image;
    view->ShowAllChannels();
    EXPECT_EQ(doc.image, shown) << "showing the channels changes no byte";
    // The edit itself changes nothing: going through doc.Edit is enough for the rule to be
    // applied.
    doc.Edit({"IDS_STEP_CHANNEL_EDIT", 61}, [](Image&) {});
    EXPECT_EQ(ChannelOption(doc.image, 60, 13), 0) << "the rule holds after the edit";
    view->ShowAllChannels();
    EXPECT_EQ(Cell(61, 13), "Off");

    // With a decode tone in place the special tone may stay on, which the next lines need.
    EditText(61, 2, "100.0");
    OpenWith(doc, [&](Image& image) { SetChannelOption(image, 60, 13, 1); });
    // Takes the channel's index, 60, and refreshes grid row 61.
    view->ShowChannelRow(60);
    ASSERT_EQ(Cell(61, 13), "On");
    ASSERT_TRUE(Edit(61, 2));
    dynamic_cast<CCodeBox*>(Focus())->setCurrentIndex(0);
    // One Enter removes the decode tone and, with it, the special tone.
    Press(Qt::Key_Return);
    EXPECT_EQ(Cell(61, 13), "Off");
    EXPECT_EQ(ChannelOption(doc.image, 60, 13), 0);
}

TEST_F(ChannelViewTest, ClearListAndFactoryChannelsButtons) {
    EditText(70, 1, "145");
    // selectedChannel counts from 0, so row 70 is 69.
    EXPECT_EQ(view->selectedChannel, 69);
    QTest::mouseClick(platform::GetDlgItem(view.get(), 1899), Qt::LeftButton);
    for (int r = 1; r <= 128; ++r) {
        EXPECT_EQ(Cell(r, 1), "") << r;
        EXPECT_TRUE(grid->IsItemReadOnly(r, 2)) << r;
    }
    // Enter had moved on to row 71; showing the list again goes by selectedChannel, which gives 69
    // + 1.
    EXPECT_EQ(grid->GetFocusCell(), (CCellID{70, 1})) << "the focused cell stays the last edited one";
    QTest::mouseClick(platform::GetDlgItem(view.get(), 1898), Qt::LeftButton);
    // The empty seventh entry checks that the factory list ends after six channels.
    const char* factory[] = {"136.10000", "173.95000", "400.02500", "479.95000", "436.50000", "155.50000", ""};
    for (int r = 1; r <= 7; ++r) EXPECT_EQ(Cell(r, 1), factory[r - 1]) << r;
    EXPECT_EQ(Cell(6, 4), "D754I");
}

TEST_F(ChannelViewTest, ButtonsTakeTheirCaptionsFromTheLanguageFile) {
    EXPECT_EQ(dynamic_cast<QPushButton*>(platform::GetDlgItem(view.get(), 1898))->text(), "Factory Channels");
    EXPECT_EQ(dynamic_cast<QPushButton*>(platform::GetDlgItem(view.get(), 1899))->text(), "Clear List");
}

TEST_F(ChannelViewTest, ShownGridHasTheFocusOnTheSelectedRow) {
    EXPECT_EQ(Focus(), grid);
    EXPECT_EQ(grid->GetFocusCell(), (CCellID{1, 1})) << "a cell, so that Up and Down read cells";
    grid->SetFocusCell(1, 7);
    // An index past the end: there are 128 channels, so it is brought back to 127, the last one,
    // in row 128.
    view->selectedChannel = 200;
    view->ShowAllChannels();
    EXPECT_EQ(view->selectedChannel, 127);
    EXPECT_EQ(grid->GetFocusCell(), (CCellID{128, 7})) << "in the column the user was in";
    // An empty rectangle would mean a cell out of view, so this is checked before the position.
    EXPECT_FALSE(grid->GetCellRect(128, 0).isEmpty());
    EXPECT_TRUE(grid->rect().contains(grid->GetCellRect(128, 0))) << "scrolled into view";
}

TEST_F(ChannelViewTest, ClickBesideTheGridEndsAnEdit) {
    ASSERT_TRUE(Edit(3, 1));
    Type("401");
    // A click outside the grid stores the typed text just as Enter does, but without moving to the
    // row below.
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, QPoint(view->width() - 2, view->height() - 2));
    EXPECT_EQ(Cell(3, 1), "401.00000");
    EXPECT_EQ(Focus(), grid);
}

TEST_F(ChannelViewTest, GridFillsTheResizedView) {
    const QRect before = grid->geometry();
    view->resize(view->width() + 100, view->height() + 50);
    // The grid takes up all of the added width and height, and the buttons stay below it.
    EXPECT_EQ(grid->width(), before.width() + 100);
    EXPECT_EQ(grid->height(), before.height() + 50);
    const QWidget* button = platform::GetDlgItem(view.get(), 1899);
    EXPECT_GT(button->y(), grid->geometry().bottom());
}

// For tests that need another language file: SetUp does nothing, so each test has to call Open
// itself before it uses view or grid. TearDown is still the inherited one.
class ChannelViewLanguageTest : public ChannelViewTest {
protected:
    void SetUp() override {}
};

TEST_F(ChannelViewLanguageTest, WithoutColumnWidthsEveryColumnIsHidden) {
    // Leaves out the widths; a column without a width gets 0, which hides it.
    Open(std::string(kStrings) + kLists);
    for (int c = 0; c < 15; ++c) {
        EXPECT_EQ(grid->GetColumnWidth(c), 0) << c;
        EXPECT_TRUE(grid->GetCellRect(1, c).isEmpty()) << c;
    }
}

TEST_F(ChannelViewLanguageTest, ListWithoutLanguageSectionStoresNothing) {
    Open(std::string(kStrings) + kWidths);
    const Image before = doc.image;
    for (int c : {5, 6, 8}) {
        ASSERT_TRUE(Edit(1, c)) << c;
        EXPECT_EQ(dynamic_cast<CAddBox*>(Focus())->count(), 0);
        // The list has no entry to choose, so Enter must leave the stored index as it is.
        Press(Qt::Key_Return);
        EXPECT_EQ(doc.image, before) << c;
    }
}

}  // namespace
