/*
 * Moves the Editor section of the settings onto the document's editor, its highlighter, the
 * Asymptote log's font size, the status bar, two checkable menu items and the rebindable
 * shortcuts, and reads the same values back. Menu items are looked up by object name under the
 * window on each call, so a missing window or item is simply passed over. ApplyEditorSettings sets
 * shortcuts by their index in ShortcutKeys and then settles keys bound more than once.
 * CollectEditorSettings starts from a copy of the base section, so fields that no widget holds
 * keep their stored values.
 */
#include "EditorSetup.h"

#include "app/MenuTable.h"

#include "editor/TeXHighlighter.h"
#include "editor/TextEditor.h"

#include <QAction>
#include <QKeySequence>
#include <QWidget>

#include <algorithm>
#include <numeric>

namespace {
// A null window yields null, so every caller then skips the item.
QAction *menuAction(QWidget *window, const char *name) {
  return window ? window->findChild<QAction *>(QString::fromLatin1(name)) : nullptr;
}

void setCheck(QWidget *window, const char *name, bool on) {
  if (QAction *a = menuAction(window, name))
    a->setChecked(on);
}

// When the item cannot be found, the fallback keeps the stored value.
bool isChecked(QWidget *window, const char *name, bool fallback) {
  QAction *a = menuAction(window, name);
  return a ? a->isChecked() : fallback;
}

// Where a rebindable item stands in the order the key lookup visits the menus: the editor's
// context menu is asked before the menu bar, whose items are visited in menu order.
int lookupOrder(const char *menuItem) {
  // Returns the index of the first row in MainMenuRows with that name, skipping nameless rows, or
  // -1 when no row matches.
  const QList<MenuRow> &rows = MainMenuRows();
  for (int i = 0; i < rows.size(); ++i)
    if (rows[i].name && qstrcmp(rows[i].name, menuItem) == 0)
      return i;
  return -1;
}

// Two actions of one window with the same key would make Qt fire neither.  A key bound twice
// runs the first item the lookup visits; the others keep the key in their menu text but
// listen only while the menu bar has the focus, which it never takes.
void resolveDuplicateKeys(QWidget *window) {
  QList<QAction *> actions;
  QList<int> order;
  for (const ShortcutKey &k : ShortcutKeys())
    if (QAction *a = menuAction(window, k.menuItem)) {
      actions << a;
      order << lookupOrder(k.menuItem);
    }
  // byLookup holds indices into actions, sorted by lookup order. The stable sort keeps
  // ShortcutKeys order among equal positions, and items not found in the rows (-1) sort first.
  QList<int> byLookup(actions.size());
  std::iota(byLookup.begin(), byLookup.end(), 0);
  std::stable_sort(byLookup.begin(), byLookup.end(), [&order](int a, int b) { return order[a] < order[b]; });
  QStringList texts;
  for (int i : byLookup)
    texts << ShortcutToSettingsText(actions[i]->shortcut());
  // The flags come back in the order of texts, so fires[n] and texts[n] both belong to
  // actions[byLookup[n]]. An item with no key keeps the window context, since it clashes with
  // nothing.
  const QList<bool> fires = ShortcutsThatFire(texts);
  for (int n = 0; n < byLookup.size(); ++n)
    actions[byLookup[n]]->setShortcutContext(fires[n] || texts[n].isEmpty() ? Qt::WindowShortcut : Qt::WidgetShortcut);
}

} // namespace

void ApplyEditorSettings(const TAppSettings::EditorSection &e, const EditorTargets &t) {
  TextEditor *ed = t.editor;
  // Every change up to the end of the function, shortcuts included, happens between beginUpdate
  // and endUpdate.
  ed->beginUpdate();
  // Only CaretStyle 1 selects the vertical bar caret; every other value selects the other caret.
  ed->setVerticalBarCaret(e.CaretStyle == 1);
  ed->setColors(ColorFromTColor(e.BackColor), ColorFromTColor(e.FontColor));
  ed->setEditorFont(EditorFont(e));
  if (t.asyLog) {
    QFont f = t.asyLog->font();
    // The log keeps its own font family and takes only the size; a FontSize of zero or less gives
    // 12 points.
    f.setPointSize(e.FontSize > 0 ? e.FontSize : 12);
    t.asyLog->setEditorFont(f);
  }
  ed->setSelectionColors(ColorFromTColor(e.SelectForColor), ColorFromTColor(e.SelectBackColor));

  TeXHighlighter *hl = ed->highlighter();
  // The style strings become bold, italic and underline flags. Comments and control sequences take
  // a colour and a style; math, braces and brackets take a colour only.
  const FontStyleSet comment = StrtoStyles(e.CommentStyle);
  const FontStyleSet command = StrtoStyles(e.TeXCommand1Style);
  hl->setAttribute(TeXTokenKind::Comment, ColorFromTColor(e.CommentColor), comment.bold, comment.italic, comment.underline);
  hl->setAttribute(TeXTokenKind::ControlSequence, ColorFromTColor(e.TeXCommand1Color), command.bold, command.italic,
                   command.underline);
  hl->setAttribute(TeXTokenKind::MathMode, ColorFromTColor(e.MathModeColor));
  hl->setAttribute(TeXTokenKind::Brace, ColorFromTColor(e.BraceColor));
  hl->setAttribute(TeXTokenKind::Bracket, ColorFromTColor(e.BracketColor));
  hl->setBlankBackground(ColorFromTColor(e.SpaceColor));

  // The menu check and the status bar's visibility are set from the same value, which keeps
  // toggleStatusBar, reading the bar's visibility, in step with the check.
  setCheck(t.window, "DisplayStatusBar", e.DisplayStatusBar);
  if (t.statusBar)
    t.statusBar->setVisible(e.DisplayStatusBar);
  setCheck(t.window, "HilightMenu", e.Hilight);
  ed->setHighlighting(e.Hilight);
  ed->setSpecialCharactersVisible(e.SpecialCharacters);
  ed->setWordWrapOn(e.WordWrap);
  ed->setRightEdge(e.WrapByte);
  ed->setLineNumbersVisible(e.LineNumber);
  ed->setExtraLineSpacing(e.LineMargin);
  ed->setTabWidthChars(e.TabSpaceCount);
  ed->setUndoLimit(e.UndoMax);

  const QList<ShortcutKey> &keys = ShortcutKeys();
  // Pairs keys with stored texts by index and stops at the shorter list. Example: with 40 keys and
  // 35 texts, the last 5 items keep their present shortcuts.
  for (int i = 0; i < keys.size() && i < e.Shortcuts.size(); ++i)
    if (QAction *a = menuAction(t.window, keys[i].menuItem))
      a->setShortcut(ShortcutFromSettingsText(e.Shortcuts[i]));
  // Runs after every key is set, because which of two items with the same key fires depends on all
  // of them.
  resolveDuplicateKeys(t.window);
  ed->endUpdate();
}

TAppSettings::EditorSection CollectEditorSettings(const TAppSettings::EditorSection &base, const EditorTargets &t) {
  TAppSettings::EditorSection e = base;
  const TextEditor *ed = t.editor;
  // The reverse of the apply mapping: a vertical bar caret is stored as 1, any other caret as 0.
  e.CaretStyle = ed->verticalBarCaret() ? 1 : 0;
  e.LineNumber = ed->lineNumbersVisible();
  e.SpecialCharacters = ed->specialCharactersVisible();
  e.WordWrap = ed->wordWrapOn();
  e.WrapByte = ed->rightEdge();
  e.LineMargin = ed->extraLineSpacing();
  e.UndoMax = ed->undoLimit();
  e.DisplayStatusBar = isChecked(t.window, "DisplayStatusBar", e.DisplayStatusBar);
  e.Hilight = isChecked(t.window, "HilightMenu", e.Hilight);

  const QList<ShortcutKey> &keys = ShortcutKeys();
  // Resized to the key list so every key has a slot. A key whose item is missing keeps the text
  // base had at that index, or an empty text for a new slot.
  e.Shortcuts.resize(keys.size());
  for (int i = 0; i < keys.size(); ++i)
    if (QAction *a = menuAction(t.window, keys[i].menuItem))
      e.Shortcuts[i] = ShortcutToSettingsText(a->shortcut());
  return e;
}
