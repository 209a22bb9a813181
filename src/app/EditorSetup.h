#pragma once
// Applying the Editor section of the settings to the editor, the menus and the window, and
// reading the current state back for saving.

#include "config/AppSettings.h"
#include <QColor>
#include <QKeySequence>

class QMenuBar;
class QWidget;
class TextEditor;

// A shortcut of the settings file as the key it names (either modifier order; a text that
// names no single key gives none), and a key as the settings file writes it ("Shift+Ctrl+A").
QKeySequence ShortcutFromSettingsText(const QString &text);
QString ShortcutToSettingsText(const QKeySequence &shortcut);

// A stored colour as a QColor; system colours come from the application palette.
QColor ColorFromTColor(int value);
int TColorFromColor(const QColor &color);

struct EditorTargets {
  TextEditor *editor = nullptr;      // the document's editor
  TextEditor *asyLog = nullptr;      // the Asymptote log pane follows the font size
  QWidget *window = nullptr;         // holds the menu items, found by object name
  QWidget *statusBar = nullptr;
};

void ApplyEditorSettings(const TAppSettings::EditorSection &e, const EditorTargets &t);
// The values as the widgets hold them now, over `base` (keys without a widget keep theirs).
TAppSettings::EditorSection CollectEditorSettings(const TAppSettings::EditorSection &base, const EditorTargets &t);
