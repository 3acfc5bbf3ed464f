#include "platform/sized_icon_engine.h"

#include <QPainter>

namespace platform {

// An engine is asked in device pixels; the icon chosen is asked in them too,
// at a ratio of 1, lest it scale the size by the screen's ratio once more.
QPixmap SizedIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    return IconFor(size).pixmap(size, 1.0, mode, state);
}

void SizedIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) {
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
    IconFor(rect.size() * ratio).paint(painter, rect, Qt::AlignCenter, mode, state);
}

QSize SizedIconEngine::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    return pixmap(size, mode, state).size();
}

}  // namespace platform
