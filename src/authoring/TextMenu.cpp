/*
 * Supplies the fixed text-menu items, built once on first use, and an empty text-structure command
 * list.
 */
#include "authoring/AuthoringCommands.h"
#include "authoring/InsertionItem.h"

const QList<InsertionItem> &TextMenuItems() {
  static const QList<InsertionItem> items = {
      {{1, "Bold1", "&Bold"}},
      {{1, "Italic1", "&Italic"}},
      {{1, "IndexMenu", "インデックス(&X)"}},
  };
  return items;
}

CommandList TextStructureCommands(Authoring &) { return {}; }
