#pragma once
// Shortcuts and colours between the settings file's texts and numbers and Qt's types.

#include <QColor>
#include <QKeySequence>
#include <QString>

// A shortcut of the settings file as the key it names (either modifier order; a text that
// names no single key gives none), and a key as the settings file writes it ("Shift+Ctrl+A").
QKeySequence ShortcutFromSettingsText(const QString &text);
QString ShortcutToSettingsText(const QKeySequence &shortcut);

// A stored colour as a QColor; system colours come from the application palette.
QColor ColorFromTColor(int value);
int TColorFromColor(const QColor &color);
