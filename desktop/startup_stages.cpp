#include "desktop/startup_stages.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace startup_stages {

namespace {

using Clock = std::chrono::steady_clock;

Clock::time_point& Start() {
    static Clock::time_point start = Clock::now();
    return start;
}

bool Asked() {
    static const bool asked = std::getenv("TORVIA_STARTUP_STAGES") != nullptr;
    return asked;
}

// Marks the first paint of the window it watches, with the window's size,
// once the window and all its children have painted (its own paint comes
// first), then ends the process there: a benchmark that times the whole
// process times it to the first paint, and what a program does at exit (a
// bare window sets up the fonts only then) is no part of it.
class FirstPaint : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            const QSize size = static_cast<QWidget*>(watched)->size();
            QTimer::singleShot(0, QCoreApplication::instance(), [size] {
                const std::string stage = "first paint of " + std::to_string(size.width()) + "x" +
                                          std::to_string(size.height());
                Mark(stage.c_str());
                std::fflush(stderr);
                std::_Exit(0);
            });
        }
        return false;
    }
};

}  // namespace

void Begin() { Start() = Clock::now(); }

void Mark(const char* stage) {
    if (!Asked()) return;
    const std::chrono::duration<double, std::milli> since = Clock::now() - Start();
    std::fprintf(stderr, "torvia: %7.1f ms %s\n", since.count(), stage);
}

void EndAtFirstPaint(QWidget& window) {
    if (Asked()) window.installEventFilter(new FirstPaint(&window));
}

}  // namespace startup_stages
