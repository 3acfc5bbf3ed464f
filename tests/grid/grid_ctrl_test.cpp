/*
 * Drives a CGridCtrl in a shown window with keys, mouse clicks and owner calls, and checks its
 * cells, focus moves, painting, spoken names and offers to edit. The fixture plays the owner: its
 * begin-edit handler records the request and opens a line edit over the cell, and an event filter
 * stands in for the commit when that line edit loses the focus. The tests read the outcome from
 * requests and focusAtCommit, which collect entries until a test clears them.
 */
#include "platform/grid_ctrl.h"
#include "tests/support/qt_application.h"

#include <QAccessible>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::CCellID;
using platform::CGridCtrl;
using platform::GridEditRequest;

// A window with a 6 x 4 grid (one fixed row and column) and an owner-side
// line edit that opens over the offered cell, as the editor views do.
class GridTest : public GuiTest {
protected:
    // As their parent the window deletes the grid and the editor, so the pointers below own
    // nothing. It is declared before commitWatcher and therefore destroyed after it, when the
    // event filter is already gone.
    QWidget window;
    CGridCtrl* grid = nullptr;
    QLineEdit* editor = nullptr;
    std::vector<GridEditRequest> requests;
    // The grid's focus cell at each loss of focus by the editor, in order; its size is the number
    // of commits.
    std::vector<CCellID> focusAtCommit;

    void SetUp() override {
        window.resize(400, 300);
        grid = new CGridCtrl(&window);
        grid->setGeometry(0, 0, 400, 260);
        editor = new QLineEdit(&window);
        editor->hide();
        ASSERT_TRUE(grid->SetRowCount(6));
        ASSERT_TRUE(grid->SetColumnCount(4));
        ASSERT_TRUE(grid->SetFixedRowCount(1));
        ASSERT_TRUE(grid->SetFixedColumnCount(1));
        // Six rows of 20 and four columns of 60 pixels take 120 x 240, less than the grid's 260 x
        // 400, so the cells are in view without scrolling. Each text names its own row and column.
        for (int r = 0; r < 6; ++r) {
            grid->SetRowHeight(r, 20);
            for (int c = 0; c < 4; ++c) grid->SetItemText(r, c, QString("%1,%2").arg(r).arg(c));
        }
        for (int c = 0; c < 4; ++c) grid->SetColumnWidth(c, 60);
        grid->SetItemReadOnly(2, 2, true);
        grid->SetBeginEditHandler([this](const GridEditRequest& request) {
            requests.push_back(request);
            // The flag is set before the editor takes the focus and cleared by the event filter,
            // so it covers the whole time the editor is open.
            grid->SetExternalEditor(true);
            editor->setText(request.text);
            // The request gives screen coordinates, while the editor is placed in those of the
            // window. Only the corner needs mapping; the size is the same in both.
            editor->setGeometry(QRect(window.mapFromGlobal(request.screenRect.topLeft()), request.screenRect.size()));
            editor->show();
            // With the whole text selected, a character that started the edit replaces it: typing
            // 7 on "3,2" leaves "7".
            editor->selectAll();
            editor->setFocus();
        });
        editor->installEventFilter(&commitWatcher);
        commitWatcher.test = this;
        window.show();
        window.activateWindow();
        // Widgets get the keyboard focus only in an active window, and the tests rely on focus
        // events. If the wait fails, the test body is not run.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        grid->setFocus();
    }

    // Records the grid's focus cell when the editor loses the focus: the
    // moment the views commit.
    struct CommitWatcher : QObject {
        GridTest* test = nullptr;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::FocusOut) {
                // The focus cell is read before anything else is changed, since this is the cell a
                // view would store its text in.
                test->focusAtCommit.push_back(test->grid->GetFocusCell());
                test->grid->SetExternalEditor(false);
                test->editor->hide();
            }
            // Returning false lets the line edit handle the event itself as well.
            return false;
        }
    } commitWatcher;

    // GetCellRect answers in the grid's coordinates, but the mouse events go to the viewport, so
    // the point is mapped.
    QPoint CellCentre(int row, int col) const {
        return grid->viewport()->mapFrom(grid, grid->GetCellRect(row, col).center());
    }
    // Renders the grid afresh and takes a point 6 pixels below the cell's centre, which is still
    // inside a row of 20 pixels.
    QColor PixelAt(int row, int col) {
        const QImage image = grid->grab().toImage();
        return image.pixelColor(grid->GetCellRect(row, col).center() + QPoint(0, 6));
    }
};

TEST_F(GridTest, CountsAndTextsRoundTrip) {
    EXPECT_EQ(grid->GetRowCount(), 6);
    EXPECT_EQ(grid->GetColumnCount(), 4);
    EXPECT_EQ(grid->GetFixedRowCount(), 1);
    EXPECT_EQ(grid->GetFixedColumnCount(), 1);
    EXPECT_EQ(grid->GetItemText(0, 3), "0,3");
    EXPECT_EQ(grid->GetItemText(5, 0), "5,0");
    grid->SetItemFormat(1, 1, Qt::AlignCenter | Qt::TextWordWrap);
    EXPECT_EQ(grid->GetItemFormat(1, 1), Qt::AlignCenter | Qt::TextWordWrap);
    // A cell outside the grid reads as an empty text.
    EXPECT_EQ(grid->GetItemText(9, 9), "");
    EXPECT_FALSE(grid->SetFixedRowCount(2)) << "one fixed row at most";
    ASSERT_TRUE(grid->SetRowCount(8));
    EXPECT_EQ(grid->GetItemText(5, 3), "5,3") << "growing keeps the cells";
    EXPECT_EQ(grid->GetRowHeight(5), 20);
}

// A screen reader hears a cell as its row, its column and its text, and
// follows the focus cell, moved by the keys or by the owner.
TEST_F(GridTest, ACellIsSpokenAsItsRowColumnAndTextAndTheFocusCellIsTheTablesFocus) {
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
    ASSERT_NE(table->tableInterface(), nullptr);
    // The accessible table leaves out the fixed row and column, hence the minus one: grid cell 3,2
    // is table cell 2,1.
    const auto spoken = [&](int row, int col) {
        return table->tableInterface()->cellAt(row - 1, col - 1)->text(QAccessible::Name);
    };
    // The name joins the row's text from the fixed column, the column's text from the fixed row
    // and the cell's own text.
    EXPECT_EQ(spoken(3, 2), "3,0, 0,2, 3,2");
    grid->SetRowSpokenName("Row %1");
    EXPECT_EQ(spoken(3, 2), "Row 3,0, 0,2, 3,2");
    EXPECT_EQ(grid->CellSpokenTitle(3, 2), "Row 3,0, 0,2");
    grid->SetItemText(3, 2, "");
    EXPECT_EQ(spoken(3, 2), "Row 3,0, 0,2") << "an empty cell says no text";

    grid->SetFocusCell(2, 1);
    ASSERT_NE(table->focusChild(), nullptr);
    EXPECT_EQ(table->focusChild()->text(QAccessible::Name), "Row 2,0, 0,1, 2,1");
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(table->focusChild()->text(QAccessible::Name), "Row 3,0, 0,1, 3,1");

    // Without a fixed column a row is named by its number.
    ASSERT_TRUE(grid->SetFixedColumnCount(0));
    // With no header text for the row, %1 is filled with the row number 3.
    EXPECT_EQ(grid->CellSpokenTitle(3, 2), "Row 3, 0,2");
}

TEST_F(GridTest, EditIsOfferedOnlyForCellsThatAreNeitherFixedNorReadOnly) {
    struct Case {
        int row, col;
        bool offered;
    } const cases[] = {{1, 1, true}, {5, 3, true}, {0, 2, false}, {3, 0, false}, {2, 2, false}};
    for (const Case& c : cases) {
        requests.clear();
        // An edit offered in the previous round left the focus in the editor. Taking it back
        // closes that editor and lets the grid receive the key.
        grid->setFocus();
        grid->SetFocusCell(c.row, c.col);
        QTest::keyClick(grid, Qt::Key_F2);
        EXPECT_EQ(requests.size(), c.offered ? 1u : 0u) << c.row << "," << c.col;
    }
}

TEST_F(GridTest, EditStartsOnDoubleClickEnterF2AndTyping) {
    const auto start = [&](int how) {
        switch (how) {
        case 0: QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(3, 2)); break;
        case 1: QTest::keyClick(grid, Qt::Key_Return); break;
        case 2: QTest::keyClick(grid, Qt::Key_F2); break;
        default: QTest::keyClick(grid, Qt::Key_7); break;
        }
    };
    for (int how = 0; how < 4; ++how) {
        requests.clear();
        // Ends the edit of the previous round, so each way of starting begins with the grid
        // focused and no editor open.
        grid->setFocus();
        grid->SetFocusCell(3, 2);
        start(how);
        ASSERT_EQ(requests.size(), 1u) << how;
        EXPECT_EQ(requests[0].row, 3);
        EXPECT_EQ(requests[0].col, 2);
        EXPECT_EQ(requests[0].text, "3,2");
        const QRect cell = grid->GetCellRect(3, 2);
        EXPECT_EQ(requests[0].screenRect, QRect(grid->mapToGlobal(cell.topLeft()), cell.size()));
        EXPECT_TRUE(editor->hasFocus());
        EXPECT_EQ(editor->text(), how == 3 ? "7" : "3,2") << "the typed character goes into the editor";
    }
}

TEST_F(GridTest, ClickTakesTheFocusBeforeMovingTheFocusCell) {
    grid->SetFocusCell(1, 1);
    QTest::keyClick(grid, Qt::Key_F2);
    ASSERT_TRUE(editor->hasFocus());
    // The order matters: the click first takes the focus, so the editor commits while the focus
    // cell is still 1,1, and only then moves the focus cell to 4,3. The other way round the text
    // would end up in the clicked cell.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(4, 3));
    ASSERT_EQ(focusAtCommit.size(), 1u);
    EXPECT_EQ(focusAtCommit[0], (CCellID{1, 1})) << "the open editor commits to its own cell";
    EXPECT_EQ(grid->GetFocusCell(), (CCellID{4, 3}));
    EXPECT_TRUE(grid->hasFocus());
}

TEST_F(GridTest, KeysMoveTheFocusCellOverShownCells) {
    grid->SetColumnWidth(2, 0);  // hidden: never focused by the keys
    // Left and Right skip the hidden column and stop at the edge, while Tab goes on to the first
    // cell of the next row. A page holds the whole grid, so PageDown from row 1 ends at row 5.
    // With no focus cell, given as -1,-1, Down acts as if from 1,1.
    struct Case {
        CCellID from;
        int key;
        CCellID to;
    } const cases[] = {
        {{1, 1}, Qt::Key_Right, {1, 3}},  {{1, 3}, Qt::Key_Right, {1, 3}}, {{1, 3}, Qt::Key_Left, {1, 1}},
        {{1, 1}, Qt::Key_Left, {1, 1}},   {{1, 1}, Qt::Key_Up, {1, 1}},    {{1, 1}, Qt::Key_Down, {2, 1}},
        {{5, 1}, Qt::Key_Down, {5, 1}},   {{1, 3}, Qt::Key_Tab, {2, 1}},   {{2, 1}, Qt::Key_Backtab, {1, 3}},
        {{3, 0}, Qt::Key_Right, {3, 1}},  {{3, 0}, Qt::Key_Down, {4, 0}},  {{1, 1}, Qt::Key_PageDown, {5, 1}},
        {{5, 3}, Qt::Key_PageUp, {1, 3}}, {{4, 3}, Qt::Key_Home, {4, 1}},  {{-1, -1}, Qt::Key_Down, {2, 1}},
    };
    for (const Case& c : cases) {
        grid->SetFocusCell(c.from.row, c.from.col);
        QTest::keyClick(grid, static_cast<Qt::Key>(c.key));
        EXPECT_EQ(grid->GetFocusCell(), c.to) << c.from.row << "," << c.from.col << " key " << c.key;
    }
    EXPECT_TRUE(requests.empty()) << "moving never starts an edit";
    EXPECT_TRUE(grid->GetCellRect(1, 2).isEmpty());
}

TEST_F(GridTest, EnterInTheEditorLeavesTheFocusCellInPlace) {
    grid->SetFocusCell(2, 3);
    QTest::keyClick(grid, Qt::Key_Return);
    ASSERT_TRUE(editor->hasFocus());
    grid->setFocus();  // what the editors do on Enter
    EXPECT_EQ(grid->GetFocusCell(), (CCellID{2, 3}));
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(grid->GetFocusCell(), (CCellID{3, 3}));
}

TEST_F(GridTest, ExternalEditorLeavesItsCellUnpainted) {
    grid->SetItemBkColour(3, 2, Qt::red);
    EXPECT_EQ(PixelAt(3, 2), QColor(Qt::red));
    grid->SetFocusCell(3, 2);
    QTest::keyClick(grid, Qt::Key_F2);
    ASSERT_TRUE(grid->IsExternalEditor());
    // The editor is a child of the window and not of the grid, so it is missing from the grabbed
    // picture and the pixel shows what the grid itself painted.
    EXPECT_EQ(PixelAt(3, 2), grid->palette().color(QPalette::Base)) << "nothing painted beneath the editor";
    grid->SetExternalEditor(false);
    EXPECT_EQ(PixelAt(3, 2), QColor(Qt::red));
    // Called without a colour, this removes the cell's own colour, which then reads back as an
    // invalid QColor.
    grid->SetItemBkColour(3, 2);
    EXPECT_FALSE(grid->GetItemBkColour(3, 2).isValid()) << "back to the grid's default";
}

TEST_F(GridTest, ScrollingEndsAnOpenEdit) {
    ASSERT_TRUE(grid->SetRowCount(100));
    // 100 rows of 20 pixels are far higher than the grid's 260, so row 90 is out of sight and
    // making it visible has to scroll.
    for (int r = 1; r < 100; ++r) grid->SetRowHeight(r, 20);
    grid->SetFocusCell(1, 1);
    QTest::keyClick(grid, Qt::Key_F2);
    ASSERT_TRUE(editor->hasFocus());
    grid->EnsureVisible(90, 1);
    // The scroll moves the focus back to the grid, and the editor commits exactly once through its
    // loss of focus.
    EXPECT_EQ(focusAtCommit.size(), 1u);
    EXPECT_TRUE(grid->hasFocus());
}

TEST_F(GridTest, ZeroWidthColumnIsNeitherShownNorEditable) {
    grid->SetColumnWidth(3, 0);
    EXPECT_EQ(grid->GetColumnWidth(3), 0);
    EXPECT_TRUE(grid->GetCellRect(1, 3).isEmpty());
    grid->SetFocusCell(1, 3);
    QTest::keyClick(grid, Qt::Key_F2);
    EXPECT_TRUE(requests.empty());
    // The fixed column can be hidden in the same way.
    grid->SetColumnWidth(0, 0);
    EXPECT_TRUE(grid->GetCellRect(1, 0).isEmpty());
}

}  // namespace

namespace {

TEST_F(GridTest, OwnerIsToldOfTheUsersFocusMovesOnly) {
    std::vector<CCellID> moves;
    grid->SetFocusChangedHandler([&](const CCellID& cell) { moves.push_back(cell); });
    grid->SetFocusCell(1, 1);
    EXPECT_TRUE(moves.empty()) << "the owner's own move is not reported";
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(4, 3));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(4, 3));  // no change
    QTest::keyClick(grid, Qt::Key_Up);
    // Down gives 2,1, the first click 4,3 and Up 3,3. The move by SetFocusCell and the click on
    // the cell already focused add nothing.
    EXPECT_EQ(moves, (std::vector<CCellID>{{2, 1}, {4, 3}, {3, 3}}));
}

TEST_F(GridTest, TabLeavesTheGridWhenItDoesNotWalkTheCells) {
    // Created last, it comes after the grid and the editor in the tab order. The editor is hidden
    // and passed over, so Tab arrives here.
    auto* next = new QLineEdit(&window);
    next->show();
    grid->SetTabWalksCells(false);
    grid->SetFocusCell(1, 3);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Tab);
    EXPECT_TRUE(next->hasFocus());
    EXPECT_EQ(grid->GetFocusCell(), (CCellID{1, 3}));
}

}  // namespace
