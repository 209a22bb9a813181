/*
 * Converts between the settings file's shortcut texts and colour integers and Qt's QKeySequence,
 * QColor and QFont. Shortcut texts pass through the modifier reordering and key renaming of
 * PortableShortcutText and SettingsShortcutText. Colours pass through DecodeTColor, and system
 * colours are read from the application palette at each call.
 */
#include "config/StoredKeysAndColors.h"

#include "config/AppSettings.h"

#include <QApplication>
#include <QPalette>

namespace {
// System colour indexes as stored by older versions, mapped to this platform's palette.
QColor systemColor(int index) {
  // The palette is read on every call, so a palette change after start-up affects colours decoded
  // later.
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
  // Any index not listed, including one out of range, gets the window colour.
  default: return pal.color(QPalette::Window);
  }
}
} // namespace

QKeySequence ShortcutFromSettingsText(const QString &text) {
  if (text.trimmed().isEmpty())
    return {};
  // Only a sequence of exactly one key that Qt recognises is kept. A chord such as "Ctrl+K,
  // Ctrl+C" or an unreadable key name yields an empty sequence.
  const QKeySequence seq = QKeySequence::fromString(PortableShortcutText(text), QKeySequence::PortableText);
  if (seq.count() != 1 || seq[0].key() == Qt::Key_unknown)
    return {};
  return seq;
}

QString ShortcutToSettingsText(const QKeySequence &shortcut) {
  // Qt's portable text orders modifiers Meta, Ctrl, Alt, Shift and names the main key Return. The
  // conversion stores Ctrl+Shift+Return as "Shift+Ctrl+Enter".
  return SettingsShortcutText(shortcut.toString(QKeySequence::PortableText));
}

QColor ColorFromTColor(int value) {
  const ColorRef c = DecodeTColor(value);
  return c.system ? systemColor(c.systemIndex) : QColor(c.red, c.green, c.blue);
}

int TColorFromColor(const QColor &color) {
  // Red goes in the low byte and blue in bits 16–23, so (0x12, 0x34, 0x56) gives 0x563412. Alpha
  // is dropped and the result is never negative, so it never decodes as a system colour.
  return color.red() | (color.green() << 8) | (color.blue() << 16);
}

QFont EditorFont(const TAppSettings::EditorSection &e) {
  QFont font(e.FontName);
  font.setStyleHint(QFont::Monospace);
  // A size of zero or below falls back to 12 points.
  font.setPointSize(e.FontSize > 0 ? e.FontSize : 12);
  // A FontStyle that is not one of the eight exact style words gives a regular font.
  const FontStyleSet style = StrtoStyles(e.FontStyle);
  font.setBold(style.bold);
  font.setItalic(style.italic);
  font.setUnderline(style.underline);
  return font;
}
