/*
 * Shows the navigation nodes and turns clicks and keys on them into requests to open an editor.
 * CTreeBar fills the tree's `nodes` array from the language file, and CMyTree finds a clicked
 * item's number by its place in that array; a number below kEditorCount is also the editor's
 * number. Selection also comes from outside through SelectNode, which highlights a node without
 * opening anything.
 */
#include "desktop/tree_bar.h"

#include "editors/editor_frames.h"
#include "editors/lang_display.h"
#include "res/main_menu.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

CMyTree::CMyTree(QWidget* parent) : QTreeWidget(parent) {
    setProperty("controlId", kControlId);
    setHeaderHidden(true);
    setRootIsDecorated(true);
    setColumnCount(1);
}

int CMyTree::NodeCount() const {
    int count = 0;
    for (const QTreeWidgetItem* node : nodes) count += node ? 1 : 0;
    return count;
}

int CMyTree::NodeIndex(const QTreeWidgetItem* item) const {
    for (int index = 0; index < kNodeCount; ++index) {
        if (item && nodes[index] == item) return index;
    }
    return -1;
}

bool CMyTree::OnLabel(const QTreeWidgetItem* item, const QPoint& point) const {
    QRect label = visualItemRect(item);
    const int textWidth = fontMetrics().horizontalAdvance(item->text(0));
    // The row can be wider than its text, so the clickable part ends 8 pixels beyond the text's
    // width: a 60-pixel text in a 185-pixel row takes clicks on 68 pixels.
    label.setWidth(std::min(label.width(), textWidth + 8));
    return label.contains(point);
}

void CMyTree::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) return;  // no selection change, no menu
    if (event->button() != Qt::LeftButton) {
        QTreeWidget::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    const QPoint point = event->position().toPoint();
    QTreeWidgetItem* item = itemAt(point);
    if (!item || !OnLabel(item, point)) {
        QTreeWidget::mousePressEvent(event);
        return;
    }
    if (NodeIndex(item) < kEditorCount) {
        OpenNodeEditor(item);
        QTreeWidget::mousePressEvent(event);
    }
    // Nodes 3 to 10 open nothing and swallow the click.
}

void CMyTree::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
        OpenNodeEditor(currentItem());
        event->accept();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void CMyTree::OpenNodeEditor(const QTreeWidgetItem* item) const {
    // With no current item the index is -1, and nothing opens.
    const int index = NodeIndex(item);
    if (index >= 0 && index < kEditorCount) PostOpenEditor(index);
}

void CMyTree::mouseDoubleClickEvent(QMouseEvent* event) {
    // A double click is two clicks to this tree; the second opens nothing new.
    mousePressEvent(event);
}

CTreeBar::CTreeBar(QWidget* parent) : QDockWidget(parent), tree(new CMyTree(this)) {
    setObjectName(QString::fromUtf8(res::kTreeBarName));
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    setWidget(tree);
    BuildTree();
}

void CTreeBar::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowTitleChange) tree->setAccessibleName(windowTitle());
    QDockWidget::changeEvent(event);
}

void CTreeBar::BuildTree() {
    // clear() deletes the items, so the pointers to them are dropped first.
    tree->nodes.fill(nullptr);
    tree->clear();
    for (int index = 0; index < CMyTree::kNodeCount; ++index) {
        const QString text = LangItem("TREEMENU_ROOT", index);
        // The first empty text ends the list even if later keys have one: with key 4 empty, nodes
        // 0 to 3 exist and the rest stay null.
        if (text.isEmpty()) break;
        tree->nodes[index] = new QTreeWidgetItem(tree, QStringList{text});
    }
}

void CTreeBar::RelabelTree() {
    for (int index = 0; index < CMyTree::kNodeCount; ++index) {
        const QString text = LangItem("TREEMENU_ROOT", index);
        if (tree->nodes[index] && !text.isEmpty()) tree->nodes[index]->setText(0, text);
    }
}

// The tree following the editor in front is no news to a screen reader,
// which would take the node for where the keyboard is: only a node the user
// moves to in the tree is told.
void CMyTree::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    if (hasFocus()) {
        QTreeWidget::selectionChanged(selected, deselected);
    } else {
        // Goes past the tree view's own version, which tells the screen reader, to the base one,
        // which still redraws the selection.
        QAbstractItemView::selectionChanged(selected, deselected);
    }
}

void CMyTree::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    if (hasFocus()) {
        QTreeWidget::currentChanged(current, previous);
    } else {
        QAbstractItemView::currentChanged(current, previous);
    }
}

void CTreeBar::SelectNode(int index) {
    QTreeWidgetItem* node = index >= 0 && index < CMyTree::kNodeCount ? tree->nodes[index] : nullptr;
    tree->clearSelection();
    // Without a node the current item is unset, and NoUpdate leaves the selection empty as
    // clearSelection() made it.
    tree->setCurrentItem(node, 0, node ? QItemSelectionModel::SelectCurrent : QItemSelectionModel::NoUpdate);
}
