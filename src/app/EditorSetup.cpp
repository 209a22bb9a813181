#include "EditorSetup.h"

#include "editor/TeXHighlighter.h"
#include "editor/TextEditor.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QPalette>
#include <QWidget>

namespace {
// System colour indexes as stored by older versions, mapped to this platform's palette.
QColor systemColor(int index) {
  const QPalette pal = QApplication::palette();
  switch (index) {
  case 5: return pal.color(QPalette::Base);             // window background
  case 8: return pal.color(QPalette::Text);             // window text
  case 13: return pal.color(QPalette::Highlight);
  case 14: return pal.color(QPalette::HighlightedText);
  case 15: return pal.color(QPalette::Button);          // button face
  case 17: return pal.color(QPalette::Disabled, QPalette::Text); // grey text
  case 18: return pal.color(QPalette::ButtonText);
  case 23: return pal.color(QPalette::ToolTipText);
  case 24: return pal.color(QPalette::ToolTipBase);
  default: return pal.color(QPalette::Window);
  }
}

QAction *menuAction(QWidget *window, const char *name) {
  return window ? window->findChild<QAction *>(QString::fromLatin1(name)) : nullptr;
}

void setCheck(QWidget *window, const char *name, bool on) {
  if (QAction *a = menuAction(window, name))
    a->setChecked(on);
}

bool isChecked(QWidget *window, const char *name, bool fallback) {
  QAction *a = menuAction(window, name);
  return a ? a->isChecked() : fallback;
}

QFont fontFrom(const TAppSettings::EditorSection &e) {
  QFont font(e.FontName);
  font.setStyleHint(QFont::Monospace);
  font.setPointSize(e.FontSize > 0 ? e.FontSize : 12);
  const FontStyleSet style = StrtoStyles(e.FontStyle);
  font.setBold(style.bold);
  font.setItalic(style.italic);
  font.setUnderline(style.underline);
  return font;
}
} // namespace

QKeySequence ShortcutFromSettingsText(const QString &text) {
  if (text.trimmed().isEmpty())
    return {};
  const QKeySequence seq = QKeySequence::fromString(PortableShortcutText(text), QKeySequence::PortableText);
  if (seq.count() != 1 || seq[0].key() == Qt::Key_unknown)
    return {};
  return seq;
}

QString ShortcutToSettingsText(const QKeySequence &shortcut) {
  return SettingsShortcutText(shortcut.toString(QKeySequence::PortableText));
}

QColor ColorFromTColor(int value) {
  const ColorRef c = DecodeTColor(value);
  return c.system ? systemColor(c.systemIndex) : QColor(c.red, c.green, c.blue);
}

int TColorFromColor(const QColor &color) {
  return color.red() | (color.green() << 8) | (color.blue() << 16);
}

void ApplyEditorSettings(const TAppSettings::EditorSection &e, const EditorTargets &t) {
  TextEditor *ed = t.editor;
  ed->beginUpdate();
  ed->setVerticalBarCaret(e.CaretStyle == 1);
  ed->setColors(ColorFromTColor(e.BackColor), ColorFromTColor(e.FontColor));
  ed->setEditorFont(fontFrom(e));
  if (t.asyLog) {
    QFont f = t.asyLog->font();
    f.setPointSize(e.FontSize > 0 ? e.FontSize : 12);
    t.asyLog->setEditorFont(f);
  }
  ed->setSelectionColors(ColorFromTColor(e.SelectForColor), ColorFromTColor(e.SelectBackColor));

  TeXHighlighter *hl = ed->highlighter();
  const FontStyleSet comment = StrtoStyles(e.CommentStyle);
  const FontStyleSet command = StrtoStyles(e.TeXCommand1Style);
  hl->setAttribute(TeXTokenKind::Comment, ColorFromTColor(e.CommentColor), comment.bold, comment.italic, comment.underline);
  hl->setAttribute(TeXTokenKind::ControlSequence, ColorFromTColor(e.TeXCommand1Color), command.bold, command.italic,
                   command.underline);
  hl->setAttribute(TeXTokenKind::MathMode, ColorFromTColor(e.MathModeColor));
  hl->setAttribute(TeXTokenKind::Brace, ColorFromTColor(e.BraceColor));
  hl->setAttribute(TeXTokenKind::Bracket, ColorFromTColor(e.BracketColor));
  hl->setBlankBackground(ColorFromTColor(e.SpaceColor));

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
  for (int i = 0; i < keys.size() && i < e.Shortcuts.size(); ++i)
    if (QAction *a = menuAction(t.window, keys[i].menuItem))
      a->setShortcut(ShortcutFromSettingsText(e.Shortcuts[i]));
  ed->endUpdate();
}

TAppSettings::EditorSection CollectEditorSettings(const TAppSettings::EditorSection &base, const EditorTargets &t) {
  TAppSettings::EditorSection e = base;
  const TextEditor *ed = t.editor;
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
  e.Shortcuts.resize(keys.size());
  for (int i = 0; i < keys.size(); ++i)
    if (QAction *a = menuAction(t.window, keys[i].menuItem))
      e.Shortcuts[i] = ShortcutToSettingsText(a->shortcut());
  return e;
}
