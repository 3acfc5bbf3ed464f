#pragma once
// Where the program's windows go on a screen of any size: the main window
// within the screen's work area, and the child frames tiled in the client
// area.

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <vector>

// The main window's place: the size of its client part and where its frame
// (the window manager's title bar and borders around it) starts.
struct WindowPlace {
    QPoint framePosition;
    QSize size;
    bool operator==(const WindowPlace&) const = default;
};

// The wanted size, shrunk so that the window with its frame fits in the
// work area, and the frame centred on the work area.
WindowPlace MainWindowPlace(QSize wanted, const QRect& workArea, const QMargins& frame);

// Tile Horizontally: `count` frames stacked top to bottom in `area`, each
// as wide as the area and equally high; the last one takes the rows that
// do not divide evenly.
std::vector<QRect> TileHorizontally(const QRect& area, int count);
