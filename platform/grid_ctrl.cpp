/*
 * Implements a grid of text cells on top of Qt's table view, with at most one fixed row and one
 * fixed column shown as the view's headers. The model, the delegate and both headers read one
 * shared cell store, and the item setters change that store without telling the view, so a repaint
 * has to be asked for. Callers count rows and columns with the fixed ones included, while model
 * indexes and header sections leave them out, so every crossing adds or subtracts fixedRows or
 * fixedCols. Keys and clicks that move the focus go through MoveFocus, which tells the owner, and
 * edits go through BeginEdit, which asks the owner to place an editor of its own. After a change
 * of the counts the model is reset first, then the selection is shown again and the sizes are
 * applied.
 */
#include "platform/grid_ctrl.h"

#include <QAbstractButton>
#include <QAbstractTableModel>
#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>
#include <new>
#include <vector>

namespace platform {

namespace {

// A format holds alignment and text flags together, as QPainter::drawText takes them.
constexpr int kDefaultFormat = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
constexpr int kDefaultWidth = 64;
constexpr int kDefaultHeight = 20;
// Pixels kept free at the left and right of a cell's text; nothing is kept free above or below.
constexpr int kTextMargin = 3;
// The headers stand for one fixed row and one fixed column.
constexpr int kMaxFixed = 1;

// A default QColor is invalid, and the painting code takes that to mean the palette's colour.
struct Cell {
    QString text;
    int format = kDefaultFormat;
    bool readOnly = false;
    QColor background;
    QColor foreground;
};

// Text that does not wrap is drawn on one line even when its format lacks that flag, and is cut
// with an ellipsis to fit. The cut is measured with the painter's current font, so a caller that
// wants bold must set it before the call.
void DrawCellText(QPainter* painter, const QRect& rect, int format, const QString& text) {
    const QRect inner = rect.adjusted(kTextMargin, 0, -kTextMargin, 0);
    if (format & Qt::TextWordWrap) {
        painter->drawText(inner, format, text);
    } else {
        painter->drawText(inner, format | Qt::TextSingleLine,
                          painter->fontMetrics().elidedText(text, Qt::ElideRight, inner.width()));
    }
}

}  // namespace

// The cells lie row after row in one vector. Between calls `cells` holds rows * cols entries,
// `widths` one per column and `heights` one per row, the fixed ones included; Resize is what keeps
// them in step. A width or height of 0 means hidden.
struct CGridCtrl::Cells {
    int rows = 0;
    int cols = 0;
    int fixedRows = 0;
    int fixedCols = 0;
    std::vector<Cell> cells;
    std::vector<int> widths;
    std::vector<int> heights;

    // How a screen reader names a row; %1 stands for its fixed cell's text,
    // or its number when there is no fixed column.
    QString rowName = QStringLiteral("%1");

    // At does not check its arguments, so positions from outside go through here first.
    bool Contains(int row, int col) const { return row >= 0 && row < rows && col >= 0 && col < cols; }
    // With five columns, cell (2, 3) is entry 2 * 5 + 3 = 13. The cast makes the product a
    // std::size_t instead of an int.
    Cell& At(int row, int col) { return cells[static_cast<std::size_t>(row) * cols + col]; }
    const Cell& At(int row, int col) const { return cells[static_cast<std::size_t>(row) * cols + col]; }

    // Keeps the cells that still fit; may throw std::bad_alloc.
    void Resize(int newRows, int newCols) {
        // The cells move to a new vector because a new column count changes the place of every row
        // but the first: cell (1, 0) is entry 4 in a grid of four columns and entry 6 in one of
        // six.
        std::vector<Cell> resized(static_cast<std::size_t>(newRows) * newCols);
        for (int r = 0; r < std::min(rows, newRows); ++r) {
            for (int c = 0; c < std::min(cols, newCols); ++c) {
                resized[static_cast<std::size_t>(r) * newCols + c] = std::move(At(r, c));
            }
        }
        // Columns and rows that stay keep their sizes, and added ones start with the defaults.
        std::vector<int> newWidths(widths);
        newWidths.resize(newCols, kDefaultWidth);
        std::vector<int> newHeights(heights);
        newHeights.resize(newRows, kDefaultHeight);
        cells = std::move(resized);
        widths = std::move(newWidths);
        heights = std::move(newHeights);
        // The counts change last, because At in the loop above still has to find the cells by the
        // old column count.
        rows = newRows;
        cols = newCols;
    }
};

// The non-fixed cells as a Qt table model; the fixed row and column are the
// header data.
class CGridCtrl::Model : public QAbstractTableModel {
public:
    // The model holds a reference, so the grid must keep this same Cells object for as long as the
    // model lives; Resize therefore changes it in place.
    explicit Model(const Cells& cells, QObject* parent) : QAbstractTableModel(parent), cells(cells) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        // A cell has no children, so a valid parent gives 0. A grid of ten rows with one fixed has
        // nine model rows.
        return parent.isValid() ? 0 : cells.rows - cells.fixedRows;
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : cells.cols - cells.fixedCols;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        const Cell& cell = cells.At(index.row() + cells.fixedRows, index.column() + cells.fixedCols);
        if (role == Qt::DisplayRole) return cell.text;
        if (role == Qt::AccessibleTextRole)
            return SpokenText(cells, index.row() + cells.fixedRows, index.column() + cells.fixedCols);
        // Only the alignment bits go out under this role; the delegate reads the whole format from
        // the store.
        if (role == Qt::TextAlignmentRole) return cell.format & (Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask);
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role != Qt::DisplayRole) return {};
        // With one fixed column, section 0 is grid column 1. Header paints from the store itself,
        // so this text serves those who ask the model.
        if (orientation == Qt::Horizontal && cells.fixedRows > 0) {
            return cells.At(0, section + cells.fixedCols).text;
        }
        if (orientation == Qt::Vertical && cells.fixedCols > 0) {
            return cells.At(section + cells.fixedRows, 0).text;
        }
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

    // Makes the view and its headers read the counts again. The reset also drops the view's
    // selection and current index, which is why the callers go on with ShowSelection.
    void Reset() {
        beginResetModel();
        endResetModel();
    }

private:
    const Cells& cells;
};

// Draws each cell wholly from the store and never calls the base class's paint, so the view's own
// selection has no look of its own; what shows comes from focusCell and IsRowSelected.
class CGridCtrl::Delegate : public QStyledItemDelegate {
public:
    explicit Delegate(CGridCtrl& grid) : QStyledItemDelegate(&grid), grid(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const CCellID id{index.row() + grid.cells->fixedRows, index.column() + grid.cells->fixedCols};
        // The owner's editor covers this cell; painting under it would show
        // through its edges.
        if (grid.externalEditor && id == grid.editCell) return;
        const Cell& cell = grid.cells->At(id.row, id.col);
        QColor background = cell.background.isValid() ? cell.background : option.palette.color(QPalette::Base);
        QColor foreground = cell.foreground.isValid() ? cell.foreground : option.palette.color(QPalette::Text);
        const bool focus = id == grid.focusCell;
        // The highlight wins over a cell's own colours. A selected row keeps it without the
        // keyboard focus, while the focus cell alone then falls back to its frame.
        if ((focus && grid.hasFocus()) || grid.IsRowSelected(id.row)) {
            background = option.palette.color(QPalette::Highlight);
            foreground = option.palette.color(QPalette::HighlightedText);
        }
        painter->save();
        painter->fillRect(option.rect, background);
        if (focus) {
            painter->setPen(QPen(option.palette.color(QPalette::Highlight), 2));
            // A pen two pixels wide reaches one pixel to either side of its line, so the rectangle
            // is drawn in by one. In a cell 64 wide the lines run at 1 and 63 and cover 0 to 64,
            // none of it in the neighbouring cells.
            painter->drawRect(option.rect.adjusted(1, 1, -1, -1));
        }
        painter->setPen(foreground);
        DrawCellText(painter, option.rect, cell.format, cell.text);
        painter->restore();
    }

private:
    const CGridCtrl& grid;
};

// A header that draws the fixed cells' own texts, formats and colours, and
// marks the focus row.
class CGridCtrl::Header : public QHeaderView {
public:
    Header(Qt::Orientation orientation, const CGridCtrl& grid) : QHeaderView(orientation), grid(grid) {
        // Clicks on the row titles are taken by the grid's eventFilter, and the marked row is
        // chosen in paintSection, so the header's own clicking and highlighting stay off.
        setSectionsClickable(false);
        setHighlightSections(false);
        // Without this the style's minimum would widen narrow columns beyond the width stored for
        // them.
        setMinimumSectionSize(0);
        setDefaultSectionSize(orientation == Qt::Horizontal ? kDefaultWidth : kDefaultHeight);
        // The user may drag column borders, which the grid picks up from sectionResized. Row
        // heights change only through resizeSection, which works in Fixed mode too.
        setSectionResizeMode(orientation == Qt::Horizontal ? QHeaderView::Interactive : QHeaderView::Fixed);
    }

    // Paints fixed cell (row, col) as a header section onto `rect`.
    void PaintFixedCell(QPainter* painter, const QRect& rect, int row, int col, bool marked) const {
        QStyleOptionHeader option;
        option.initFrom(this);
        option.rect = rect;
        option.orientation = orientation();
        option.position = QStyleOptionHeader::Middle;
        if (marked) option.state |= QStyle::State_Sunken | QStyle::State_On;
        painter->save();
        // The style draws just the section's frame and face; the text comes from DrawCellText
        // below, so that the cell's own format counts.
        style()->drawControl(QStyle::CE_HeaderSection, &option, painter, this);
        const Cell& cell = grid.cells->At(row, col);
        // One pixel is left on each side so that the style's border stays visible around the
        // cell's own colour.
        if (cell.background.isValid()) painter->fillRect(rect.adjusted(1, 1, -1, -1), cell.background);
        painter->setPen(cell.foreground.isValid() ? cell.foreground : palette().color(QPalette::ButtonText));
        if (marked) {
            QFont bold = painter->font();
            bold.setBold(true);
            painter->setFont(bold);
        }
        DrawCellText(painter, rect, cell.format, cell.text);
        painter->restore();
    }

    // The grid gives each header its size (ApplySizes); the view asks for a
    // hint all the same, which would measure the text of every section.
    QSize sizeHint() const override {
        // setFixedHeight and setFixedWidth also set the minimum, so the minimum read here is the
        // size ApplySizes chose; length() is the sum of the section sizes.
        return orientation() == Qt::Horizontal ? QSize(length(), minimumHeight()) : QSize(minimumWidth(), length());
    }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
        if (!rect.isValid()) return;
        const Cells& cells = *grid.cells;
        if (orientation() == Qt::Horizontal) {
            PaintFixedCell(painter, rect, 0, logicalIndex + cells.fixedCols, false);
        } else {
            const int row = logicalIndex + cells.fixedRows;
            // A row's title is marked when the row holds the focus cell or is selected; column
            // titles are never marked.
            PaintFixedCell(painter, rect, row, 0, row == grid.focusCell.row || grid.IsRowSelected(row));
        }
    }

private:
    const CGridCtrl& grid;
};

// The headers have no parent until they are handed to the view, which then owns them; the model
// and the delegate are children of the grid from the start.
CGridCtrl::CGridCtrl(QWidget* parent)
    : QTableView(parent),
      cells(std::make_unique<Cells>()),
      model(new Model(*cells, this)),
      columnTitles(new Header(Qt::Horizontal, *this)),
      rowTitles(new Header(Qt::Vertical, *this)) {
    setHorizontalHeader(columnTitles);
    setVerticalHeader(rowTitles);
    setModel(model);
    setItemDelegate(new Delegate(*this));
    // The view's selection only shows the selected rows to screen readers;
    // the grid selects them itself.
    setSelectionMode(QAbstractItemView::MultiSelection);
    // The view never opens an editor itself: BeginEdit asks the owner for one.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // With auto scroll on, the view would scroll whenever its current index changes. MoveFocus
    // decides that instead, and a mouse press asks it not to.
    setAutoScroll(false);
    // Tab is taken in event() and only when tabWalksCells is set.
    setTabKeyNavigation(false);
    setCornerButtonEnabled(false);
    setFocusPolicy(Qt::StrongFocus);
    setWordWrap(false);
    // The corner is fixed cell (0, 0); the table view paints it as an empty
    // button, so draw the cell over it.
    corner = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    if (corner) corner->installEventFilter(this);
    // Mouse events of a header arrive at its viewport, so the filter sits there and not on the
    // header.
    rowTitles->viewport()->installEventFilter(this);
    connect(columnTitles, &QHeaderView::sectionResized, this, [this](int section, int, int newSize) {
        const int col = section + cells->fixedCols;
        // Keeps a width the user dragged. A size of 0 is left out because it stands for a hidden
        // column, which is set through SetColumnWidth; ApplySizes also ends up here and writes
        // back the value it just read.
        if (col < cells->cols && newSize > 0) cells->widths[col] = newSize;
    });
    ApplySizes();
}

// Defined here because the unique_ptr needs the complete Cells type to delete it.
CGridCtrl::~CGridCtrl() = default;

// Refuses a count below the fixed rows, and so any negative one. The row selection is always
// cleared, while the focus and edit cells are dropped only when their row is gone: with the focus
// in row 7, a count of 5 leaves no focus cell. The focus handler is not called for that.
bool CGridCtrl::SetRowCount(int rows) {
    if (rows < cells->fixedRows) return false;
    try {
        cells->Resize(rows, cells->cols);
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (focusCell.row >= rows) focusCell = {};
    if (editCell.row >= rows) editCell = {};
    // One flag per grid row, the fixed one included. ShowSelection and GetSelectedRows index this
    // up to the row count without a check, so it must be resized before they run.
    selectedRows.assign(static_cast<std::size_t>(rows), false);
    anchorRow = -1;
    model->Reset();
    ShowSelection();
    ApplySizes();
    return true;
}

// The selection is kept by row and so survives a change of columns; ShowSelection is still needed
// to stretch it to the new last column.
bool CGridCtrl::SetColumnCount(int cols) {
    if (cols < cells->fixedCols) return false;
    try {
        cells->Resize(cells->rows, cols);
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (focusCell.col >= cols) focusCell = {};
    if (editCell.col >= cols) editCell = {};
    model->Reset();
    ShowSelection();
    ApplySizes();
    return true;
}

// No cell moves and the total stays the same: row 0 only passes between the cell area and the
// column titles. It must already exist, so the row count is set first.
bool CGridCtrl::SetFixedRowCount(int rows) {
    if (rows < 0 || rows > kMaxFixed || rows > cells->rows) return false;
    cells->fixedRows = rows;
    model->Reset();
    ShowSelection();
    ApplySizes();
    return true;
}

bool CGridCtrl::SetFixedColumnCount(int cols) {
    if (cols < 0 || cols > kMaxFixed || cols > cells->cols) return false;
    cells->fixedCols = cols;
    model->Reset();
    ShowSelection();
    ApplySizes();
    return true;
}

int CGridCtrl::GetRowCount() const { return cells->rows; }
int CGridCtrl::GetColumnCount() const { return cells->cols; }
int CGridCtrl::GetFixedRowCount() const { return cells->fixedRows; }
int CGridCtrl::GetFixedColumnCount() const { return cells->fixedCols; }

// Width 0 hides the column. A hidden column is skipped by the keyboard and cannot be edited.
void CGridCtrl::SetColumnWidth(int col, int width) {
    if (col < 0 || col >= cells->cols || width < 0) return;
    cells->widths[col] = width;
    ApplySizes();
}

int CGridCtrl::GetColumnWidth(int col) const { return col >= 0 && col < cells->cols ? cells->widths[col] : 0; }

void CGridCtrl::SetRowHeight(int row, int height) {
    if (row < 0 || row >= cells->rows || height < 0) return;
    cells->heights[row] = height;
    if (row < cells->fixedRows) {
        ApplySizes();
        return;
    }
    // Only this row's section is touched, so setting the heights of many rows does not walk all
    // rows each time as ApplySizes would.
    const int section = row - cells->fixedRows;
    rowTitles->setSectionHidden(section, height == 0);
    if (height > 0) rowTitles->resizeSection(section, height);
}

int CGridCtrl::GetRowHeight(int row) const { return row >= 0 && row < cells->rows ? cells->heights[row] : 0; }

// Like the other item setters, this ignores a cell outside the grid and repaints nothing; the
// caller follows a batch of changes with RedrawRow or SetRedraw.
void CGridCtrl::SetItemText(int row, int col, const QString& text) {
    if (cells->Contains(row, col)) cells->At(row, col).text = text;
}

QString CGridCtrl::GetItemText(int row, int col) const {
    return cells->Contains(row, col) ? cells->At(row, col).text : QString();
}

void CGridCtrl::SetItemFormat(int row, int col, int format) {
    if (cells->Contains(row, col)) cells->At(row, col).format = format;
}

int CGridCtrl::GetItemFormat(int row, int col) const {
    return cells->Contains(row, col) ? cells->At(row, col).format : kDefaultFormat;
}

void CGridCtrl::SetItemReadOnly(int row, int col, bool readOnly) {
    if (cells->Contains(row, col)) cells->At(row, col).readOnly = readOnly;
}

// A cell outside the grid counts as not read-only, so this alone does not tell whether a cell can
// be edited; IsEditable checks the range too.
bool CGridCtrl::IsItemReadOnly(int row, int col) const {
    return cells->Contains(row, col) && cells->At(row, col).readOnly;
}

void CGridCtrl::SetItemBkColour(int row, int col, const QColor& colour) {
    if (cells->Contains(row, col)) cells->At(row, col).background = colour;
}

void CGridCtrl::SetItemFgColour(int row, int col, const QColor& colour) {
    if (cells->Contains(row, col)) cells->At(row, col).foreground = colour;
}

QColor CGridCtrl::GetItemBkColour(int row, int col) const {
    return cells->Contains(row, col) ? cells->At(row, col).background : QColor();
}

QColor CGridCtrl::GetItemFgColour(int row, int col) const {
    return cells->Contains(row, col) ? cells->At(row, col).foreground : QColor();
}

// Turning drawing on repaints the cells, both headers and the corner, since the item setters did
// not. Calls do not nest: one call with true ends any number with false.
void CGridCtrl::SetRedraw(bool allowDraw, bool resetScrollBars) {
    setUpdatesEnabled(allowDraw);
    if (!allowDraw) return;
    if (resetScrollBars) ResetScrollBars();
    viewport()->update();
    columnTitles->viewport()->update();
    rowTitles->viewport()->update();
    if (corner) corner->update();
}

void CGridCtrl::ResetScrollBars() { updateGeometries(); }

void CGridCtrl::RedrawRow(int row) {
    if (row < 0 || row >= cells->rows) return;
    // The fixed row is painted by the column header and the corner, not by the viewport.
    if (row < cells->fixedRows) {
        columnTitles->viewport()->update();
        if (corner) corner->update();
        return;
    }
    const int section = row - cells->fixedRows;
    // The position takes scrolling into account, and the row titles scroll along with the cells,
    // so the same y serves both viewports.
    const int y = rowViewportPosition(section);
    viewport()->update(QRect(0, y, viewport()->width(), rowHeight(section)));
    rowTitles->viewport()->update(QRect(0, y, rowTitles->viewport()->width(), rowHeight(section)));
}

// (-1, -1) clears the focus cell; any other position outside the grid leaves it as it was. The
// owner's handler is not called from here but from MoveFocus.
void CGridCtrl::SetFocusCell(int row, int col) {
    if (row == -1 && col == -1) {
        focusCell = {};
    } else if (cells->Contains(row, col)) {
        focusCell = {row, col};
    } else {
        return;
    }
    // The view's current index follows, so that a screen reader reads the
    // focus cell.
    const QModelIndex current = focusCell.row >= cells->fixedRows && focusCell.col >= cells->fixedCols
                                    ? model->index(focusCell.row - cells->fixedRows, focusCell.col - cells->fixedCols)
                                    : QModelIndex();
    // A focus cell in the fixed row or column has no model index, so the current index is then
    // empty. NoUpdate keeps the selection that ShowSelection has set.
    selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    RepaintFocus();
}

CCellID CGridCtrl::GetFocusCell() const { return focusCell; }

// The row's name, the column's title.
QString CGridCtrl::SpokenTitle(const Cells& cells, int row, int col) {
    QStringList parts;
    // With the pattern "Row %1", fixed text "12" and the column title "Name" this gives "Row 12,
    // Name". Without a fixed column the rows below the titles count from 1, so grid row 3 under
    // one fixed row is 3 - 1 + 1 = 3.
    parts << cells.rowName.arg(cells.fixedCols > 0 ? cells.At(row, 0).text
                                                   : QString::number(row - cells.fixedRows + 1));
    if (cells.fixedRows > 0) parts << cells.At(0, col).text;
    // Empty parts go, so that a missing title leaves no stray comma.
    parts.removeAll(QString());
    return parts.join(QStringLiteral(", "));
}

// Takes the store as an argument so that the model, which has no pointer to the grid, can use it.
// An empty cell is spoken by its title alone.
QString CGridCtrl::SpokenText(const Cells& cells, int row, int col) {
    const QString title = SpokenTitle(cells, row, col);
    const QString& text = cells.At(row, col).text;
    return text.isEmpty() ? title : title + QStringLiteral(", ") + text;
}

void CGridCtrl::SetRowSpokenName(const QString& pattern) {
    cells->rowName = pattern.isEmpty() ? QStringLiteral("%1") : pattern;
}

QString CGridCtrl::CellSpokenTitle(int row, int col) const {
    return cells->Contains(row, col) ? SpokenTitle(*cells, row, col) : QString();
}

QString CGridCtrl::CellSpokenText(int row, int col) const {
    return cells->Contains(row, col) ? SpokenText(*cells, row, col) : QString();
}

void CGridCtrl::EnsureVisible(int row, int col) {
    if (!cells->Contains(row, col)) return;
    // A fixed cell does not scroll, so in that direction the first row or column now in view is
    // aimed at instead of jumping to the start. ClickRowNumber relies on this: it focuses column 0
    // without sending a wide grid back to its left end. rowAt and columnAt give -1 when nothing is
    // there, hence the max below.
    const int modelRow = row >= cells->fixedRows ? row - cells->fixedRows : rowAt(0);
    const int modelCol = col >= cells->fixedCols ? col - cells->fixedCols : columnAt(0);
    const QModelIndex index = model->index(std::max(modelRow, 0), std::max(modelCol, 0));
    if (index.isValid()) scrollTo(index, QAbstractItemView::EnsureVisible);
}

// The result is in the grid's own coordinates, not the viewport's, and is empty for a hidden cell
// or one outside the grid. A cell scrolled out of view still gets its rectangle, which then lies
// beyond the viewport. The range check comes first because the two Shown tests index without one.
QRect CGridCtrl::GetCellRect(int row, int col) const {
    if (!cells->Contains(row, col) || !IsRowShown(row) || !IsColumnShown(col)) return {};
    const QPoint origin = viewport()->geometry().topLeft();
    int x, width, y, height;
    if (col < cells->fixedCols) {
        x = rowTitles->geometry().x();
        width = rowTitles->width();
    } else {
        // Cells are placed relative to the viewport, which starts after the row titles: with the
        // viewport at x 41, a column at 64 begins at 105.
        x = origin.x() + columnViewportPosition(col - cells->fixedCols);
        width = columnWidth(col - cells->fixedCols);
    }
    if (row < cells->fixedRows) {
        y = columnTitles->geometry().y();
        height = columnTitles->height();
    } else {
        y = origin.y() + rowViewportPosition(row - cells->fixedRows);
        height = rowHeight(row - cells->fixedRows);
    }
    return QRect(x, y, width, height);
}

std::vector<int> CGridCtrl::GetSelectedRows() const {
    std::vector<int> rows;
    for (int row = cells->fixedRows; row < cells->rows; ++row) {
        if (selectedRows[static_cast<std::size_t>(row)]) rows.push_back(row);
    }
    return rows;
}

// Replaces the whole selection. Fixed rows and rows outside the grid are skipped, and a row given
// twice does no harm. Neither the anchor nor the selection handler is touched.
void CGridCtrl::SetSelectedRows(const std::vector<int>& rows) {
    selectedRows.assign(static_cast<std::size_t>(cells->rows), false);
    for (const int row : rows) {
        if (row >= cells->fixedRows && row < cells->rows) selectedRows[static_cast<std::size_t>(row)] = true;
    }
    ShowSelection();
    RepaintFocus();
}

void CGridCtrl::ShowSelection() {
    QItemSelection selection;
    for (int row = cells->fixedRows; row < cells->rows; ++row) {
        // A row without any column beside the fixed one has no model index to select.
        if (!selectedRows[static_cast<std::size_t>(row)] || cells->cols <= cells->fixedCols) continue;
        selection.select(model->index(row - cells->fixedRows, 0),
                         model->index(row - cells->fixedRows, cells->cols - cells->fixedCols - 1));
    }
    // ClearAndSelect replaces what was there, so an empty selection clears the view's too.
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

bool CGridCtrl::IsRowSelected(int row) const {
    return row >= 0 && row < static_cast<int>(selectedRows.size()) && selectedRows[static_cast<std::size_t>(row)];
}

// `row` must be an existing row that is not fixed, as the flags are indexed unchecked; eventFilter
// sees to that. Shift selects from the anchor and leaves it in place, Ctrl turns one row on or
// off, and a plain click selects just this row.
void CGridCtrl::ClickRowNumber(int row, Qt::KeyboardModifiers modifiers) {
    if (modifiers & Qt::ShiftModifier) {
        SelectFromAnchor(row);
    } else if (modifiers & Qt::ControlModifier) {
        selectedRows[static_cast<std::size_t>(row)] = !selectedRows[static_cast<std::size_t>(row)];
        ShowSelection();
        anchorRow = row;
    } else {
        SetSelectedRows({row});
        anchorRow = row;
    }
    MoveFocus(row, 0);
    RepaintFocus();
}

void CGridCtrl::SelectFromAnchor(int row) {
    // Without a usable anchor the range starts at the focus row, or at `row` itself when there is
    // none. The anchor then stays, so from anchor 5 a step to row 2 selects 2 to 5 and a later one
    // to row 7 selects 5 to 7.
    if (anchorRow < cells->fixedRows) anchorRow = focusCell.row >= cells->fixedRows ? focusCell.row : row;
    std::vector<int> rows;
    for (int r = std::min(anchorRow, row); r <= std::max(anchorRow, row); ++r) rows.push_back(r);
    SetSelectedRows(rows);
}

void CGridCtrl::SetFocusChangedHandler(std::function<void(const CCellID&)> handler) {
    focusChangedHandler = std::move(handler);
}

// The key handling calls this after a Shift selection and after Select All. SetSelectedRows does
// not, so a handler may call that without looping.
void CGridCtrl::SetSelectionChangedHandler(std::function<void()> handler) {
    selectionChangedHandler = std::move(handler);
}

void CGridCtrl::SetTabWalksCells(bool walks) { tabWalksCells = walks; }

void CGridCtrl::SetBeginEditHandler(std::function<void(const GridEditRequest&)> handler) {
    beginEditHandler = std::move(handler);
}

// While this is set the delegate leaves the edit cell unpainted, so its row is redrawn on every
// change for the text to vanish or come back.
void CGridCtrl::SetExternalEditor(bool editing) {
    externalEditor = editing;
    if (editCell.IsValid()) RedrawRow(editCell.row);
}

bool CGridCtrl::IsExternalEditor() const { return externalEditor; }

CCellID CGridCtrl::GetEditCell() const { return editCell; }

bool CGridCtrl::IsEditable(int row, int col) const {
    return cells->Contains(row, col) && row >= cells->fixedRows && col >= cells->fixedCols &&
           !cells->At(row, col).readOnly && IsRowShown(row) && IsColumnShown(col);
}

bool CGridCtrl::IsColumnShown(int col) const { return cells->widths[col] > 0; }

bool CGridCtrl::IsRowShown(int row) const { return cells->heights[row] > 0; }

bool CGridCtrl::BeginEdit(int row, int col) {
    if (!IsEditable(row, col) || !beginEditHandler) return false;
    // The move comes first because it may scroll: the rectangle is then taken at the cell's final
    // place, and the scroll, which ends an open edit, cannot end the new one.
    MoveFocus(row, col);
    // Set before the handler runs, since the owner may call SetExternalEditor from it, which
    // redraws this cell's row.
    editCell = {row, col};
    const QRect rect = GetCellRect(row, col);
    beginEditHandler({row, col, cells->At(row, col).text, QRect(mapToGlobal(rect.topLeft()), rect.size())});
    // True means that the owner was asked, not that an editor opened; callers look at the focus
    // widget to find out.
    return true;
}

// Opens the edit, sends the text one character at a time as key presses to the widget that got the
// focus, then takes the focus back to end the edit. When the owner opened no editor nothing is
// typed, and the result is still true.
bool CGridCtrl::TypeIntoFocusCell(const QString& text) {
    if (!focusCell.IsValid() || !BeginEdit(focusCell.row, focusCell.col)) return false;
    QWidget* editor = QApplication::focusWidget();
    if (editor && editor != this) {
        for (const QChar c : text) {
            QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(editor, &typed);
        }
    }
    EndExternalEdit();
    return true;
}

void CGridCtrl::MoveFocus(int row, int col, bool scrollIntoView) {
    const CCellID before = focusCell;
    SetFocusCell(row, col);
    if (scrollIntoView) EnsureVisible(row, col);
    // Moving to the cell that already has the focus is silent. The handler runs after the scroll,
    // with the new cell in place.
    if (focusCell != before && focusChangedHandler) focusChangedHandler(focusCell);
}

// The viewport holds no fixed cells, so a valid result is never one; a point beyond the last row
// or column gives an invalid cell.
CCellID CGridCtrl::CellAt(QPoint viewportPos) const {
    const QModelIndex index = indexAt(viewportPos);
    if (!index.isValid()) return {};
    return {index.row() + cells->fixedRows, index.column() + cells->fixedCols};
}

void CGridCtrl::ApplySizes() {
    const Cells& c = *cells;
    // The count is tested before the size is read, because an empty grid has no entry 0.
    const bool titleRow = c.fixedRows > 0 && c.heights[0] > 0;
    columnTitles->setVisible(titleRow);
    if (titleRow) columnTitles->setFixedHeight(c.heights[0]);
    const bool numberColumn = c.fixedCols > 0 && c.widths[0] > 0;
    rowTitles->setVisible(numberColumn);
    if (numberColumn) rowTitles->setFixedWidth(c.widths[0]);
    for (int col = c.fixedCols; col < c.cols; ++col) {
        const int section = col - c.fixedCols;
        // Grid column 3 with one fixed column is section 2. Size 0 hides the section, and any
        // other size is set on it.
        columnTitles->setSectionHidden(section, c.widths[col] == 0);
        if (c.widths[col] > 0) columnTitles->resizeSection(section, c.widths[col]);
    }
    for (int row = c.fixedRows; row < c.rows; ++row) {
        const int section = row - c.fixedRows;
        rowTitles->setSectionHidden(section, c.heights[row] == 0);
        if (c.heights[row] > 0) rowTitles->resizeSection(section, c.heights[row]);
    }
}

// The row titles mark the focus row and so are repainted as well; the column titles show no focus.
void CGridCtrl::RepaintFocus() {
    viewport()->update();
    rowTitles->viewport()->update();
}

void CGridCtrl::OpenContextMenuAtFocusCell() {
    const QRect cell = GetCellRect(focusCell.row, focusCell.col);
    // Without a visible focus cell the menu opens at the middle of the grid. The event goes to the
    // viewport, where a mouse's context menu event would arrive too, so the point is turned into
    // its coordinates.
    const QPoint at = viewport()->mapFrom(this, cell.isEmpty() ? rect().center() : cell.center());
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(viewport(), &menu);
}

// The editor ends by losing the focus to the grid; with no editor open the focus stays where it
// is.
void CGridCtrl::EndExternalEdit() {
    if (externalEditor) setFocus(Qt::OtherFocusReason);
}

// Works out the target cell from the key, then updates the selection and moves the focus. False
// means that the key is not one for moving, and keyPressEvent goes on to try it as text.
bool CGridCtrl::HandleNavigationKey(const QKeyEvent& event) {
    const bool tab = event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab;
    if (tab && !tabWalksCells) return false;
    const Cells& c = *cells;
    // Finds the nearest shown row from `from` in steps of +1 or -1, not counting `from` itself, or
    // -1 at the edge. With row 4 hidden, a step down from row 3 gives 5. Starting one before the
    // first row or one past the last finds the first or last shown row.
    const auto nextRow = [&](int from, int step) {
        for (int row = from + step; row >= c.fixedRows && row < c.rows; row += step) {
            if (IsRowShown(row)) return row;
        }
        return -1;
    };
    const auto nextCol = [&](int from, int step) {
        for (int col = from + step; col >= c.fixedCols && col < c.cols; col += step) {
            if (IsColumnShown(col)) return col;
        }
        return -1;
    };
    const int firstRow = nextRow(c.fixedRows - 1, 1);
    const int firstCol = nextCol(c.fixedCols - 1, 1);
    if (firstRow < 0 || firstCol < 0) return true;
    const int lastRow = nextRow(c.rows, -1);
    const int lastCol = nextCol(c.cols, -1);
    CCellID from = focusCell;
    // With no focus cell, or with it in the title row, movement starts from the first shown row
    // and keeps the column if there is one.
    if (!from.IsValid() || from.row < c.fixedRows) from = {firstRow, from.IsValid() ? from.col : firstCol};
    int row = from.row;
    int col = from.col;
    // The focus gets into the fixed column by a click on a row's title. Right and Tab lead from
    // there to the first shown column, Home and End leave the column alone, and Left does not lead
    // back in.
    const bool inNumberColumn = col < c.fixedCols;
    // One row less than fits, so that a row stays in view across pages: a viewport 300 high with
    // rows of 20 gives 300 / 20 - 1 = 14. The step is at least 1, and the inner max prevents a
    // division by zero.
    const int pageRows = std::max(1, viewport()->height() / std::max(1, c.heights[row]) - 1);
    const bool control = event.modifiers() & Qt::ControlModifier;
    switch (event.key()) {
    case Qt::Key_Up:
        if (int r = nextRow(row, -1); r >= 0) row = r;
        break;
    case Qt::Key_Down:
        if (int r = nextRow(row, 1); r >= 0) row = r;
        break;
    case Qt::Key_Left:
        if (int k = inNumberColumn ? -1 : nextCol(col, -1); k >= 0) col = k;
        break;
    case Qt::Key_Right:
        if (int k = inNumberColumn ? firstCol : nextCol(col, 1); k >= 0) col = k;
        break;
    case Qt::Key_Tab:
        if (int k = inNumberColumn ? firstCol : nextCol(col, 1); k >= 0) {
            // After the last shown column Tab goes on to the first one of the next shown row; in
            // the last cell of the grid it stays put.
            col = k;
        } else if (int r = nextRow(row, 1); r >= 0) {
            row = r;
            col = firstCol;
        }
        break;
    case Qt::Key_Backtab:
        if (int k = inNumberColumn ? -1 : nextCol(col, -1); k >= 0) {
            col = k;
        } else if (int r = nextRow(row, -1); r >= 0) {
            row = r;
            col = lastCol;
        }
        break;
    case Qt::Key_PageUp:
        // Each step counts a shown row, and at the edge the row no longer changes, so a page near
        // the end stops on the last shown row.
        for (int i = 0; i < pageRows; ++i) {
            if (int r = nextRow(row, -1); r >= 0) row = r;
        }
        break;
    case Qt::Key_PageDown:
        for (int i = 0; i < pageRows; ++i) {
            if (int r = nextRow(row, 1); r >= 0) row = r;
        }
        break;
    case Qt::Key_Home:
        if (control) row = firstRow;
        if (!inNumberColumn) col = firstCol;
        break;
    case Qt::Key_End:
        if (control) row = lastRow;
        if (!inNumberColumn) col = lastCol;
        break;
    default: return false;
    }
    // Up and Down count even when the row cannot change, so Shift+Down on the last row keeps the
    // selection instead of clearing it. Tab is left out below because Shift+Tab carries the Shift
    // modifier and must not select rows.
    const bool vertical = row != from.row || event.key() == Qt::Key_Up || event.key() == Qt::Key_Down;
    if ((event.modifiers() & Qt::ShiftModifier) && vertical && !tab) {
        // Comes before the move, because without an anchor the range starts at the row the focus
        // is still in.
        SelectFromAnchor(row);
        MoveFocus(row, col);
        if (selectionChangedHandler) selectionChangedHandler();
        return true;
    } else {
        // A move without selecting drops the selected rows and sets the anchor for the next Shift
        // selection.
        SetSelectedRows({});
        anchorRow = row;
    }
    MoveFocus(row, col);
    return true;
}

void CGridCtrl::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_F2) {
        if (focusCell.IsValid()) BeginEdit(focusCell.row, focusCell.col);
        event->accept();
        return;
    }
    if (key == Qt::Key_Menu || (key == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier)) {
        OpenContextMenuAtFocusCell();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        std::vector<int> rows;
        for (int row = cells->fixedRows; row < cells->rows; ++row) rows.push_back(row);
        SetSelectedRows(rows);
        if (selectionChangedHandler) selectionChangedHandler();
        event->accept();
        return;
    }
    if (HandleNavigationKey(*event)) {
        event->accept();
        return;
    }
    const QString text = event->text();
    // Shift is allowed, as capitals need it; a key with Ctrl, Alt or Meta is a command and goes on
    // to the parent.
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (plain && !text.isEmpty() && text.at(0).isPrint()) {
        // Typing over a cell starts its edit; the typed character belongs to
        // the editor that now has the focus.
        if (focusCell.IsValid() && BeginEdit(focusCell.row, focusCell.col)) {
            // Asked for only now, since the owner gives its editor the focus during BeginEdit.
            QWidget* editor = QApplication::focusWidget();
            if (editor && editor != this) {
                QKeyEvent typed(event->type(), key, event->modifiers(), text, event->isAutoRepeat(),
                                static_cast<quint16>(event->count()));
                QCoreApplication::sendEvent(editor, &typed);
            }
        }
        // Accepted even when the cell could not be edited, so that typing on a read-only cell
        // triggers nothing in the parent.
        event->accept();
        return;
    }
    event->ignore();
}

void CGridCtrl::mousePressEvent(QMouseEvent* event) {
    // The focus moves first, so an open editor commits to the cell it was
    // opened for before the focus cell changes.
    setFocus(Qt::MouseFocusReason);
    const CCellID cell = CellAt(event->position().toPoint());
    // A right click inside the selection keeps it for the context menu.
    if (cell.IsValid() && !(event->button() == Qt::RightButton && IsRowSelected(cell.row))) {
        SetSelectedRows({});
        anchorRow = cell.row;
        // The clicked cell is already in view, and a scroll here would put another cell under the
        // pointer before the second click of a double click.
        MoveFocus(cell.row, cell.col, false);
    }
    event->accept();
}

void CGridCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        const CCellID cell = CellAt(event->position().toPoint());
        if (cell.IsValid()) BeginEdit(cell.row, cell.col);
    }
    event->accept();
}

// Moves and releases are swallowed because the item view would change its selection by dragging,
// while here the grid alone sets it.
void CGridCtrl::mouseMoveEvent(QMouseEvent* event) { event->accept(); }

void CGridCtrl::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }

void CGridCtrl::focusInEvent(QFocusEvent* event) {
    // Not the item view's own handler: it would move the current index and
    // scroll to the first cell.
    QWidget::focusInEvent(event);
    // The focus cell is filled only while the grid has the focus, so gaining or losing it needs a
    // repaint.
    RepaintFocus();
    // After the grid itself is said as focused, which follows this event.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The call is queued, and the focus may have moved on by the time it runs.
            if (hasFocus()) SayFocusCell();
        },
        Qt::QueuedConnection);
}

void CGridCtrl::SayFocusCell() {
    // The grid is said as a whole when it gets the focus; the cell the keyboard
    // is on is what the user needs to hear.
    if (focusCell.row < cells->fixedRows || focusCell.col < cells->fixedCols) return;
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(this);
    QAccessibleInterface* cell =
        table && table->tableInterface()
            ? table->tableInterface()->cellAt(focusCell.row - cells->fixedRows, focusCell.col - cells->fixedCols)
            : nullptr;
    if (!cell) return;
    QAccessibleEvent said(this, QAccessible::Focus);
    // The index is asked for rather than worked out from row and column, because the accessible
    // table counts header cells among its children.
    said.setChild(table->indexOfChild(cell));
    QAccessible::updateAccessibility(&said);
}

void CGridCtrl::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    RepaintFocus();
}

void CGridCtrl::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    // The editor was placed by the cell's rectangle at the start of the edit, which a new size may
    // have made stale.
    EndExternalEdit();
}

void CGridCtrl::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    // An editor placed over a cell does not scroll with it.
    EndExternalEdit();
}

bool CGridCtrl::event(QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        // Has to be caught here, because QWidget's event() uses Tab to move the focus on to
        // another widget. With Ctrl or Alt it keeps its usual meaning.
        if (tab && tabWalksCells && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            // Tab walks the cells instead of leaving the grid.
            keyPressEvent(key);
            return true;
        }
    }
    return QTableView::event(event);
}

bool CGridCtrl::eventFilter(QObject* watched, QEvent* event) {
    // The corner is cell (0, 0) only when there are both a fixed row and a fixed column. Returning
    // true keeps the button from painting itself over the cell.
    if (watched == corner && event->type() == QEvent::Paint && cells->fixedRows > 0 && cells->fixedCols > 0) {
        QPainter painter(corner);
        columnTitles->PaintFixedCell(&painter, corner->rect(), 0, 0, false);
        return true;
    }
    if (watched == rowTitles->viewport() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        // A click on a channel number focuses and selects that row.
        setFocus(Qt::MouseFocusReason);
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Gives -1 below the last row; the click then moves the focus to the grid but selects
        // nothing.
        const int section = rowTitles->logicalIndexAt(mouse->position().toPoint());
        const int row = section + cells->fixedRows;
        // A right click on a selected row leaves the whole selection for the context menu.
        const bool keep = mouse->button() == Qt::RightButton && IsRowSelected(row);
        if (section >= 0 && !keep) ClickRowNumber(row, mouse->modifiers());
        return true;
    }
    return QTableView::eventFilter(watched, event);
}

}  // namespace platform
