#include "editors/add_box.h"

void CAddBox::OpenOverCell(const QString& cellText, const QRect& rect) {
    show();
    setEnabled(true);
    startText = cellText;
    SelectEntryByText(cellText);
    setGeometry(rect);
    setFocus(Qt::OtherFocusReason);
}

void CAddBox::SelectEntryByText(const QString& text) {
    setCurrentIndex(0);
    for (int i = 0; i < count(); ++i) {
        if (itemText(i) == text) {
            setCurrentIndex(i);
            return;
        }
    }
}

void CAddBox::HandOnFocus(bool escape) {
    if (escape) SelectEntryByText(startText);
    FocusToTarget();
}
