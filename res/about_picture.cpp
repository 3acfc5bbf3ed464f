/*
 * Paints a fixed-size picture in code, from back to front: a gradient, arcs, the radio, then the
 * lettering. Each step paints over the ones before it, so the order of the calls in AboutPicture
 * matters. Pen, brush and font stay set in the shared painter, and each step therefore sets what
 * it needs itself.
 */
#include "res/about_picture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace res {
namespace {

// Has to cover the whole picture, since a new QImage starts with undefined pixels and the
// translucent lines drawn later blend with what is below them.
void DrawSky(QPainter& painter) {
    QLinearGradient sky(0, 0, kAboutPictureWidth * 0.4, kAboutPictureHeight);
    sky.setColorAt(0.0, QColor(0x0B, 0x22, 0x3F));
    sky.setColorAt(0.55, QColor(0x15, 0x4E, 0x6E));
    sky.setColorAt(1.0, QColor(0x1F, 0x7A, 0x8C));
    painter.fillRect(QRect(0, 0, kAboutPictureWidth, kAboutPictureHeight), sky);
}

// Rings spreading from the antenna tip.
void DrawWaves(QPainter& painter, QPointF tip) {
    for (int ring = 1; ring <= 14; ++ring) {
        // The gaps widen outwards: ring 1 has radius 18.9, ring 2 has 39.6 and ring 14 has 428.4.
        const double radius = 18.0 * ring + 0.9 * ring * ring;
        QColor colour(0x9F, 0xE2, 0xF0);
        // Rings fade by 0.028 each; the floor of 0.04 takes effect only at ring 14, which would
        // come to 0.028.
        colour.setAlphaF(std::max(0.04, 0.42 - 0.028 * ring));
        painter.setPen(QPen(colour, ring < 4 ? 2.0 : 1.4));
        // Angles are in sixteenths of a degree, counter-clockwise from three o'clock, so the arc
        // runs from -40 to 85 degrees.
        painter.drawArc(QRectF(tip.x() - radius, tip.y() - radius, 2 * radius, 2 * radius), -40 * 16, 125 * 16);
    }
}

void DrawRadio(QPainter& painter) {
    // Antenna.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x22, 0x26, 0x2B));
    painter.drawRoundedRect(QRectF(38, 18, 9, 48), 4, 4);
    // Body.
    QLinearGradient body(26, 0, 90, 0);
    // The gradient runs from x 26 to 90, the edges of the body drawn below (26 + 64), so both must
    // move together.
    body.setColorAt(0.0, QColor(0x2E, 0x33, 0x3A));
    body.setColorAt(0.5, QColor(0x45, 0x4C, 0x55));
    body.setColorAt(1.0, QColor(0x26, 0x2A, 0x30));
    painter.setBrush(body);
    // Covers the antenna's lowest 6 pixels, which end at 66, so the two join without a gap.
    painter.drawRoundedRect(QRectF(26, 60, 64, 122), 10, 10);
    // Display with two band frequencies as bars.
    painter.setBrush(QColor(0x8E, 0xD9, 0x7A));
    painter.drawRoundedRect(QRectF(34, 72, 48, 26), 3, 3);
    painter.setBrush(QColor(0x2D, 0x55, 0x26));
    painter.drawRect(QRectF(38, 77, 36, 5));
    painter.drawRect(QRectF(38, 88, 28, 5));
    // Keypad.
    painter.setBrush(QColor(0xB8, 0xC2, 0xCC));
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 3; ++column) {
            // The last key ends at x 80 and y 166, inside the body's 90 and 182.
            painter.drawRoundedRect(QRectF(36 + 16 * column, 108 + 16 * row, 12, 10), 3, 3);
        }
    }
}

void DrawName(QPainter& painter) {
    QFont name(QStringLiteral("Sans Serif"));
    name.setStyleHint(QFont::SansSerif);
    name.setPixelSize(40);
    name.setBold(true);
    painter.setFont(name);
    painter.setPen(QColor(0xF4, 0xFA, 0xFF));
    // The point is the left end of the baseline, not the text's top corner.
    painter.drawText(QPointF(112, 84), QStringLiteral("Torvia"));

    QFont bands(name);
    bands.setPixelSize(14);
    bands.setBold(false);
    bands.setLetterSpacing(QFont::AbsoluteSpacing, 2.0);
    painter.setFont(bands);
    painter.setPen(QColor(0x9F, 0xE2, 0xF0));
    painter.drawText(QPointF(115, 108), QStringLiteral("VHF \u00B7 UHF"));

    painter.setPen(QPen(QColor(0x9F, 0xE2, 0xF0, 150), 1.5));
    painter.drawLine(QPointF(115, 118), QPointF(300, 118));
}

}  // namespace

QImage AboutPicture() {
    QImage picture(kAboutPictureWidth, kAboutPictureHeight, QImage::Format_RGB888);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawSky(painter);
    DrawWaves(painter, QPointF(42, 20));
    DrawRadio(painter);
    DrawName(painter);
    return picture;
}

}  // namespace res
