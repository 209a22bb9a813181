#include "authoring/AuthoringCommands.h"
#include "authoring/InsertionItem.h"

const QList<InsertionItem> &MathMenuItems() {
  static const QList<InsertionItem> items = {
      {{1, "mathcal1", "筆記体(&C)"}},
      {{1, "mathfrak1", "ドイツ文字(&F) (AMS)"}},
      {{1, "mathbb1", "白抜き太字(&B) (AMS)"}},
      {{1, "mathscr1", "花文字(&H) (\\mathscr)"}},
      {{1, "boldmath1", "ボールドマス(&M)　(bm)"}},
      {{1, "Omathbf1", "ボールド(&O) (\\mathbf)"}},
      {{1, "mathbbZ1", " &Z : \\mathbb{Z}"}},
      {{1, "mathbbQ1", " &Q : \\mathbb{Q}"}},
      {{1, "mathbbR1", " &R : \\mathbb{R}"}},
      {{1, "mathbbC1", " &C : \\mathbb{C}"}},
  };
  return items;
}

const QList<InsertionItem> &GreekMenuItems() {
  static const QList<InsertionItem> items;
  return items;
}

CommandList MathCommands(Authoring &) { return {}; }
