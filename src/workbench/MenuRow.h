#pragma once
// One row of the window's menus as data: the app's menu table is made of them, and so are the
// insertion menus the authoring commands contribute.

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
