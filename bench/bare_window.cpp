// The floor of the program's start-up: a bare Qt Widgets program that shows
// an empty main window of the program's size and ends at its first paint,
// its stages said as the program says its own (bench/first-paint).
//   bare_window [WIDTHxHEIGHT]   (1000x700 unless given)

#include "desktop/startup_stages.h"

#include <QApplication>
#include <QMainWindow>
#include <QRegularExpression>

int main(int argc, char* argv[]) {
    startup_stages::Begin();
    QApplication application(argc, argv);
    startup_stages::Mark("application");
    QSize size(1000, 700);
    const QStringList given = QApplication::arguments();
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^(\\d+)x(\\d+)$")).match(given.value(1));
    if (match.hasMatch()) size = QSize(match.captured(1).toInt(), match.captured(2).toInt());
    QMainWindow window;
    window.resize(size);
    startup_stages::EndAtFirstPaint(window);
    window.show();
    return QApplication::exec();
}
