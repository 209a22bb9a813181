/*
 * Builds the tools menu from the tool table in the settings file, runs the chosen tool on the
 * document, and edits the table in a dialog whose result is written back. The table is read
 * lazily: the menu's aboutToShow, runTool and defineTools all go through ensureLoaded, so the file
 * is read on first need. A tool runs either detached, with the log pane closed, or through
 * m_runner, which waits while each output line goes to the log pane. m_items holds the menu items
 * so that rebuildMenu can replace them whenever the table changes.
 */
#include "extensions/ToolController.h"

#include "config/AppSettings.h"
#include "config/IniFile.h"
#include "document/Document.h"
#include "extensions/ToolDialog.h"
#include "extensions/UserMenuEntries.h"
#include "platform/InputMethod.h"
#include "typeset/CompileCommand.h"
#include "typeset/LogPane.h"
#include "workbench/Prompts.h"
#include "workbench/Workbench.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QProcess>

namespace {
constexpr int kItemsPerColumn = 10;
} // namespace

ToolController::ToolController(Workbench &bench, InputMethod &im, LogPane *logPane, QMenu *menu, QObject *parent)
    : QObject(parent), m_bench(bench), m_im(im), m_logPane(logPane), m_menu(menu) {
  if (menu)
    connect(menu, &QMenu::aboutToShow, this, &ToolController::ensureLoaded);
}

CommandList ToolController::commands() {
  return {{"ToolDef", [this] { defineTools(); }}};
}

void ToolController::load() {
  IniFile ini;
  ini.load(m_bench.settings().SettingsFile);
  m_table = ReadTools(ini);
  m_loaded = true;
  // The menu is rebuilt right away, so it always matches the table just read.
  rebuildMenu();
}

void ToolController::ensureLoaded() {
  if (!m_loaded)
    load();
}

void ToolController::save() {
  QString error;
  if (!IniFile::update(m_bench.settings().SettingsFile, [this](IniFile &ini) { WriteTools(ini, m_table); }, &error))
    m_bench.prompts().showWarning(error);
}

QList<QAction *> ToolController::items() const { return m_items.items(); }

void ToolController::rebuildMenu() {
  // Cleared before the null-menu check, so items() never returns items left over from an earlier
  // table.
  m_items.clear();
  if (!m_menu)
    return;
  for (int i = 0; i < kToolCount; ++i) {
    if (!m_table[i].defined)
      continue;
    // Object names use the table index, so undefined slots leave gaps: with only entries 0 and 2
    // defined, the items are ToolMenuItem0 and ToolMenuItem2.
    QAction *item =
        m_items.add(*m_menu, m_table[i].caption, QStringLiteral("ToolMenuItem%1").arg(i), i, kItemsPerColumn);
    // Only the index is captured, so the entry is looked up in the table as it stands when the
    // item is triggered.
    connect(item, &QAction::triggered, this, [this, i] { runTool(i); });
  }
}

void ToolController::runTool(int index) {
  ensureLoaded();
  if (index < 0 || index >= kToolCount || !m_table[index].defined)
    return;
  const Document &document = m_bench.document();
  const QString path = document.name();
  // An untitled document counts as having no file, even if a file of that name exists.
  const ToolRun run = BuildToolRun(
      m_table[index], {path, document.projectName(), !document.isUntitled() && QFileInfo(path).isFile()});
  if (run.program.isEmpty()) {
    // The message names the program as the table holds it, since the resolved program is empty.
    m_bench.prompts().showError(CannotStartMessage(m_table[index].program));
    return;
  }

  if (!run.captureOutput) {
    if (m_logPane)
      m_logPane->close();
    QProcess process;
    process.setProgram(run.program);
    process.setArguments(run.arguments);
    // Without a saved document the tool starts where the editor was started.
    process.setWorkingDirectory(run.workingFolder);
    process.setStandardInputFile(QProcess::nullDevice());
    // startDetached uses the program, arguments and folder set above, and the tool keeps running
    // after this local QProcess goes out of scope.
    if (!process.startDetached())
      m_bench.prompts().showError(CannotStartMessage(run.program));
    return;
  }

  // Only one captured run at a time; a request made during one is dropped without a message.
  if (m_runner.IsBusy())
    return;
  if (m_logPane) {
    m_logPane->open();
    m_logPane->clear();
  }
  const QPointer<ToolController> self = this;
  const QPointer<LogPane> pane = m_logPane;
  const RunResult result = m_runner.RunAndWait(run.program, run.arguments, run.workingFolder, [pane](const QString &line) {
    if (pane)
      pane->appendLine(line);
  });
  // The window may have closed while the tool ran.
  if (!self || result.busy)
    return;
  // Only a failure to start is reported; the tool's exit status is not.
  if (!result.started)
    m_bench.prompts().showError(result.errorText);
}

void ToolController::defineTools() {
  ensureLoaded();
  bool accepted = false;
  {
    // The pause and the dialog end with this block, so both are gone before the menu is rebuilt
    // and the file written.
    InputMethodPause pause(m_im, m_bench.settings().Editor.IMEAutoCtrl);
    ToolDialog dialog(m_bench.mainWindow(), m_table, m_help);
    if (QWidget *window = m_bench.mainWindow())
      dialog.move(window->frameGeometry().topLeft() + QPoint(40, 40));
    accepted = m_bench.prompts().runDialog(dialog) == QDialog::Accepted;
    if (accepted)
      m_table = dialog.table();
  }
  if (accepted)
    rebuildMenu();
  // Written after Cancel too: the unchanged table, as the file had it.
  save();
}
