#include "platform/WindowArrangement.h"

#include <QList>

#include <gtest/gtest.h>

namespace {

std::string Show(const QRect &r) {
  return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
         std::to_string(r.height());
}

struct ArrangementCase {
  WindowArrangement arrangement;
  QRect workArea;
  int count;
  int index;
  QSize windowSize;
  QRect expected;
};

TEST(WindowArrangement, PlacesEachWindow) {
  const QRect screen(0, 0, 1920, 1080);
  // A panel of 27 pixels at the top and a dock of 64 at the left.
  const QRect panels(64, 27, 1856, 1053);
  // The second of two screens side by side, with a panel at its bottom.
  const QRect second(1920, 0, 1280, 990);
  const QSize own(800, 600);
  const ArrangementCase cases[] = {
      // two instances on 1080 rows: 540 each, the second ending on the last row
      {WindowArrangement::Vertical, screen, 2, 0, own, QRect(0, 0, 1920, 540)},
      {WindowArrangement::Vertical, screen, 2, 1, own, QRect(0, 540, 1920, 540)},
      // the work area's offset moves every window, its size shares them out
      {WindowArrangement::Vertical, panels, 2, 0, own, QRect(64, 27, 1856, 526)},
      {WindowArrangement::Vertical, panels, 2, 1, own, QRect(64, 553, 1856, 527)},
      {WindowArrangement::Vertical, second, 3, 2, own, QRect(1920, 660, 1280, 330)},
      // the remainder of the division is spread, so the last row ends at the bottom
      {WindowArrangement::Vertical, screen, 7, 0, own, QRect(0, 0, 1920, 154)},
      {WindowArrangement::Vertical, screen, 7, 6, own, QRect(0, 925, 1920, 155)},
      {WindowArrangement::Horizontal, screen, 2, 0, own, QRect(0, 0, 960, 1080)},
      {WindowArrangement::Horizontal, screen, 3, 2, own, QRect(1280, 0, 640, 1080)},
      {WindowArrangement::Horizontal, panels, 3, 1, own, QRect(682, 27, 619, 1053)},
      {WindowArrangement::Horizontal, second, 2, 1, own, QRect(2560, 0, 640, 990)},
      // three instances cascade from the work area's corner with the size of the window
      // whose menu was used
      {WindowArrangement::Tile, screen, 3, 0, own, QRect(0, 0, 800, 600)},
      {WindowArrangement::Tile, screen, 3, 1, own, QRect(40, 30, 800, 600)},
      {WindowArrangement::Tile, panels, 3, 2, own, QRect(144, 87, 800, 600)},
      // a window as large as the screen gives up what the cascade needs
      {WindowArrangement::Tile, screen, 3, 2, QSize(1920, 1080), QRect(80, 60, 1840, 1020)},
      // too many to cascade 40 apart at half the width: the steps shrink instead
      {WindowArrangement::Tile, QRect(0, 0, 400, 300), 11, 10, own, QRect(200, 150, 200, 150)},
      // no instance found: counted as one, never a division by zero
      {WindowArrangement::Vertical, screen, 0, 0, own, QRect(0, 0, 1920, 1080)},
      {WindowArrangement::Horizontal, second, -1, 0, own, QRect(1920, 0, 1280, 990)},
      {WindowArrangement::Tile, screen, 0, 0, own, QRect(0, 0, 800, 600)},
      // more windows than pixels: each still gets a positive size inside the work area
      {WindowArrangement::Vertical, QRect(5, 5, 100, 10), 20, 0, own, QRect(5, 5, 100, 1)},
      {WindowArrangement::Vertical, QRect(5, 5, 100, 10), 20, 19, own, QRect(5, 14, 100, 1)},
  };
  for (const ArrangementCase &c : cases)
    EXPECT_EQ(Show(ArrangedWindowRect(c.arrangement, c.workArea, c.count, c.index, c.windowSize)), Show(c.expected))
        << int(c.arrangement) << " in " << Show(c.workArea) << " n=" << c.count << " i=" << c.index;
}

// What holds for every work area and number of windows: each frame lies inside the work
// area; rows and columns share it out exactly, without a gap or an overlap; a cascade keeps
// one size and shows every window's corner below and right of the one before.
TEST(WindowArrangement, EveryFrameStaysInsideTheWorkArea) {
  const QRect workAreas[] = {QRect(0, 0, 1920, 1080),   QRect(0, 27, 1920, 1053), QRect(64, 0, 1856, 1080),
                             QRect(1920, 24, 1280, 996), QRect(-1280, 0, 1280, 1024), QRect(30, 40, 1891, 1019),
                             QRect(0, 0, 1024, 600)};
  const QSize sizes[] = {QSize(800, 600), QSize(1920, 1080), QSize(3000, 200), QSize(0, 0)};
  for (const QRect &area : workAreas)
    for (int n = 1; n <= 5; ++n)
      for (const WindowArrangement arrangement :
           {WindowArrangement::Vertical, WindowArrangement::Horizontal, WindowArrangement::Tile})
        for (const QSize &own : sizes) {
          const std::string what = "arrangement " + std::to_string(int(arrangement)) + " in " + Show(area) +
                                   " n=" + std::to_string(n) + " own " + std::to_string(own.width()) + "x" +
                                   std::to_string(own.height());
          QList<QRect> frames;
          for (int i = 0; i < n; ++i)
            frames << ArrangedWindowRect(arrangement, area, n, i, own);
          qint64 covered = 0;
          for (int i = 0; i < n; ++i) {
            EXPECT_TRUE(area.contains(frames[i])) << what << ": window " << i << " at " << Show(frames[i]);
            covered += qint64(frames[i].width()) * frames[i].height();
            if (arrangement == WindowArrangement::Tile) {
              EXPECT_EQ(frames[i].size(), frames[0].size()) << what;
              if (i > 0) {
                EXPECT_GT(frames[i].x(), frames[i - 1].x()) << what;
                EXPECT_GT(frames[i].y(), frames[i - 1].y()) << what;
              }
              continue;
            }
            for (int j = 0; j < i; ++j) {
              EXPECT_FALSE(frames[i].intersects(frames[j])) << what << ": windows " << j << " and " << i;
            }
          }
          if (arrangement != WindowArrangement::Tile) {
            EXPECT_EQ(covered, qint64(area.width()) * area.height()) << what << ": the work area is not filled";
          }
        }
}

} // namespace
