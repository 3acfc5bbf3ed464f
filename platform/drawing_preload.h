#pragma once
// What the first drawing needs and any thread may load, loaded on a thread
// of its own while the main window is built: the system's fonts are listed
// (on a desktop the window system, the icon theme and the menu bar keep the
// program busy before its first text is measured, which then waits only for
// what is left of the list), and the image format plugins are loaded, which
// the first picture of the style otherwise loads on the main thread.
//
// The thread is made before the application object and waits for it: a
// thread made while the main thread is busy was first run 2-4 ms later, when
// the processor it was put on came free, whereas a waiting thread is woken on
// a free processor at once.

#include <semaphore>
#include <thread>

namespace platform {

class DrawingPreload {
public:
    DrawingPreload();
    // A preload never started ends without loading anything.
    ~DrawingPreload();
    DrawingPreload(const DrawingPreload&) = delete;
    DrawingPreload& operator=(const DrawingPreload&) = delete;

    // Once the application object exists. The thread returned is joined when
    // it goes, which must be before the application object goes.
    [[nodiscard]] std::jthread Start();

private:
    std::binary_semaphore go{0};
    std::jthread thread;
};

}  // namespace platform
