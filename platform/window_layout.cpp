/*
 * Moves a main window's placement and bar state to and from the user store, as two separate values
 * that can be restored independently.
 */
#include "platform/window_layout.h"

#include "platform/user_store.h"

#include <QMainWindow>

namespace platform {

namespace {

const QString kGroup = QStringLiteral("MainWindow");
const QString kPlacementKey = QStringLiteral("placement");
const QString kBarStateKey = QStringLiteral("bars");

}  // namespace

void StoreWindowLayout(const QMainWindow& window) {
    // When the first write fails the second is not tried, so one failure is not reported twice.
    if (WriteUserBytes(kGroup, kPlacementKey, window.saveGeometry())) {
        WriteUserBytes(kGroup, kBarStateKey, window.saveState());
    }
}

bool RestoreWindowPlacement(QMainWindow& window) {
    const QByteArray placement = ReadUserBytes(kGroup, kPlacementKey);
    // An empty value means nothing is stored, and the window is not touched.
    return !placement.isEmpty() && window.restoreGeometry(placement);
}

bool RestoreBarState(QMainWindow& window) {
    const QByteArray bars = ReadUserBytes(kGroup, kBarStateKey);
    return !bars.isEmpty() && window.restoreState(bars);
}

}  // namespace platform
