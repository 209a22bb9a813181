#pragma once
// The topics of the help pages and where each one is, relative to the program's data folder.

#include <QList>
#include <QString>

enum class HelpTopic {
  Program,             // Quorlixヘルプ
  LaTeXIntroduction,   // LaTeX入門
  AsymptoteIntroduction,
  TeXSettingsDialog,   // the Help buttons of the settings and definition dialogs
  EditorSettingsDialog,
  UserMenuDialog,
  ToolDialog,
};

// Every topic, in the order above.
QList<HelpTopic> AllHelpTopics();

// "help/quorlix.html"; a path for DataFilePath().
QString HelpPageFile(HelpTopic topic);
