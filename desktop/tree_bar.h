#pragma once
// The navigation tree in its docking bar: a flat list of up to 11 nodes from
// section "TREEMENU_ROOT"; a click on the label of node 0, 1 or 2 opens that
// editor, a click on any other node does nothing at all. Enter or Space on
// a node does what a click on it does.

#include <QDockWidget>
#include <QTreeWidget>
#include <array>

class CMyTree : public QTreeWidget {
    Q_OBJECT
public:
    static constexpr int kNodeCount = 11;
    static constexpr int kControlId = 9001;

    explicit CMyTree(QWidget* parent = nullptr);

    // Node i, or nullptr.
    QTreeWidgetItem* Node(int index) const { return nodes[index]; }
    int NodeCount() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    friend class CTreeBar;
    int NodeIndex(const QTreeWidgetItem* item) const;
    bool OnLabel(const QTreeWidgetItem* item, const QPoint& point) const;
    // Opens the editor of node `item` when it has one.
    void OpenNodeEditor(const QTreeWidgetItem* item) const;

    std::array<QTreeWidgetItem*, kNodeCount> nodes{};
};

class CTreeBar : public QDockWidget {
    Q_OBJECT
public:
    explicit CTreeBar(QWidget* parent = nullptr);

    CMyTree& Tree() { return *tree; }
    // Node i for each key "0".."10" up to the first empty text.
    void BuildTree();
    // New texts for the existing nodes; an empty text keeps the old one.
    void RelabelTree();
    // Highlights node i alone; none for -1 or a node that does not exist.
    void SelectNode(int index);

    QSize sizeHint() const override { return {185, 200}; }

protected:
    // The tree is spoken by the bar's title.
    void changeEvent(QEvent* event) override;

private:
    CMyTree* tree;
};
