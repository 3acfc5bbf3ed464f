/*
 * Checks two layout calculations on plain rectangles, without opening a window: where a main
 * window of a wanted size goes on a screen, and how an area is shared among frames stacked in it.
 */
#include "desktop/screen_layout.h"

#include <gtest/gtest.h>

namespace {

TEST(MainWindowPlace, FitsTheWorkAreaWithItsFrameAndIsCentred) {
    const QSize wanted(1350, 750);
    const QMargins frame(4, 24, 4, 4);
    // The frame takes 8 of the width and 28 of the height: (1920 - 1358) / 2 = 281 centres the
    // window, and 512 - 28 = 484 is the height left where room is short.
    struct Case {
        const char* what;
        QRect workArea;
        WindowPlace place;
    } const cases[] = {
        {"room enough", QRect(0, 0, 1920, 1080), {{281, 151}, wanted}},
        {"1366 x 768 with a panel", QRect(0, 0, 1366, 740), {{4, 0}, {1350, 712}}},
        {"1366 x 768 at 150 %", QRect(0, 0, 911, 512), {{0, 0}, {903, 484}}},
        {"work area beside a panel", QRect(60, 30, 1000, 600), {{60, 30}, {992, 572}}},
    };
    for (const Case& c : cases) {
        const WindowPlace place = MainWindowPlace(wanted, c.workArea, frame);
        EXPECT_EQ(place, c.place) << c.what;
        const QRect outer(place.framePosition, place.size + QSize(8, 28));
        EXPECT_TRUE(c.workArea.contains(outer)) << c.what << ": title bar and borders on the screen";
    }
}

TEST(TileHorizontally, StacksTheFramesTopToBottomAtFullWidth) {
    const QRect area(0, 0, 1000, 601);
    EXPECT_TRUE(TileHorizontally(area, 0).empty());
    EXPECT_EQ(TileHorizontally(area, 1), std::vector<QRect>{area});
    // 601 / 3 leaves 1 over, which the last frame takes.
    EXPECT_EQ(TileHorizontally(area, 3),
              (std::vector<QRect>{QRect(0, 0, 1000, 200), QRect(0, 200, 1000, 200), QRect(0, 400, 1000, 201)}));
    EXPECT_EQ(TileHorizontally(QRect(10, 20, 300, 100), 2),
              (std::vector<QRect>{QRect(10, 20, 300, 50), QRect(10, 70, 300, 50)}));
}

}  // namespace
