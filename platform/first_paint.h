#pragma once
// Work that the first paint of a window does not need, done right after it:
// `work` runs once, from the event loop, when the window and its children
// have painted for the first time.

#include <functional>

class QWidget;

namespace platform {

void AfterFirstPaint(QWidget& window, std::function<void()> work);

}  // namespace platform
