#include "editors/code_box.h"

#include <QLineEdit>

namespace {
// "254.1" and "D023N" are five characters.
constexpr int kMaxToneLength = 5;
}  // namespace

CCodeBox::CCodeBox(QWidget* parent) : InPlaceControl<QComboBox>(parent) {
    setEditable(true);
    // The typed text is the tone as it stands: no completion from the list
    // and no new list entries.
    setCompleter(nullptr);
    setInsertPolicy(QComboBox::NoInsert);
}

void CCodeBox::OpenOverCell(const QString& cellText, const QRect& rect) {
    show();
    setEnabled(true);
    ShowStartText(cellText, kMaxToneLength);
    lineEdit()->selectAll();
    setGeometry(rect);
    setFocus(Qt::OtherFocusReason);
}

void CCodeBox::ShowStartText(const QString& text, int maxLength) {
    lineEdit()->setMaxLength(maxLength);
    // The dropped list opens at the shown tone.
    setCurrentIndex(findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
    setEditText(text);
    startText = text;
}

void CCodeBox::HandOnFocus(bool escape) {
    if (escape) setEditText(startText);
    FocusToTarget();
}
