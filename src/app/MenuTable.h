#pragma once
// The main window's menu bar and tool bar as data: object names, captions and initial
// states.  Positions matter: other instances and the user/tool menus rely on them.  An item
// no subsystem has a command for is present and disabled.

#include "workbench/MenuRow.h"

#include <QList>

const QList<MenuRow> &MainMenuRows();

struct ToolButtonRow {
  const char *name;      // nullptr for a separator
  const char *hint;
  const char *command;   // object name of the menu item or action it triggers
  const char *glyph;     // short text painted on the button's image
  unsigned color;        // 0xRRGGBB of the image
};

const QList<ToolButtonRow> &ToolButtonRows();
