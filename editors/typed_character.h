#pragma once
// The character a key press types, as the input controls' character filters
// see it: a printable character, backspace, or the control code of
// Ctrl+letter (Ctrl+C is 0x03, Ctrl+V 0x16, Ctrl+X 0x18). Keys that type
// nothing (arrows, Delete, Home, Shift+Insert ...) give 0 and are never
// filtered.

#include <QKeyEvent>

constexpr char32_t kBackspace = 0x08;

inline char32_t ControlCode(char letter) { return static_cast<char32_t>(letter - 'A' + 1); }

inline char32_t TypedCharacter(const QKeyEvent& event) {
    if (event.key() == Qt::Key_Backspace) return kBackspace;
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if ((modifiers & Qt::ControlModifier) && !(modifiers & Qt::AltModifier)) {
        return event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z
                   ? ControlCode(static_cast<char>('A' + (event.key() - Qt::Key_A)))
                   : 0;
    }
    const QString text = event.text();
    if (text.size() != 1 || !text.at(0).isPrint()) return 0;
    return text.at(0).unicode();
}
