#include "WindowArrangement.h"

#include <algorithm>

QRect ArrangedWindowRect(WindowArrangement arrangement, const QSize &workArea, int count, int index,
                         const QSize &windowSize) {
  const int n = std::max(1, count);
  switch (arrangement) {
  case WindowArrangement::Vertical: {
    const int h = workArea.height() / n;
    return QRect(0, h * index, workArea.width(), h + 8);
  }
  case WindowArrangement::Horizontal: {
    const int w = workArea.width() / n;
    return QRect(w * index, 0, w + 16, workArea.height());
  }
  case WindowArrangement::Tile:
    return QRect(40 * index, 30 * index, windowSize.width(), windowSize.height());
  }
  return {};
}
