#pragma once
// Stands in for the platform's window timers: SetTimer starts (or restarts)
// the numbered timer of a window with a period in milliseconds, KillTimer
// stops it, and each period calls the window's timer handler with the
// number. The timers run on the window's thread and die with the window.

#include <QObject>
#include <functional>
#include <map>

class QTimer;

namespace platform {

class CWindowTimers {
public:
    CWindowTimers(QObject* window, std::function<void(int id)> onTimer);

    void SetTimer(int id, int periodMs);
    void KillTimer(int id);
    bool IsTimerRunning(int id) const;

private:
    QObject* window;
    std::function<void(int)> onTimer;
    std::map<int, QTimer*> timers;  // owned by `window`
};

}  // namespace platform
