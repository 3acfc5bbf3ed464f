#pragma once
// What the first drawing needs and any thread may load, loaded on a thread
// of its own while the main window is built: the system's fonts are listed
// (on a desktop the window system, the icon theme and the menu bar keep the
// program busy before its first text is measured, which then waits only for
// what is left of the list), and the image format plugins are loaded, which
// the first picture of the style otherwise loads on the main thread. The
// thread ends when both are done and is joined when the value returned goes.

#include <thread>

namespace platform {

std::jthread PreloadDrawing();

}  // namespace platform
