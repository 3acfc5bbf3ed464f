#pragma once
// Colours the program sets itself, kept readable on any palette, light or
// dark: text keeps a contrast of at least 4.5:1 to what it stands on, the
// least the web's accessibility guidelines (WCAG 2) allow for text.

#include <QColor>

inline constexpr double kReadableContrast = 4.5;

// The contrast ratio of two colours, from 1 (the same) to 21 (black and
// white), by their relative luminance.
double ContrastRatio(const QColor& first, const QColor& second);

// Text that looks greyed yet stays readable on `background`: `greyed` when
// it keeps the contrast, else moved toward `text` until it does.
QColor ReadableGreyedText(const QColor& greyed, const QColor& text, const QColor& background);
