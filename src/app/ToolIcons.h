#pragma once
#include <QIcon>

// A tool-bar image: a rounded tile of the given colour with a short glyph on it.  Painted at
// run time so the program needs no image plug-in; the disabled image is derived by Qt.
QIcon ToolIcon(const char *glyph, unsigned rgb);
