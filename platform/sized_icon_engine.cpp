#include "platform/sized_icon_engine.h"

#include <QPainter>

namespace platform {

QPixmap SizedIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    return IconFor(size).pixmap(size, mode, state);
}

void SizedIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) {
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
    IconFor(rect.size() * ratio).paint(painter, rect, Qt::AlignCenter, mode, state);
}

QSize SizedIconEngine::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    return IconFor(size).actualSize(size, mode, state);
}

}  // namespace platform
