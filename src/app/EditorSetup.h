#pragma once
// Applying the Editor section of the settings to the editor, the menus and the window, and
// reading the current state back for saving.

#include "config/AppSettings.h"
#include "config/StoredKeysAndColors.h"

class QMenuBar;
class QWidget;
class TextEditor;

struct EditorTargets {
  TextEditor *editor = nullptr;      // the document's editor
  TextEditor *asyLog = nullptr;      // the Asymptote log pane follows the font size
  QWidget *window = nullptr;         // holds the menu items, found by object name
  QWidget *statusBar = nullptr;
};

void ApplyEditorSettings(const TAppSettings::EditorSection &e, const EditorTargets &t);
// The values as the widgets hold them now, over `base` (keys without a widget keep theirs).
TAppSettings::EditorSection CollectEditorSettings(const TAppSettings::EditorSection &base, const EditorTargets &t);
