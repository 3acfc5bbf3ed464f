#include "platform/window_layout.h"

#include <QMainWindow>
#include <QSettings>

namespace platform {

namespace {

const QString kPlacementKey = QStringLiteral("MainWindow/placement");
const QString kBarStateKey = QStringLiteral("MainWindow/bars");

}  // namespace

void StoreWindowLayout(const QMainWindow& window) {
    QSettings settings;
    settings.setValue(kPlacementKey, window.saveGeometry());
    settings.setValue(kBarStateKey, window.saveState());
}

bool RestoreWindowPlacement(QMainWindow& window) {
    const QByteArray placement = QSettings().value(kPlacementKey).toByteArray();
    return !placement.isEmpty() && window.restoreGeometry(placement);
}

bool RestoreBarState(QMainWindow& window) {
    const QByteArray bars = QSettings().value(kBarStateKey).toByteArray();
    return !bars.isEmpty() && window.restoreState(bars);
}

}  // namespace platform
