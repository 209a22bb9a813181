#include "platform/WindowArrangement.h"

#include <gtest/gtest.h>

namespace {

struct ArrangementCase {
  WindowArrangement arrangement;
  QSize workArea;
  int count;
  int index;
  QSize windowSize;
  QRect expected;
};

TEST(WindowArrangement, PlacesEachWindow) {
  const QSize screen(1920, 1080);
  const QSize own(800, 600);
  const ArrangementCase cases[] = {
      // two instances, 1080 high: y 0 and 540, both 548 high and as wide as the work area
      {WindowArrangement::Vertical, screen, 2, 0, own, QRect(0, 0, 1920, 548)},
      {WindowArrangement::Vertical, screen, 2, 1, own, QRect(0, 540, 1920, 548)},
      // H div n rounds down
      {WindowArrangement::Vertical, screen, 7, 6, own, QRect(0, 924, 1920, 162)},
      {WindowArrangement::Horizontal, screen, 2, 0, own, QRect(0, 0, 976, 1080)},
      {WindowArrangement::Horizontal, screen, 3, 2, own, QRect(1280, 0, 656, 1080)},
      // three instances cascade with the size of the window whose menu was used
      {WindowArrangement::Tile, screen, 3, 0, own, QRect(0, 0, 800, 600)},
      {WindowArrangement::Tile, screen, 3, 1, own, QRect(40, 30, 800, 600)},
      {WindowArrangement::Tile, screen, 3, 2, own, QRect(80, 60, 800, 600)},
      // no instance found: counted as one, never a division by zero
      {WindowArrangement::Vertical, screen, 0, 0, own, QRect(0, 0, 1920, 1088)},
      {WindowArrangement::Horizontal, screen, -1, 0, own, QRect(0, 0, 1936, 1080)},
      // more windows than pixels: each still gets a positive size
      {WindowArrangement::Vertical, QSize(100, 10), 20, 19, own, QRect(0, 0, 100, 8)},
  };
  for (const ArrangementCase &c : cases)
    EXPECT_EQ(ArrangedWindowRect(c.arrangement, c.workArea, c.count, c.index, c.windowSize), c.expected)
        << int(c.arrangement) << " n=" << c.count << " i=" << c.index;
}

} // namespace
