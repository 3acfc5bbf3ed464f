#pragma once
// What a window said through a screen reader: the unseen notification it
// speaks through, and each text it showed, which a screen reader speaks as
// it appears.

#include <QAccessible>
#include <QEvent>
#include <QObject>
#include <QString>
#include <QWidget>

#include <vector>

class Announced : public QObject {
public:
    // Looks for the notification among `window`'s children; false when the
    // window has said nothing yet.
    bool Find(QWidget& window) {
        for (QWidget* child : window.findChildren<QWidget*>()) {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(child);
            if (accessible && accessible->role() == QAccessible::Notification) {
                notification = child;
                if (child->isVisible() && !child->accessibleName().isEmpty()) said = {child->accessibleName()};
                child->installEventFilter(this);
                return true;
            }
        }
        return false;
    }
    const std::vector<QString>& Said() const { return said; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show) said.push_back(notification->accessibleName());
        return false;
    }

private:
    QWidget* notification = nullptr;
    std::vector<QString> said;
};
