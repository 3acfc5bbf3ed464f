/*
 * Each notice is a permanent status bar label that carries its language key as a property.
 * Relabelling and removal search the bar's labels for that key, so no separate list of notices has
 * to be kept in step.
 */
#include "desktop/status_notice.h"

#include "editors/lang_display.h"

#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

namespace {
// The label property that holds a notice's language key.
constexpr const char* kKeyProperty = "langKey";
}  // namespace

void AddStatusNotice(QMainWindow& window, const char* key, const QString& toolTip) {
    auto* notice = new QLabel(LangString(key));
    notice->setProperty(kKeyProperty, QByteArray(key));
    notice->setToolTip(toolTip);
    window.statusBar()->addPermanentWidget(notice);
}

void RelabelStatusNotices(QMainWindow& window) {
    for (QLabel* notice : window.statusBar()->findChildren<QLabel*>()) {
        const QByteArray key = notice->property(kKeyProperty).toByteArray();
        // Other labels in the bar have no such property and keep their text.
        if (!key.isEmpty()) notice->setText(LangString(key.constData()));
    }
}

void RemoveStatusNotice(QMainWindow& window, const char* key) {
    for (QLabel* notice : window.statusBar()->findChildren<QLabel*>()) {
        if (notice->property(kKeyProperty).toByteArray() == key) delete notice;
    }
}
