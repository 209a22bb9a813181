#pragma once
// An item of an insertion menu as data: where it stands in the menu, what it inserts and where
// the caret goes after it.  Items that ask questions first have no fixed text; a command of
// their family serves them by the item's name.

#include "workbench/MenuRow.h"

#include <QList>

struct InsertionItem {
  MenuRow row;                   // level 1 is an item of the top-level menu, 2 and 3 of its submenus
  const char *text = nullptr;    // UTF-8, "\n" for a line break; nullptr: served by a command
  int caretRows = 0;             // the caret move after the insertion (MoveCaretWrapping)
  int caretColumns = 0;
};

// The rows below the top-level entries テキスト(&T), 数式(&M) and ギリシャ(&G), in menu order.
const QList<InsertionItem> &TextMenuItems();
const QList<InsertionItem> &MathMenuItems();
const QList<InsertionItem> &GreekMenuItems();
