#include "typeset/HelpController.h"

#include "config/AppSettings.h"
#include "config/IniFile.h"
#include "platform/DataFiles.h"
#include "platform/MemoryStatus.h"
#include "typeset/AboutBox.h"
#include "typeset/HelpWindow.h"
#include "workbench/Prompts.h"
#include "workbench/Workbench.h"

HelpController::HelpController(Workbench &bench, QObject *parent, const QString &programFolder)
    : QObject(parent), m_bench(bench), m_programFolder(programFolder) {}

CommandList HelpController::commands() {
  return {
      {"UseHelp1", [this] { showTopic(HelpTopic::Program); }},
      {"LaTeXHelp", [this] { showTopic(HelpTopic::LaTeXIntroduction); }},
      {"AsymptoteHelp", [this] { showTopic(HelpTopic::AsymptoteIntroduction); }},
      {"HelpAbout1", [this] { showAbout(); }},
  };
}

// A missing page file is reported before the window is touched.
void HelpController::showTopic(HelpTopic topic) {
  const QString page = DataFilePath(HelpPageFile(topic), m_programFolder);
  if (page.isEmpty()) {
    m_bench.prompts().showError(QStringLiteral("ヘルプファイル %1 が見つかりません。").arg(HelpPageFile(topic)));
    return;
  }
  // The window is created on first use. QPointer becomes null if the window is destroyed, so a
  // later request builds a new one.
  if (!m_window) {
    m_window = new HelpWindow(m_bench.mainWindow());
    m_window->setWindowIcon(ProgramIcon());
    // The contents button always leads to the Program topic's page.
    m_window->setContentsPage(DataFilePath(HelpPageFile(HelpTopic::Program), m_programFolder));
  }
  m_window->showPage(page);
  // showNormal restores a minimised window before it is raised and activated.
  m_window->showNormal();
  m_window->raise();
  m_window->activateWindow();
}

void HelpController::showAbout() {
  // The addresses are the distributor's to give: none is built in.
  IniFile ini;
  ini.load(m_bench.settings().SettingsFile);
  const AboutFacts facts{QStringLiteral(QUORLIX_VERSION), ReadMemoryStatus(),
                         ini.readString(QStringLiteral("About"), QStringLiteral("Url")).trimmed(),
                         ini.readString(QStringLiteral("About"), QStringLiteral("Mail")).trimmed()};
  AboutBox box(facts, m_bench.mainWindow());
  m_bench.prompts().runDialog(box);
}
