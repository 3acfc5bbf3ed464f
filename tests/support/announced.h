#pragma once
// What a window said through a screen reader: each unseen notification it
// showed from the watcher's start on, which a screen reader speaks as it
// appears, in order.

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QString>
#include <QWidget>

#include <vector>

class Announced : public QObject {
public:
    Announced() { qApp->installEventFilter(this); }

    // From now on only what `window` says counts; false when it has said
    // nothing yet.
    bool Find(QWidget& window) {
        std::erase_if(shown, [&](const Shown& one) { return one.window != &window; });
        this->window = &window;
        return !shown.empty();
    }
    std::vector<QString> Said() const {
        std::vector<QString> said;
        for (const Shown& one : shown) said.push_back(one.text);
        return said;
    }
    // How many notifications of the window are there to be read now.
    int Kept() const {
        int kept = 0;
        for (QWidget* child : window->findChildren<QWidget*>()) kept += IsNotification(child) ? 1 : 0;
        return kept;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show && widget && widget->objectName() == QLatin1String("announcement") &&
            IsNotification(widget) &&
            (!window || widget->window() == window)) {
            shown.push_back({widget->window(), widget->accessibleName()});
        }
        return false;
    }

private:
    static bool IsNotification(QWidget* widget) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        return accessible && accessible->role() == QAccessible::Notification;
    }

    struct Shown {
        QWidget* window;
        QString text;
    };
    QWidget* window = nullptr;
    std::vector<Shown> shown;
};
