#include "res/program_icon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>

namespace res {
namespace {

// The icon on a 64 x 64 grid, scaled to `size` pixels.
QPixmap DrawIcon(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 64.0, size / 64.0);
    painter.setPen(Qt::NoPen);
    // Tile.
    QLinearGradient tile(0, 0, 0, 64);
    tile.setColorAt(0.0, QColor(0x1F, 0x7A, 0x8C));
    tile.setColorAt(1.0, QColor(0x0B, 0x22, 0x3F));
    painter.setBrush(tile);
    painter.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
    // Antenna and body.
    painter.setBrush(QColor(0x22, 0x26, 0x2B));
    painter.drawRoundedRect(QRectF(22, 6, 6, 20), 3, 3);
    painter.setBrush(QColor(0x45, 0x4C, 0x55));
    painter.drawRoundedRect(QRectF(18, 20, 28, 38), 5, 5);
    // Display and keys.
    painter.setBrush(QColor(0x8E, 0xD9, 0x7A));
    painter.drawRoundedRect(QRectF(22, 25, 20, 11), 2, 2);
    painter.setBrush(QColor(0xB8, 0xC2, 0xCC));
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 3; ++column) {
            painter.drawRoundedRect(QRectF(22 + 7.5 * column, 40 + 7.5 * row, 5, 5), 1, 1);
        }
    }
    // Waves from the antenna tip.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0x9F, 0xE2, 0xF0), 3, Qt::SolidLine, Qt::RoundCap));
    for (int ring = 1; ring <= 2; ++ring) {
        const double radius = 8.0 * ring;
        painter.drawArc(QRectF(25 - radius, 8 - radius, 2 * radius, 2 * radius), -30 * 16, 75 * 16);
    }
    return pixmap;
}

}  // namespace

QIcon ProgramIcon() {
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128}) icon.addPixmap(DrawIcon(size));
    return icon;
}

}  // namespace res
