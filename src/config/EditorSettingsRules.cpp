/*
 * Widget-free rules: the right-edge column for an editor width, and the stored colours of each
 * background preset.
 */
#include "config/EditorSettingsRules.h"

#include <cstdlib>

int RightEdgeForWidth(int widthPixels, int fontHeightPixels) {
  const int height = std::abs(fontHeightPixels);
  // A zero height gives column 0; 800 pixels at height 16 gives 2 * 50 = 100.
  return height == 0 ? 0 : 2 * (widthPixels / height);
}

ColorPreset PresetColors(BackgroundPreset preset) {
  constexpr int white = 0xFFFFFF, black = 0, navy = 0x800000;
  return preset == BackgroundPreset::White ? ColorPreset{white, black} : ColorPreset{navy, white};
}
