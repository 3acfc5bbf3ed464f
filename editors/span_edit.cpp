#include "editors/span_edit.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <string>

namespace {

// The text read as a decimal number, as far as it is one: leading blanks, a
// sign, digits and one decimal point (or comma). Text that is not a number
// reads as 0.
double ReadDecimal(const QString& text) {
    const std::string bytes = QString(text).replace(u',', u'.').trimmed().toStdString();
    std::size_t end = bytes.starts_with('-') || bytes.starts_with('+') ? 1 : 0;
    bool point = false;
    while (end < bytes.size() &&
           (std::isdigit(static_cast<unsigned char>(bytes[end])) || (bytes[end] == '.' && !point))) {
        point = point || bytes[end] == '.';
        ++end;
    }
    const std::size_t start = bytes.starts_with('+') ? 1 : 0;
    double value = 0;
    if (std::from_chars(bytes.data() + start, bytes.data() + end, value).ec != std::errc()) return 0;
    return value;
}

// trunc(value / step) x step, cut toward zero.
double CutToStep(double value, int step) { return std::trunc(value / step) * step; }

// A result that no int can hold saturates instead of overflowing.
int ToInt(double value) { return static_cast<int>(std::clamp(value, double(INT_MIN), double(INT_MAX))); }

}  // namespace

CSpanEdit::CSpanEdit(QWidget* parent) : InPlaceControl<QLineEdit>(parent) {
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

bool CSpanEdit::AcceptsCharacter(char32_t typed, int textMode, const QString& text) {
    if ((typed >= '0' && typed <= '9') || typed == '-' || typed == kBackspace) return true;
    return textMode == kTenths && typed == '.' && !text.contains(u'.');
}

void CSpanEdit::SetIntValue(bool useSpecial, int value) {
    useSpecialText = useSpecial;
    ShowValueText(useSpecial && value == specialValue ? specialText : QString::number(value));
    textMode = kWholeNumbers;
}

void CSpanEdit::SetTenthsValue(int value, bool useSpecial) {
    useSpecialText = useSpecial;
    if (useSpecial && value == specialValue) {
        ShowValueText(specialText);
    } else {
        const QString sign = value < 0 ? QStringLiteral("-") : QString();
        ShowValueText(QStringLiteral("%1%2.%3").arg(sign).arg(std::abs(value / 10)).arg(std::abs(value % 10)));
    }
    textMode = kTenths;
}

void CSpanEdit::ShowValueText(const QString& text) {
    setText(text);
    startText = text;
}

void CSpanEdit::HandOnFocus(bool escape) {
    if (escape) setText(startText);
    FocusToTarget();
}

bool CSpanEdit::ShowsSpecialOrNothing() const { return useSpecialText && (text() == specialText || text().isEmpty()); }

int CSpanEdit::StepIntValue(int direction) {
    const bool special = useSpecialText && text() == specialText;
    const double x = ReadDecimal(text());
    const int step = Step();
    int result;
    if (direction > 0) {
        if (special && wrapAround) {
            result = minValue;
        } else if (x + step <= maxValue) {
            // A number typed below the range steps up into it, never
            // further away from it.
            result = std::max(ToInt(CutToStep(x + step, step)), minValue);
        } else {
            result = wrapAround && useSpecialText ? specialValue : wrapAround ? minValue : maxValue;
        }
    } else if (direction < 0) {
        if (special && wrapAround) {
            result = maxValue;
        } else if (x - step >= minValue) {
            result = std::min(ToInt(CutToStep(x - step, step)), maxValue);
        } else {
            result = wrapAround && useSpecialText ? specialValue : wrapAround ? maxValue : minValue;
        }
    } else if (ShowsSpecialOrNothing()) {
        result = specialValue;
    } else if (x < minValue) {
        result = minValue;
    } else if (x > maxValue) {
        result = maxValue;
    } else {
        result = ToInt(CutToStep(x, step));
    }
    SetIntValue(useSpecialText, result);
    return result;
}

int CSpanEdit::ValidateTenths() {
    int result;
    if (ShowsSpecialOrNothing()) {
        result = specialValue;
    } else {
        // Half a step added before cutting: tenths round to the nearest step.
        const double y = ReadDecimal(text()) * 10 + Step() * 0.5;
        const double cut = CutToStep(y, Step());
        result = cut < minValue ? minValue : cut > maxValue ? maxValue : ToInt(cut);
    }
    SetTenthsValue(result, useSpecialText);
    return result;
}
