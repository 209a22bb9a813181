#pragma once
// Shortcuts and colours between the settings file's texts and numbers and Qt's types.

#include "config/AppSettings.h"

#include <QColor>
#include <QFont>
#include <QKeySequence>
#include <QString>

// A shortcut of the settings file as the key it names (either modifier order; a text that
// names no single key gives none), and a key as the settings file writes it ("Shift+Ctrl+A").
QKeySequence ShortcutFromSettingsText(const QString &text);
QString ShortcutToSettingsText(const QKeySequence &shortcut);

// A stored colour as a QColor; system colours come from the application palette.
QColor ColorFromTColor(int value);
int TColorFromColor(const QColor &color);

// The editor font the Editor section names: family, size (12 points when unset) and style.
QFont EditorFont(const TAppSettings::EditorSection &e);
