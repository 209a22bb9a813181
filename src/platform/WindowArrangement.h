#pragma once
// Where the Window menu puts each instance's window.  Coordinates are absolute: the work
// area's own offset is not added, as the menu has always done.

#include <QRect>
#include <QSize>

enum class WindowArrangement {
  Vertical,   // stacked rows: (0, h·i), W × (h + 8), h = H div n
  Horizontal, // side by side: (w·i, 0), (w + 16) × H, w = W div n
  Tile,       // cascade: (40·i, 30·i) with the size of the window whose menu was used
};

// The rectangle of window `index` (from 0, in activation order) of `count` windows.  A count
// below 1 counts as 1, so an empty instance list cannot divide by zero.
QRect ArrangedWindowRect(WindowArrangement arrangement, const QSize &workArea, int count, int index,
                         const QSize &windowSize);
