#pragma once
// Stands in for an icon whose pictures are decoded only when one is drawn:
// an icon engine that draws each size, in each mode and state, from the icon
// its subclass gives for that size in device pixels (and may decode then).

#include <QIcon>
#include <QIconEngine>

namespace platform {

class SizedIconEngine : public QIconEngine {
public:
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    // Asked before every drawing; it must not decode the pictures.
    bool isNull() override { return false; }

protected:
    virtual const QIcon& IconFor(const QSize& pixels) = 0;
};

}  // namespace platform
