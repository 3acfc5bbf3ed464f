#pragma once
// The keyboard goes back where it was when a modal window closes: what the
// main window's activation would pick instead may be any control (the
// status bar's note), and a screen reader user would be lost.

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace platform {

class KeptFocus {
public:
    // Made before the modal window is: making it may already take the
    // focus from `owner`'s window.
    explicit KeptFocus(const QWidget* owner) : focus(QApplication::focusWidget()) {
        if (!focus && owner) focus = owner->window()->focusWidget();
    }
    ~KeptFocus() {
        if (focus && focus->isVisible() && focus->isEnabled()) focus->setFocus(Qt::OtherFocusReason);
    }
    KeptFocus(const KeptFocus&) = delete;
    KeptFocus& operator=(const KeptFocus&) = delete;

private:
    QPointer<QWidget> focus;
};

}  // namespace platform
