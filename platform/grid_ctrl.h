#pragma once
// Stands in for the grid control kit's CGridCtrl (window class "MFCGridCtrl"):
// a cell grid used only for display, with a fixed title row and a fixed
// number column that stay in place while the cells scroll. It offers the
// row and column counts with their fixed counts, column widths and row
// heights, cell texts, text formats, read-only state and colours, drawing
// off and on, the scroll layout, redrawing one row, the focus cell with
// scrolling into view, the focus-change notification, whether Tab walks the
// cells or leaves the grid, the selection of whole rows, the context menu at
// the focus cell by the Menu key or Shift+F10, the names screen readers say
// for the cells, and the begin-edit notification for an editor that the
// owner places over a cell. It has no editor of its own; while the owner's
// external editor is open, the edited cell is left unpainted beneath it.
//
// Built on Qt's table view: the fixed row is the horizontal header, the fixed
// column the vertical header, so at most one of each is supported.

#include <QColor>
#include <QRect>
#include <QString>
#include <QTableView>

#include <functional>
#include <memory>
#include <vector>

namespace platform {

// A cell address in grid coordinates (row 0 is the fixed title row when there
// is one); -1 marks "no cell".
struct CCellID {
    int row = -1;
    int col = -1;
    bool IsValid() const { return row >= 0 && col >= 0; }
    bool operator==(const CCellID&) const = default;
};

// What the grid tells its owner when the user starts editing a cell.
struct GridEditRequest {
    int row;
    int col;
    QString text;
    QRect screenRect;  // the cell in global (screen) coordinates
};

class CGridCtrl : public QTableView {
public:
    explicit CGridCtrl(QWidget* parent = nullptr);
    ~CGridCtrl() override;

    // Counts. They fail (false, grid unchanged) when the cells cannot be
    // allocated or a fixed count is above what the grid supports.
    bool SetRowCount(int rows);
    bool SetColumnCount(int cols);
    bool SetFixedRowCount(int rows);
    bool SetFixedColumnCount(int cols);
    int GetRowCount() const;
    int GetColumnCount() const;
    int GetFixedRowCount() const;
    int GetFixedColumnCount() const;

    // Sizes in pixels; a width or height of 0 hides the column or row.
    void SetColumnWidth(int col, int width);
    int GetColumnWidth(int col) const;
    void SetRowHeight(int row, int height);
    int GetRowHeight(int row) const;

    // Cell contents. A changed text shows at the next redraw of its row.
    void SetItemText(int row, int col, const QString& text);
    QString GetItemText(int row, int col) const;
    // `format` combines Qt::Alignment flags with Qt::TextWordWrap or
    // Qt::TextSingleLine, as QPainter::drawText takes them.
    void SetItemFormat(int row, int col, int format);
    int GetItemFormat(int row, int col) const;
    void SetItemReadOnly(int row, int col, bool readOnly);
    bool IsItemReadOnly(int row, int col) const;
    // An invalid colour returns the cell to the grid's default.
    void SetItemBkColour(int row, int col, const QColor& colour = QColor());
    void SetItemFgColour(int row, int col, const QColor& colour = QColor());
    QColor GetItemBkColour(int row, int col) const;
    QColor GetItemFgColour(int row, int col) const;

    // Drawing off (false) while many cells change; on (true) repaints all.
    void SetRedraw(bool allowDraw, bool resetScrollBars = false);
    void ResetScrollBars();
    void RedrawRow(int row);

    // The focus cell: the cell the keyboard acts on and edits open at.
    void ResetSelectedRange();
    void SetFocusCell(int row, int col);
    CCellID GetFocusCell() const;
    void EnsureVisible(int row, int col);
    // Told when the user moves the focus cell (a click, a key, an edit
    // starting elsewhere); SetFocusCell does not tell it.
    void SetFocusChangedHandler(std::function<void(const CCellID&)> handler);
    // Told when the user selects rows with the keyboard (Shift with a key
    // that moves up or down, Ctrl+A), after the focus cell moved.
    void SetSelectionChangedHandler(std::function<void()> handler);
    // Tab and Shift+Tab walk the cells (the default) or leave the grid for the
    // next or previous control.
    void SetTabWalksCells(bool walks);
    // Whole rows the user selected: a click on a row's number selects that
    // row, Shift+click the rows from the last one clicked, Ctrl+click adds
    // or removes one; Shift with Up, Down, Page Up or Page Down selects the
    // rows passed; Ctrl+A selects every row. A click on a cell or a move
    // without Shift ends the selection. Rows are ascending grid rows, never
    // fixed ones.
    std::vector<int> GetSelectedRows() const;
    void SetSelectedRows(const std::vector<int>& rows);
    bool IsRowSelected(int row) const;

    // What a screen reader says for a cell: its row's name, its column's
    // title and its text ("Channel 5, RX Frequency, 145.50000"). The row is
    // named by `pattern`, where %1 stands for the text of its fixed cell (its
    // number from 1 when there is no fixed column); "%1" unless set or when
    // empty.
    void SetRowSpokenName(const QString& pattern);
    // A cell's row and column as spoken, without its text: the name of an
    // editor placed over the cell.
    QString CellSpokenTitle(int row, int col) const;
    // A cell as spoken, with its text.
    QString CellSpokenText(int row, int col) const;

    // The cell's rectangle in this widget's coordinates (empty when hidden).
    QRect GetCellRect(int row, int col) const;

    // The owner's answer to an edit request; only cells that are neither
    // fixed nor read-only are offered.
    void SetBeginEditHandler(std::function<void(const GridEditRequest&)> handler);
    // Set by the owner while its own editor covers the last offered cell.
    void SetExternalEditor(bool editing);
    bool IsExternalEditor() const;
    // The cell last offered for editing.
    CCellID GetEditCell() const;
    // Text typed over the focus cell, as the keyboard types it: the cell's
    // edit opens and takes each character, then the grid takes the focus
    // back, which ends the edit. False when the cell cannot be edited.
    bool TypeIntoFocusCell(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Cells;
    // Tells a screen reader the focus cell, as the cell that has the focus.
    void SayFocusCell();
    // The selected rows as the view's selection, which screen readers read.
    void ShowSelection();
    class Model;
    class Delegate;
    class Header;

    // A cell's row and column as spoken.
    static QString SpokenTitle(const Cells& cells, int row, int col);
    static QString SpokenText(const Cells& cells, int row, int col);
    bool IsEditable(int row, int col) const;
    bool IsColumnShown(int col) const;
    bool IsRowShown(int row) const;
    // Offers the cell to the owner; true when the owner took the focus.
    bool BeginEdit(int row, int col);
    // The user's move of the focus cell; the owner is told when it changed.
    void MoveFocus(int row, int col, bool scrollIntoView = true);
    bool HandleNavigationKey(const QKeyEvent& event);
    CCellID CellAt(QPoint viewportPos) const;
    void ApplySizes();
    void RepaintFocus();
    // The Menu key and Shift+F10: the context menu opens at the focus cell
    // as a right click there opens it.
    void OpenContextMenuAtFocusCell();
    // Ends an open external edit by taking the keyboard focus.
    void EndExternalEdit();
    // A click on the number of `row` with the keyboard modifiers held.
    void ClickRowNumber(int row, Qt::KeyboardModifiers modifiers);
    // The rows from the anchor to `row` become the selection.
    void SelectFromAnchor(int row);

    std::unique_ptr<Cells> cells;
    Model* model;
    Header* columnTitles;
    Header* rowTitles;
    QWidget* corner = nullptr;
    CCellID focusCell;
    CCellID editCell;
    std::vector<bool> selectedRows;
    int anchorRow = -1;
    bool externalEditor = false;
    bool tabWalksCells = true;
    std::function<void(const GridEditRequest&)> beginEditHandler;
    std::function<void(const CCellID&)> focusChangedHandler;
    std::function<void()> selectionChangedHandler;
};

}  // namespace platform
