// The floor of the program's start-up: a bare Qt Widgets program that shows
// an empty main window of the program's size and ends at its first paint,
// its stages said as the program says its own (bench/first-paint).
//   bare_window [WIDTHxHEIGHT] [--parts]   (1000x700 unless given)
// With --parts the window holds one of each kind of part the program's window
// shows at once: a line of text, a toolbar button with a picture of the style
// and a menu. What Qt does on the first use of each (the fonts, the icon
// theme, the menu bar's question to the session bus) is then in the floor.

#include "desktop/startup_stages.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QRegularExpression>
#include <QStyle>
#include <QToolBar>

int main(int argc, char* argv[]) {
    startup_stages::Begin();
    QApplication application(argc, argv);
    startup_stages::Mark("application");
    QSize size(1000, 700);
    const QStringList given = QApplication::arguments().mid(1);
    for (const QString& argument : given) {
        const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("^(\\d+)x(\\d+)$")).match(argument);
        if (match.hasMatch()) size = QSize(match.captured(1).toInt(), match.captured(2).toInt());
    }
    QMainWindow window;
    window.resize(size);
    if (given.contains(QStringLiteral("--parts"))) {
        window.setCentralWidget(new QLabel(QStringLiteral("Channel 1 of the radio")));
        window.addToolBar(QStringLiteral("Tools"))
            ->addAction(window.style()->standardIcon(QStyle::SP_DialogOpenButton), QStringLiteral("Open"));
        window.menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("&Open"));
    }
    startup_stages::EndAtFirstPaint(window);
    window.show();
    return QApplication::exec();
}
