#pragma once
// A command of the main window as one row declares it: its number, its
// built-in text and the language key that replaces it, its shortcuts, its
// toolbar icon, when it is enabled or checked, and what it does.

#include <QStyle>

#include <algorithm>
#include <array>
#include <span>

class CMainFrame;

struct Command {
    int id;
    // The built-in text, without its shortcut: menus show the first of
    // `keys` beside it, in every language.
    const char* text;
    const char* textKey;  // "String" key of the language text, or nullptr
    // In the form QKeySequence reads; the first is the one menus show. The
    // row is the only place a shortcut is written.
    std::array<const char*, 2> keys = {};
    // The toolbar button's picture, for a command on the toolbar.
    QStyle::StandardPixmap icon = QStyle::SP_CustomBase;
    void (*run)(CMainFrame&) = nullptr;
    // nullptr: always enabled.
    bool (*enabled)(const CMainFrame&) = nullptr;
    // nullptr: no check mark.
    bool (*checked)(const CMainFrame&) = nullptr;
};

// The row of command `id` among `commands`; nullptr for a number no
// command has.
inline const Command* CommandOf(std::span<const Command> commands, int id) {
    const auto row = std::ranges::find(commands, id, &Command::id);
    return row == commands.end() ? nullptr : &*row;
}
