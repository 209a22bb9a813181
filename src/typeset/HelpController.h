#pragma once
// The Help menu and the dialogs' Help buttons: the help pages in one help window, reused and
// brought to the front for every request, and the about box.

#include "typeset/HelpTopics.h"
#include "typeset/HelpWindow.h"
#include "workbench/Command.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>

class Workbench;

class HelpController : public QObject {
  Q_OBJECT
public:
  // `programFolder`: where the data folder is looked for (see DataFilePath()).
  explicit HelpController(Workbench &bench, QObject *parent = nullptr,
                          const QString &programFolder = QCoreApplication::applicationDirPath());

  // UseHelp1, LaTeXHelp, AsymptoteHelp, HelpAbout1.
  CommandList commands();

  // Shows the topic's page in the help window, opening the window or raising it; a missing
  // page is reported and leaves the window as it was.
  void showTopic(HelpTopic topic);
  void showAbout();

  // The help window once a topic has been shown (it lives as long as the main window).
  HelpWindow *helpWindow() const { return m_window; }

private:
  Workbench &m_bench;
  QString m_programFolder;
  QPointer<HelpWindow> m_window;
};
