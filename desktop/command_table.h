#pragma once
// Every command of the main window, one row each: its number, its built-in
// text and the language key that replaces it, its shortcuts, its toolbar
// icon, when it is enabled or checked, and what it does. The menus, the
// toolbar, the channel list's context menu, the shortcuts, the tooltips and
// the enable states are all made from these rows; the main frame's one
// dispatch runs them. Adding a command is one row and, where it needs one,
// one handler.

#include <QStyle>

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

std::span<const Command> Commands();

// The row of command `id`; nullptr for a number no command has.
const Command* CommandOf(int id);
