#pragma once
// Rules of the editor settings dialog that need no widget.

// The right-edge column that fits an editor `widthPixels` wide: two columns per font height,
// as half-width characters are about half as wide as they are high.
int RightEdgeForWidth(int widthPixels, int fontHeightPixels);

// The colour presets of the dialog, as stored colours (blue*65536 + green*256 + red).
struct ColorPreset {
  int background;
  int text;
};
enum class BackgroundPreset { White, Navy };
ColorPreset PresetColors(BackgroundPreset preset);
