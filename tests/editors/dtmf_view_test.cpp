/*
 * Drives the DTMF form with mouse and key events and checks both what the widgets show and which
 * image bytes change. The fixture opens a document in an MDI area, picks up the active frame, its
 * view and the code grid, and keeps a copy of the image. A test typically patches bytes with
 * OpenWith, calls Reload so that the view reads them, acts on a control, then compares the shown
 * text with the stored byte. Without Reload the widgets would still show the old values. TearDown
 * compares the image with the copy, so a stray write outside the block fails the test that made
 * it.
 */
#include "core/app_config.h"
#include "editors/dtmf_encode_system_view.h"
#include "editors/radio_edit.h"
#include "editors/span_edit.h"
#include "image/dtmf_block.h"
#include "image/torvia_doc.h"
#include "platform/dialog_builder.h"
#include "platform/doc_manager.h"
#include "platform/doc_template.h"
#include "platform/grid_ctrl.h"
#include "platform/mdi_child_frame.h"
#include "platform/up_down_control.h"
#include "res/dtmf_form.h"
#include "tests/support/document_bytes.h"
#include "tests/support/qt_application.h"
#include "tests/support/temp_dir.h"

#include <QComboBox>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <vector>

namespace {

using platform::CCellID;
using platform::CGridCtrl;
using ByteList = std::vector<std::uint8_t>;

// Source of the texts the tests compare with: the two grid titles, the Close caption and the No
// and Yes entries. Changing one here means changing the matching expectation.
constexpr const char* kLanguage =
    "[String]\nIDS_NO=No\nIDS_YES=Yes\n"
    "[Phone_System_List]\n0=No.\n1=DTMF Code\n"
    "[Resource]\n270=DTMF\n1901=Default\n1902=Close\n";

// The duration and interval bytes count steps of 10 ms above 80 ms: 0 shows as 80, 192 as 80 +
// 1920 = 2000, and 0xFF as 80 + 2550 = 2630, which lies beyond the 2000 a user can enter.
constexpr std::size_t kDuration = 0x1BF7;
constexpr std::size_t kInterval = 0x1BF8;
// Bit 0 belongs to the press list and bit 1 to the release list; a set bit means Yes. The other
// six bits have to survive an edit of either list.
constexpr std::size_t kOptions = 0x1BF6;
// Holds the index of the list entry: 9 is the digit 9, 14 is * and 15 is #. A value without an
// entry, such as 0xFF, leaves the list with no selection.
constexpr std::size_t kGroupCall = 0x1BF5;

// The DTMF form as the program shows it: in a child frame of the one
// document, which every test leaves unchanged outside the DTMF block.
class DtmfViewTest : public GuiTest {
protected:
    testsupport::TempDir folder;
    QMdiArea area;
    platform::CMultiDocTemplate dtmfTemplate{[] { return new platform::CMDIChildWnd; },
                                             [] { return new CDtmfEncodeSystemView; }, "DTMF"};
    std::unique_ptr<platform::CDocManager> documents;
    CTorviaDoc* doc = nullptr;
    // A QPointer turns null when Qt destroys the frame, which the close test relies on. The raw
    // view and grid pointers do not, so they must not be used once the frame is gone.
    QPointer<platform::CMDIChildWnd> frame;
    CDtmfEncodeSystemView* view = nullptr;
    CGridCtrl* grid = nullptr;
    // The image as the new document had it, before a test touches it; TearDown measures changes
    // against this copy.
    Image opened{};

    void SetUp() override {
        // Opened before the document, because the form's titles and list entries are taken from
        // this file.
        ASSERT_TRUE(AppConfig::langFile.Open(folder.Write("test.lng", kLanguage).string()));
        documents = std::make_unique<platform::CDocManager>(
            dtmfTemplate, [] { return std::make_unique<CTorviaDoc>(); },
            [](platform::CDocument&, const QString&, std::string&) { return false; }, area, 4);
        area.resize(1000, 700);
        area.show();
        area.activateWindow();
        // Qt reports no focus widget while no window of the application is active, so Focus()
        // would return null and the key helpers would have nothing to send to.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
        doc = static_cast<CTorviaDoc*>(documents->OpenNewDocument());
        ASSERT_NE(doc, nullptr);
        frame = qobject_cast<platform::CMDIChildWnd*>(area.activeSubWindow());
        ASSERT_NE(frame, nullptr);
        view = dynamic_cast<CDtmfEncodeSystemView*>(frame->GetActiveView());
        ASSERT_NE(view, nullptr);
        grid = Control<CGridCtrl>(res::IDC_DTMF_CODE_GRID);
        ASSERT_NE(grid, nullptr);
        opened = doc->image;
    }

    void TearDown() override {
        // gtest runs TearDown even after a fatal failure in SetUp, and doc may then still be null.
        if (doc) {
            for (std::size_t offset = 0; offset < kImageSize; ++offset) {
                const bool dtmf = offset >= kDtmfBlockBase && offset < kDtmfBlockBase + 256;
                if (!dtmf) {
                    ASSERT_EQ(doc->image[offset], opened[offset]) << "outside the DTMF block at " << offset;
                }
            }
        }
        // The documents go while the area, the template and the language file they were set up
        // with still exist.
        documents.reset();
        AppConfig::langFile.Close();
    }

    template <class T = QWidget>
    T* Control(int id) const {
        // The cast gives null when the control is not a T, so asking for the wrong class shows up
        // as a null pointer and not as a misread object.
        return dynamic_cast<T*>(platform::GetDlgItem(view, id));
    }
    QWidget* Focus() const { return QApplication::focusWidget(); }
    // Rows count from 1 because row 0 holds the titles. Code slots in the image count from 0, so
    // grid row 4 shows slot 3.
    QString Code(int row) const { return grid->GetItemText(row, 1); }
    // Copies count bytes from offset on; the range has to lie within the image, since nothing here
    // checks it.
    ByteList Bytes(std::size_t offset, std::size_t count) const {
        return {doc->image.begin() + offset, doc->image.begin() + offset + count};
    }
    // The image changed behind the view's back, as a read from the radio does.
    void Reload() { view->OnUpdate(); }

    // Types into the focus widget, a key press per character.
    void Type(const QString& text) {
        // The event carries the character as text and 0 as its key code, so the edits see it as
        // typed text. Focus() is asked anew for each character, so if one of them moves the focus,
        // the rest go to the new widget.
        for (const QChar ch : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(Focus(), &press);
        }
    }
    void Press(Qt::Key key) { QTest::keyClick(Focus(), key); }
    // Opens code row `row` with F2; false when no editor opened.
    bool EditCode(int row) {
        grid->setFocus();
        grid->SetFocusCell(row, 1);
        // The key goes to the focus widget, so the grid needs the focus first, and F2 acts on the
        // cell made current just before.
        Press(Qt::Key_F2);
        return Focus() == Control(res::IDC_DTMF_CODE_EDITOR);
    }
    // A click inside cell (row, col) of the grid.
    void ClickCell(int row, int col, bool twice = false) {
        // Mouse events are sent to the viewport, so the viewport's own position is subtracted from
        // the cell's centre to get a point in its coordinates.
        const QPoint at = grid->GetCellRect(row, col).center() - grid->viewport()->geometry().topLeft();
        if (twice)
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        else
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    }
};

// Starts from values that differ from the defaults in every field, so that a field the button
// skipped would be noticed.
TEST_F(DtmfViewTest, DefaultButtonRestoresEveryCodeAndOption) {
    OpenWith(*doc, [&](Image& image) {
        for (int slot = 0; slot < DtmfBlock::kCodeCount; ++slot) SetDtmfCodeText(image, slot, "*1#");
        SetLocalIdText(image, "1");
        image[kOptions] = 0xFD;  // press yes, release no, the other bits set
        image[kDuration] = 0xFF;
        image[kInterval] = 50;
        image[kGroupCall] = 3;
    });
    Reload();
    // Proves that the patched codes reached the grid; otherwise the empty rows expected below
    // could simply be rows that were never filled.
    ASSERT_EQ(Code(7), "*1#");

    QTest::mouseClick(Control(res::IDC_DTMF_DEFAULT), Qt::LeftButton);

    EXPECT_EQ(Code(1), "20202");
    for (int row = 2; row <= 14; ++row) EXPECT_EQ(Code(row), "") << row;
    EXPECT_EQ(Code(15), "30303");
    EXPECT_EQ(Control<CRadioEdit>(res::IDC_DTMF_LOCAL_ID)->text(), "80808");
    EXPECT_EQ(Control<QComboBox>(res::IDC_DTMF_PTT_PRESS)->currentText(), "No");
    EXPECT_EQ(Control<QComboBox>(res::IDC_DTMF_PTT_RELEASE)->currentText(), "Yes");
    EXPECT_EQ(Control<CSpanEdit>(res::IDC_DTMF_DURATION)->text(), "80");
    EXPECT_EQ(Control<CSpanEdit>(res::IDC_DTMF_INTERVAL)->text(), "80");
    EXPECT_EQ(Control<QComboBox>(res::IDC_DTMF_GROUP_CALL)->currentText(), "*");
    // From 0xFD, bit 0 is cleared for No and bit 1 set for Yes: 1111 1101 becomes 1111 1110.
    // Writing a whole default byte would lose the upper six bits.
    EXPECT_EQ(doc->image[kOptions], 0xFE) << "bits 2-7 are carried";
    // Duration and interval are neighbours, so two bytes from kDuration cover both, and 0 is the
    // 80 shown above. The extra parentheses keep the macro from splitting the list at its comma.
    EXPECT_EQ(Bytes(kDuration, 2), (ByteList{0, 0}));
}

TEST_F(DtmfViewTest, FormShowsTheBlockWithItsTitlesAndLists) {
    EXPECT_EQ(grid->GetItemText(0, 0), "No.");
    EXPECT_EQ(grid->GetItemText(0, 1), "DTMF Code");
    for (int row = 1; row <= 15; ++row) EXPECT_EQ(grid->GetItemText(row, 0), QString::number(row));
    EXPECT_EQ(grid->GetColumnWidth(0), 40);
    EXPECT_EQ(grid->GetColumnWidth(1), 140);
    EXPECT_EQ(Control<QComboBox>(res::IDC_DTMF_PTT_PRESS)->count(), 2);
    EXPECT_EQ(Control<QComboBox>(res::IDC_DTMF_GROUP_CALL)->count(), 16);
    EXPECT_EQ(Control<QPushButton>(res::IDC_DTMF_CLOSE)->text(), "Close");

    OpenWith(*doc, [&](Image& image) {
        image[kGroupCall] = 0xFF;  // a blank radio
    });
    Reload();
    EXPECT_EQ(Control<QComboBox>(res::IDC_DTMF_GROUP_CALL)->currentIndex(), -1) << "no entry matches";
    // Showing a value that has no entry must not write one back: the byte keeps 0xFF though
    // nothing is selected.
    EXPECT_EQ(doc->image[kGroupCall], 0xFF);
}

// Typed numbers are limited to 80 to 2000 and rounded down to a step of 10. For "95", (95 - 80) /
// 10 gives 1 and the edit shows 90; "5000" becomes 2000, stored as 192.
TEST_F(DtmfViewTest, TimeEditStoresOnlyAChangedTextClampedAndRoundedDown) {
    struct Case {
        int id;
        std::size_t offset;
        std::uint8_t stored;
        const char* typed;  // nullptr: left as shown
        Qt::Key leave;
        const char* shown;
        int storedAfter;
    } const cases[] = {
        {res::IDC_DTMF_DURATION, kDuration, 0, "95", Qt::Key_Tab, "90", 1},
        {res::IDC_DTMF_DURATION, kDuration, 0, "5000", Qt::Key_Return, "2000", 192},
        {res::IDC_DTMF_DURATION, kDuration, 0xFF, nullptr, Qt::Key_Tab, "2630", 0xFF},
        {res::IDC_DTMF_DURATION, kDuration, 0xFF, "2630", Qt::Key_Return, "2630", 0xFF},
        {res::IDC_DTMF_DURATION, kDuration, 7, "-5", Qt::Key_Tab, "80", 0},
        {res::IDC_DTMF_INTERVAL, kInterval, 0xFF, nullptr, Qt::Key_Return, "2630", 0xFF},
        {res::IDC_DTMF_INTERVAL, kInterval, 3, "", Qt::Key_Return, "80", 0},
        {res::IDC_DTMF_INTERVAL, kInterval, 5, "700", Qt::Key_Escape, "130", 5},
        {res::IDC_DTMF_INTERVAL, kInterval, 0xFF, "1234", Qt::Key_Escape, "2630", 0xFF},
    };
    for (const Case& c : cases) {
        OpenWith(*doc, [&](Image& image) { image[c.offset] = c.stored; });
        Reload();
        auto* edit = Control<CSpanEdit>(c.id);
        edit->setFocus();
        if (c.typed) {
            // The edit is emptied first, so the case with an empty text really leaves an empty
            // edit, which then counts as the minimum of 80.
            edit->selectAll();
            Press(Qt::Key_Backspace);
            Type(c.typed);
        }
        Press(c.leave);
        // In the form, Tab moves on, whereas Enter and Escape leave the focus where it was.
        if (c.leave == Qt::Key_Tab) {
            EXPECT_NE(Focus(), edit) << c.id << " " << (c.typed ? c.typed : "-");
        } else {
            EXPECT_EQ(Focus(), edit) << c.id << " " << (c.typed ? c.typed : "-") << ": Enter keeps the focus";
        }
        EXPECT_EQ(edit->text(), c.shown) << c.id << " " << (c.typed ? c.typed : "-");
        EXPECT_EQ(doc->image[c.offset], c.storedAfter) << c.id << " " << (c.typed ? c.typed : "-");
    }
}

// One step changes the stored byte by 1 and wraps between 0 and 192. A blank 0xFF, shown as 2630,
// is above the range: up wraps to 80, and down lands on 2000 rather than on 2620.
TEST_F(DtmfViewTest, SpinButtonsStepTenMillisecondsAndWrapAround) {
    struct Case {
        int spin;
        std::size_t offset;
        std::uint8_t stored;
        bool up;
        bool byKey;  // the Up or Down key in the edit instead of the arrow
        int storedAfter;
        const char* shown;
    } const cases[] = {
        {res::IDC_DTMF_DURATION_SPIN, kDuration, 192, true, false, 0, "80"},
        {res::IDC_DTMF_DURATION_SPIN, kDuration, 0, false, false, 192, "2000"},
        {res::IDC_DTMF_DURATION_SPIN, kDuration, 4, true, true, 5, "130"},
        {res::IDC_DTMF_INTERVAL_SPIN, kInterval, 0, false, true, 192, "2000"},
        {res::IDC_DTMF_INTERVAL_SPIN, kInterval, 50, false, false, 49, "570"},
        {res::IDC_DTMF_INTERVAL_SPIN, kInterval, 0xFF, true, false, 0, "80"},
        {res::IDC_DTMF_INTERVAL_SPIN, kInterval, 0xFF, false, false, 192, "2000"},
    };
    for (const Case& c : cases) {
        OpenWith(*doc, [&](Image& image) { image[c.offset] = c.stored; });
        Reload();
        auto* spin = Control<platform::CUpDownControl>(c.spin);
        // Cases name the spin control; the edit it serves is found through its buddy, which must
        // be set for the arrows to have a target.
        auto* edit = dynamic_cast<CSpanEdit*>(spin->GetBuddy());
        ASSERT_NE(edit, nullptr);
        if (c.byKey) {
            edit->setFocus();
            Press(c.up ? Qt::Key_Up : Qt::Key_Down);
        } else {
            const QList<QToolButton*> arrows = spin->findChildren<QToolButton*>();
            ASSERT_EQ(arrows.size(), 2);
            // Relies on the up arrow being the first button child and the down arrow the second.
            QTest::mouseClick(arrows[c.up ? 0 : 1], Qt::LeftButton);
            EXPECT_EQ(Focus(), edit) << "an arrow puts the focus in its edit";
        }
        EXPECT_EQ(doc->image[c.offset], c.storedAfter) << c.spin << " from " << int(c.stored) << " up " << c.up;
        EXPECT_EQ(edit->text(), c.shown) << c.spin << " from " << int(c.stored) << " up " << c.up;
    }
}

TEST_F(DtmfViewTest, CodeEditorStoresFiveUpperCaseSymbolsAndEscapeKeepsTheCode) {
    struct Case {
        const char* typed;
        Qt::Key leave;
        const char* shown;
        ByteList bytes;
    } const cases[] = {
        {"a1b2c3d", Qt::Key_Return, "A1B2C", {0x0A, 0x01, 0x0B, 0x02, 0x0C}},
        {"*#d", Qt::Key_Tab, "*#D", {0x0E, 0x0F, 0x0D, 0xFF, 0xFF}},
        {"", Qt::Key_Return, "", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"999", Qt::Key_Escape, "123", {0x01, 0x02, 0x03, 0xFF, 0xFF}},
    };
    auto* editor = Control<CRadioEdit>(res::IDC_DTMF_CODE_EDITOR);
    // Each case edits a row of its own, from 2 to 5, so a code stored by an earlier case cannot
    // make a later one pass.
    int row = 2;
    for (const Case& c : cases) {
        OpenWith(*doc, [&](Image& image) { SetDtmfCodeText(image, row - 1, "123"); });
        Reload();
        ASSERT_TRUE(EditCode(row)) << c.typed;
        EXPECT_EQ(editor->selectedText(), "123");
        // The old code is selected when the editor opens, so one Backspace empties it.
        Press(Qt::Key_Backspace);
        Type(c.typed);
        // Symbols past the fifth are kept while typing and cut when stored.
        EXPECT_EQ(editor->text(), QString(c.typed).toUpper());
        Press(c.leave);
        EXPECT_FALSE(editor->isVisible()) << c.typed;
        EXPECT_FALSE(grid->IsExternalEditor()) << c.typed;
        EXPECT_EQ(Code(row), c.shown) << c.typed;
        // A short code is filled up with 0xFF: "*#d" gives 0E 0F 0D FF FF, and an empty one gives
        // five times 0xFF.
        EXPECT_EQ(Bytes(DtmfCodeOffset(row - 1), 5), c.bytes) << c.typed;
        ++row;
    }
}

TEST_F(DtmfViewTest, LocalIdStoresAChangedTextAndEscapePutsItBack) {
    auto* edit = Control<CRadioEdit>(res::IDC_DTMF_LOCAL_ID);
    edit->setFocus();
    edit->selectAll();
    Type("12ab#9");
    // Unlike the code editor, this edit stops at five symbols while typing, so the 9 never gets
    // in.
    EXPECT_EQ(edit->text(), "12AB#");
    Press(Qt::Key_Return);
    EXPECT_EQ(Bytes(DtmfBlock::localId.offset, 5), (ByteList{0x01, 0x02, 0x0A, 0x0B, 0x0F}));
    edit->setFocus();
    Type("7");
    Press(Qt::Key_Escape);
    // Escape returns to the text last stored with Enter, not to the one the form opened with.
    EXPECT_EQ(edit->text(), "12AB#");
    EXPECT_EQ(FormatLocalId(doc->image), "12AB#");

    // Bytes that are no DTMF digit stay as they are while the ID is only
    // looked at.
    OpenWith(*doc, [&](Image& image) { image[DtmfBlock::localId.offset + 1] = 0x10; });
    Reload();
    ASSERT_EQ(edit->text(), "1");
    const ByteList stored = Bytes(DtmfBlock::localId.offset, 5);
    edit->setFocus();
    Press(Qt::Key_Tab);
    EXPECT_EQ(Bytes(DtmfBlock::localId.offset, 5), stored);
}

// The options byte is shared by two lists. From 0xF2, choosing Yes for press sets bit 0 and gives
// 0xF3, while choosing No for release clears bit 1 and gives 0xF0.
TEST_F(DtmfViewTest, ListsStoreTheChosenEntryAndLeaveTheOtherBits) {
    struct Case {
        int id;
        std::size_t offset;
        std::uint8_t stored;
        Qt::Key key;
        std::uint8_t storedAfter;
        const char* shown;
    } const cases[] = {
        {res::IDC_DTMF_PTT_PRESS, kOptions, 0xF2, Qt::Key_Down, 0xF3, "Yes"},
        {res::IDC_DTMF_PTT_PRESS, kOptions, 0xF3, Qt::Key_Up, 0xF2, "No"},
        {res::IDC_DTMF_PTT_RELEASE, kOptions, 0xF2, Qt::Key_Up, 0xF0, "No"},
        {res::IDC_DTMF_PTT_RELEASE, kOptions, 0x01, Qt::Key_Down, 0x03, "Yes"},
        {res::IDC_DTMF_GROUP_CALL, kGroupCall, 14, Qt::Key_Down, 15, "#"},
        {res::IDC_DTMF_GROUP_CALL, kGroupCall, 10, Qt::Key_Up, 9, "9"},
    };
    for (const Case& c : cases) {
        OpenWith(*doc, [&](Image& image) { image[c.offset] = c.stored; });
        Reload();
        auto* list = Control<QComboBox>(c.id);
        list->setFocus();
        Press(c.key);
        EXPECT_EQ(doc->image[c.offset], c.storedAfter) << c.id << " from " << int(c.stored);
        EXPECT_EQ(list->currentText(), c.shown) << c.id << " from " << int(c.stored);
    }
}

TEST_F(DtmfViewTest, ClickInTheNumberColumnMakesTheRowCurrentWithoutAnEditor) {
    // currentCodeRow counts code slots from 0, one less than the grid row, so a click in row 6
    // makes it 5.
    ASSERT_EQ(view->currentCodeRow, 0);
    ClickCell(6, 0);
    EXPECT_EQ(view->currentCodeRow, 5);
    ClickCell(9, 0, true);
    EXPECT_EQ(view->currentCodeRow, 8);
    EXPECT_FALSE(Control(res::IDC_DTMF_CODE_EDITOR)->isVisible());
    EXPECT_EQ(Focus(), grid);

    ClickCell(3, 1, true);
    EXPECT_EQ(view->currentCodeRow, 2);
    EXPECT_EQ(Focus(), Control(res::IDC_DTMF_CODE_EDITOR)) << "the code column opens its editor";
    Press(Qt::Key_Escape);

    Reload();
    EXPECT_EQ(grid->GetFocusCell(), (CCellID{3, 0})) << "the current row keeps the focus";
    // A row beyond the list is pulled back to the last slot, 14, which is grid row 15.
    view->currentCodeRow = 40;
    view->SetupDtmfGrid();
    EXPECT_EQ(view->currentCodeRow, 14);
    EXPECT_EQ(grid->GetFocusCell(), (CCellID{15, 0}));
}

TEST_F(DtmfViewTest, KeyboardEditsACodeAndTabWalksTheOptions) {
    EXPECT_EQ(Focus(), grid) << "the form opens on the code list";
    EXPECT_EQ(grid->GetFocusCell(), (CCellID{1, 0}));
    Press(Qt::Key_Down);
    Press(Qt::Key_Right);
    EXPECT_EQ(grid->GetFocusCell(), (CCellID{2, 1}));
    // The key that opens the editor is also its first character, so 7 followed by c makes "7C".
    Press(Qt::Key_7);
    EXPECT_EQ(Focus(), Control(res::IDC_DTMF_CODE_EDITOR)) << "typing starts an edit";
    Type("c");
    Press(Qt::Key_Return);
    EXPECT_EQ(Code(2), "7C");
    EXPECT_EQ(Focus(), grid);
    Press(Qt::Key_4);
    Press(Qt::Key_Escape);
    EXPECT_EQ(Code(2), "7C") << "Escape leaves the code as it was";
    EXPECT_EQ(Focus(), grid);

    const int order[] = {res::IDC_DTMF_LOCAL_ID, res::IDC_DTMF_PTT_PRESS, res::IDC_DTMF_PTT_RELEASE,
                         res::IDC_DTMF_DURATION, res::IDC_DTMF_INTERVAL,  res::IDC_DTMF_GROUP_CALL,
                         res::IDC_DTMF_DEFAULT,  res::IDC_DTMF_CLOSE};
    // Tab leaves the grid for the next control instead of walking its cells, and the order matches
    // the layout of the form.
    for (const int id : order) {
        Press(Qt::Key_Tab);
        EXPECT_EQ(platform::ControlId(Focus()), id);
    }
    // Round the form, the code list included, both ways.
    Press(Qt::Key_Tab);
    EXPECT_EQ(Focus(), grid) << "Tab from the last control";
    Press(Qt::Key_Backtab);
    EXPECT_EQ(platform::ControlId(Focus()), res::IDC_DTMF_CLOSE);
}

TEST_F(DtmfViewTest, ClickOnTheBackgroundStoresAnOpenCode) {
    ASSERT_TRUE(EditCode(4));
    Type("55");
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(Code(4), "55");
    // Row 4 is slot 3. Checking the image as well as the grid shows that the click stored the code
    // and did not just close the editor.
    EXPECT_EQ(FormatDtmfCodeAt(doc->image, 3), "55");
    EXPECT_EQ(Focus(), grid) << "the code list's frame passes the focus to the list";
}

TEST_F(DtmfViewTest, CloseButtonClosesTheFrame) {
    QTest::mouseClick(Control(res::IDC_DTMF_CLOSE), Qt::LeftButton);
    // Qt deletes such an object later, from the event loop, and none runs here. Sending the
    // pending deletions by hand destroys the frame now, so the QPointer can be checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(frame.isNull());
}

}  // namespace
