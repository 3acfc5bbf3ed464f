#include "desktop/startup_stages.h"

#include "platform/first_paint.h"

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

}  // namespace

void Begin() { Start() = Clock::now(); }

void Mark(const char* stage) {
    if (!Asked()) return;
    const std::chrono::duration<double, std::milli> since = Clock::now() - Start();
    std::fprintf(stderr, "torvia: %7.1f ms %s\n", since.count(), stage);
}

// A benchmark that times the whole process times it to the first paint, and
// what a program does at exit (a bare window sets up the fonts only then) is
// no part of it.
void EndAtFirstPaint(QWidget& window) {
    if (!Asked()) return;
    platform::AfterFirstPaint(window, [&window] {
        const std::string stage =
            "first paint of " + std::to_string(window.width()) + "x" + std::to_string(window.height());
        Mark(stage.c_str());
        std::fflush(stderr);
        std::_Exit(0);
    });
}

}  // namespace startup_stages
