/*
 * Works out window positions and sizes by arithmetic on rectangles alone, touching no window.
 */
#include "desktop/screen_layout.h"

#include <algorithm>

WindowPlace MainWindowPlace(QSize wanted, const QRect& workArea, const QMargins& frame) {
    const QSize frameSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    // The 1 by 1 floor comes last, so it wins even when the frame is larger than the work area.
    const QSize size = wanted.boundedTo(workArea.size() - frameSize).expandedTo(QSize(1, 1));
    const QSize outer = size + frameSize;
    const QPoint position(workArea.x() + std::max(0, (workArea.width() - outer.width()) / 2),
                          workArea.y() + std::max(0, (workArea.height() - outer.height()) / 2));
    return {position, size};
}

std::vector<QRect> TileHorizontally(const QRect& area, int count) {
    std::vector<QRect> tiles;
    if (count <= 0) return tiles;
    const int height = area.height() / count;
    for (int i = 0; i < count; ++i) {
        const int top = area.y() + i * height;
        // With a height of 100 and three tiles, each gets 33 rows and the last ends at 100, taking
        // 34.
        const int bottom = i + 1 == count ? area.y() + area.height() : top + height;
        tiles.emplace_back(area.x(), top, area.width(), bottom - top);
    }
    return tiles;
}
