#include "desktop/list_keys.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>

namespace {

bool IsListKey(const QEvent& event) {
    const auto& key = static_cast<const QKeyEvent&>(event);
    return (key.key() == Qt::Key_Down || key.key() == Qt::Key_Up) && key.modifiers() == Qt::AltModifier;
}

// The list whose drop-down is open; none when no list's is.
QComboBox* OpenList() {
    QWidget* popup = QApplication::activePopupWidget();
    return popup ? qobject_cast<QComboBox*>(popup->parentWidget()) : nullptr;
}

}  // namespace

bool ListKeysFirst::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride && IsListKey(*event) &&
        (OpenList() || qobject_cast<QComboBox*>(QApplication::focusWidget()))) {
        // Accepted, the key goes to the list instead of the command.
        event->accept();
        return true;
    }
    if (event->type() == QEvent::KeyPress && IsListKey(*event)) {
        if (QComboBox* list = OpenList()) {
            list->hidePopup();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
