#include "platform/up_down_control.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

namespace platform {

CUpDownControl::CUpDownControl(QWidget* parent)
    : QWidget(parent), up(new QToolButton(this)), down(new QToolButton(this)) {
    up->setArrowType(Qt::UpArrow);
    down->setArrowType(Qt::DownArrow);
    for (QToolButton* button : {up, down}) {
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
        // As on the platform, a press on an arrow puts the focus in an edit
        // buddy first, so whatever had the focus is left (and stored) before
        // the step.
        connect(button, &QToolButton::pressed, this, [this] {
            if (qobject_cast<QLineEdit*>(buddy.data())) buddy->setFocus(Qt::MouseFocusReason);
        });
    }
    connect(up, &QToolButton::clicked, this, [this] { emit DeltaPos(-1); });
    connect(down, &QToolButton::clicked, this, [this] { emit DeltaPos(+1); });
}

void CUpDownControl::SetBuddy(QWidget* newBuddy) {
    if (buddy) buddy->removeEventFilter(this);
    buddy = newBuddy;
    if (buddy) buddy->installEventFilter(this);
}

bool CUpDownControl::eventFilter(QObject* watched, QEvent* event) {
    if (watched == buddy && event->type() == QEvent::KeyPress && isEnabled()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            emit DeltaPos(key == Qt::Key_Up ? -1 : +1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CUpDownControl::resizeEvent(QResizeEvent*) {
    const int half = height() / 2;
    up->setGeometry(0, 0, width(), half);
    down->setGeometry(0, half, width(), height() - half);
}

}  // namespace platform
