// The floor of the program's start-up: a bare Qt Widgets program that shows
// an empty main window of the program's size and ends at its first paint,
// its stages said as the program says its own (bench/first-paint).

#include "desktop/startup_stages.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    startup_stages::Begin();
    QApplication application(argc, argv);
    startup_stages::Mark("application");
    QMainWindow window;
    window.resize(1000, 700);
    startup_stages::EndAtFirstPaint(window);
    window.show();
    return QApplication::exec();
}
