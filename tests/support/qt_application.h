#pragma once
// The one QApplication a GUI test program needs before its first widget.
// Tests run offscreen (QT_QPA_PLATFORM=offscreen, set by CTest).

#include <QApplication>

#include <gtest/gtest.h>

inline QApplication& TestApplication() {
    static int argc = 1;
    static char name[] = "torvia-test";
    static char* argv[] = {name, nullptr};
    // Never destroyed: the input devices that simulated clicks create must
    // not be torn down by exit handlers after Qt itself is gone.
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// A fixture base whose members may be widgets: the application exists
// before they are built.
class GuiTest : public ::testing::Test {
protected:
    GuiTest() { TestApplication(); }
};
