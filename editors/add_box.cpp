/*
 * A drop-down list laid over a cell. OpenOverCell keeps the cell's text and selects the matching
 * entry; on escape, HandOnFocus selects that entry again and forgets the choice before the focus
 * moves on.
 */
#include "editors/add_box.h"

CAddBox::CAddBox(QWidget* parent) : InPlaceControl<QComboBox>(parent) {
    // Picked from the dropped list, stepped with the keys or the wheel.
    connect(this, &QComboBox::activated, this, [this] { entryChosen = true; });
}

void CAddBox::OpenOverCell(const QString& cellText, const QRect& rect) {
    show();
    setEnabled(true);
    startText = cellText;
    SelectEntryByText(cellText);
    entryChosen = false;
    setGeometry(rect);
    setFocus(Qt::OtherFocusReason);
}

void CAddBox::SelectEntryByText(const QString& text) {
    // A text that matches no entry leaves the first one selected.
    setCurrentIndex(0);
    for (int i = 0; i < count(); ++i) {
        if (itemText(i) == text) {
            setCurrentIndex(i);
            return;
        }
    }
}

void CAddBox::HandOnFocus(bool escape) {
    if (escape) {
        SelectEntryByText(startText);
        entryChosen = false;
    }
    FocusToTarget();
}
