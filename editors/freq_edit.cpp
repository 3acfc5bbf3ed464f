#include "editors/freq_edit.h"

namespace {
// "136.12500": three digits, the point and five decimals.
constexpr int kMaxFrequencyLength = 9;
}  // namespace

CFreqEdit::CFreqEdit(QWidget* parent) : InPlaceLineEdit(parent) {
    // Typed text goes through the filter only; an input method would bypass it.
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

bool CFreqEdit::AcceptsCharacter(char32_t typed, const QString& text, bool signs) {
    if (typed >= '0' && typed <= '9') return true;
    if (typed == '-' || typed == '+') return signs && text.isEmpty();
    if (typed == '.') return !text.contains(u'.');
    return typed == kBackspace || typed == ControlCode('C') || typed == ControlCode('V') || typed == ControlCode('X');
}

void CFreqEdit::OpenOverCell(const QString& cellText, const QRect& rect, bool signs) {
    acceptsSigns = signs;
    setMaxLength(kMaxFrequencyLength);
    InPlaceLineEdit::OpenOverCell(cellText, rect);
}
