#pragma once
// The main window's menu bar and tool bar as data: object names, captions and initial
// states.  Positions matter: other instances and the user/tool menus rely on them.  An item
// no subsystem has a command for is present and disabled.

#include <QList>

struct MenuRow {
  int level;            // 0 top-level menu, 1 its item, 2 and 3 items of submenus
  const char *name;     // object name; nullptr for a separator
  const char *caption;
  unsigned flags = 0;
  int tag = 0;          // tells the items of one handler apart
};

enum MenuFlags : unsigned {
  mfDisabled = 1,   // disabled until its subsystem enables it (Save before there is text)
  mfHidden = 2,
  mfCheckable = 4,
  mfChecked = 8,
  mfSubmenu = 16,   // the rows of the next level below it are its items
  mfCommand = 32,   // a top-level entry that is a command itself, not a menu
  mfRadio = 64,
  mfEditsText = 128, // changes the text: held back while the view-only clone pane is active
};

const QList<MenuRow> &MainMenuRows();

struct ToolButtonRow {
  const char *name;      // nullptr for a separator
  const char *hint;
  const char *command;   // object name of the menu item or action it triggers
  const char *glyph;     // short text painted on the button's image
  unsigned color;        // 0xRRGGBB of the image
};

const QList<ToolButtonRow> &ToolButtonRows();
