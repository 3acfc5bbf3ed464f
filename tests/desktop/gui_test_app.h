#pragma once
// The one QApplication of a GUI test program, made on first use. It lives
// until the process ends and is never destroyed: Qt's input devices made by
// simulated clicks must not be torn down by exit handlers after Qt itself.

#include <QApplication>

inline QApplication& GuiTestApp() {
    static int argc = 1;
    static char name[] = "gui_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}
