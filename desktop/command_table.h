#pragma once
// Every command of the main window, one row each (command.h). The menus,
// the toolbar, the channel list's context menu, the shortcuts, the tooltips
// and the enable states are all made from these rows, which the application
// hands to its main window; the main frame's one dispatch runs them. Adding
// a command is one row and, where it needs one, one handler.

#include "desktop/command.h"

#include <span>

std::span<const Command> Commands();
