/*
 * Maps timer numbers to QTimer objects that share one handler; a stopped timer stays in the map
 * and is used again by the next SetTimer.
 */
#include "platform/window_timers.h"

#include <QTimer>

namespace platform {

CWindowTimers::CWindowTimers(QObject* window, std::function<void(int)> onTimer)
    : window(window), onTimer(std::move(onTimer)) {}

void CWindowTimers::SetTimer(int id, int periodMs) {
    // A new number gets a null entry here, filled just below. The connection is made only then, so
    // a restart does not call the handler twice.
    QTimer*& timer = timers[id];
    if (!timer) {
        timer = new QTimer(window);
        QObject::connect(timer, &QTimer::timeout, window, [this, id] { onTimer(id); });
    }
    timer->start(periodMs);
}

void CWindowTimers::KillTimer(int id) {
    if (auto it = timers.find(id); it != timers.end()) it->second->stop();
}

bool CWindowTimers::IsTimerRunning(int id) const {
    auto it = timers.find(id);
    return it != timers.end() && it->second->isActive();
}

}  // namespace platform
