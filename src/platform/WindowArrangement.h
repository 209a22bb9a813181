#pragma once
// Where the Window menu puts each instance's window.  Every rectangle is a window's outer
// frame, title bar and borders included, and lies wholly inside the work area (the screen
// less its panels, at the work area's own offset), so no title bar or status bar ends up
// under a panel or off the screen.

#include <QRect>
#include <QSize>

enum class WindowArrangement {
  Vertical,   // stacked rows, each as wide as the work area, sharing its height exactly
  Horizontal, // side by side, each as high as the work area, sharing its width exactly
  Tile,       // cascade: 40, 30 apart, with the size of the window whose menu was used,
              // steps and size shrunk just enough for the last window to stay inside
};

// The frame rectangle of window `index` (from 0, in activation order) of `count` windows in
// `workArea`.  A count below 1 counts as 1, so an empty instance list cannot divide by zero,
// and every rectangle is at least 1 x 1.
QRect ArrangedWindowRect(WindowArrangement arrangement, const QRect &workArea, int count, int index,
                         const QSize &windowSize);
