#pragma once
// The one QApplication of a GUI test program, made on first use.

#include <QApplication>

inline QApplication& GuiTestApp() {
    static int argc = 1;
    static char name[] = "gui_tests";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}
