#include "platform/first_paint.h"

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

namespace platform {

namespace {

// The window paints before its children, all in one go; the work is posted
// from the window's own paint and so runs when the children have painted.
class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(QWidget& window, std::function<void()> work) : QObject(&window), work(std::move(work)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, watched, std::move(work));
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> work;
};

}  // namespace

void AfterFirstPaint(QWidget& window, std::function<void()> work) {
    window.installEventFilter(new FirstPaintWatch(window, std::move(work)));
}

}  // namespace platform
