/*
 * Filters typed DTMF characters, folds letters to upper case on request and remembers the text
 * last shown. OpenOverCell goes through ShowText, which sets both the edit and startText. On
 * Escape, HandOnFocus puts startText back before the focus moves, so the edit already holds the
 * old text when it loses the focus.
 */
#include "editors/radio_edit.h"

#include <QMouseEvent>
#include <QValidator>

namespace {

class UpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Every input is Acceptable, so this rewrites letters but never blocks one.
    State validate(QString& input, int&) const override {
        input = input.toUpper();
        return Acceptable;
    }
};

}  // namespace

CRadioEdit::CRadioEdit(QWidget* parent)
    : InPlaceControl<QLineEdit>(parent), upperCaseValidator(new UpperCaseValidator(this)) {
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setContextMenuPolicy(Qt::PreventContextMenu);
}

bool CRadioEdit::AcceptsCharacter(char32_t typed, int charSet) {
    if ((typed >= '0' && typed <= '9') || typed == kBackspace) return true;
    if (charSet != kDtmfSymbols) return false;
    return (typed >= 'A' && typed <= 'D') || (typed >= 'a' && typed <= 'd') || typed == '*' || typed == '#';
}

void CRadioEdit::SetUpperCase(bool upperCase) { setValidator(upperCase ? upperCaseValidator : nullptr); }

void CRadioEdit::ShowText(const QString& text) {
    setText(text);
    startText = text;
}

void CRadioEdit::OpenOverCell(const QString& cellText, const QRect& rect) {
    ShowText(cellText);
    setGeometry(rect);
    show();
    // Must precede setFocus, since a disabled widget cannot take the focus.
    setEnabled(true);
    selectAll();
    setFocus(Qt::OtherFocusReason);
}

void CRadioEdit::HandOnFocus(bool escape) {
    if (escape) setText(startText);
    FocusToTargetOrNext();
}

void CRadioEdit::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    InPlaceControl<QLineEdit>::mousePressEvent(event);
}
