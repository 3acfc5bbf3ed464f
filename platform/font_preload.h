#pragma once
// The system's fonts listed on a thread of their own while the main window
// is built: on a desktop the window system, the icon theme and the menu bar
// keep the program busy before its first text is measured, which then waits
// only for what is left of the list. The thread ends when the list is made
// and is joined when the value returned goes.

#include <thread>

namespace platform {

std::jthread PreloadFonts();

}  // namespace platform
