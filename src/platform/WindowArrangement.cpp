#include "WindowArrangement.h"

#include <algorithm>

namespace {

// Band `index` of `count` across `length` pixels: the bands meet without a gap or an
// overlap, the remainder of the division spread over them, never wider than one pixel
// apart.  Returns the start and the extent (at least 1 when there are more bands than
// pixels; those few then overlap rather than vanish).
std::pair<int, int> Band(int length, int count, int index) {
  const qint64 start = qint64(length) * index / count;
  const qint64 end = qint64(length) * (index + 1) / count;
  return {int(start), std::max(1, int(end - start))};
}

// The cascade along one axis: the window's extent and the step between windows.  The
// window keeps its extent while the cascade fits; otherwise it shrinks, down to half the
// work area, and then the step shrinks, so the last window still ends inside.
std::pair<int, int> Cascade(int length, int count, int extent, int preferredStep) {
  extent = std::clamp(extent, 1, length);
  const int room = length - preferredStep * (count - 1);
  const int shrunk = std::max(std::min(extent, room), std::min(extent, std::max(1, length / 2)));
  const int step = count > 1 ? std::min(preferredStep, (length - shrunk) / (count - 1)) : 0;
  return {shrunk, step};
}

} // namespace

QRect ArrangedWindowRect(WindowArrangement arrangement, const QRect &workArea, int count, int index,
                         const QSize &windowSize) {
  const int n = std::max(1, count);
  const int i = std::clamp(index, 0, n - 1);
  const int width = std::max(1, workArea.width());
  const int height = std::max(1, workArea.height());
  const QPoint origin = workArea.topLeft();
  switch (arrangement) {
  case WindowArrangement::Vertical: {
    const auto [y, h] = Band(height, n, i);
    return QRect(origin + QPoint(0, y), QSize(width, h));
  }
  case WindowArrangement::Horizontal: {
    const auto [x, w] = Band(width, n, i);
    return QRect(origin + QPoint(x, 0), QSize(w, height));
  }
  case WindowArrangement::Tile: {
    const auto [w, stepX] = Cascade(width, n, windowSize.width(), 40);
    const auto [h, stepY] = Cascade(height, n, windowSize.height(), 30);
    return QRect(origin + QPoint(stepX * i, stepY * i), QSize(w, h));
  }
  }
  return {};
}
