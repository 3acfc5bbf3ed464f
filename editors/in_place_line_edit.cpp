#include "editors/in_place_line_edit.h"

void InPlaceLineEdit::OpenOverCell(const QString& cellText, const QRect& rect) {
    show();
    setEnabled(true);
    setGeometry(rect);
    setText(cellText);
    startText = cellText;
    selectAll();
    setFocus(Qt::OtherFocusReason);
}

void InPlaceLineEdit::HandOnFocus(bool escape) {
    if (escape) setText(startText);
    FocusToTargetOrNext();
}

void InPlaceLineEdit::focusInEvent(QFocusEvent* event) {
    // Back from its own context menu the edit is still the same edit.
    if (event->reason() != Qt::PopupFocusReason) startText = text();
    InPlaceControl<QLineEdit>::focusInEvent(event);
}
