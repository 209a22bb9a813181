// The Asymptote command of the typeset controller: asy runs like a typeset run (one at a
// time, stopped by Esc, the window alive meanwhile) with its output in the log pane.

#include "typeset/TypesetController.h"

#include "document/Document.h"
#include "editor/TextEditor.h"
#include "typeset/AsymptoteCommand.h"
#include "typeset/LogPane.h"
#include "typeset/TypesetRun.h"
#include "workbench/Prompts.h"
#include "workbench/StatusPanels.h"
#include "workbench/Workbench.h"

#include <QDateTime>
#include <QFileInfo>
#include <QPointer>

namespace {
bool IsAsymptoteFile(const QString &name) {
  const int dot = name.lastIndexOf(QLatin1Char('.'));
  return dot > name.lastIndexOf(QLatin1Char('/')) && name.mid(dot) == QLatin1String(".asy");
}

// asy may end with 0 and write nothing (a 3D drawing without a display); an older output
// of the same name is not this run's either.
bool WrittenSince(const QString &path, const QDateTime &start) {
  const QFileInfo file(path);
  // File times may be coarser than the clock.
  return file.exists() && file.lastModified() >= start.addSecs(-2);
}
} // namespace

void TypesetController::buildAsymptote() {
  if (!m_logPane || refuseWhileRunning() || m_bench.documentEditor()->length() == 0)
    return;
  if (!m_saveDocument(QStringLiteral("asy")))
    return;
  const QString file = m_bench.document().name();
  if (!IsAsymptoteFile(file))
    return;
  const TAppSettings &settings = m_bench.settings();
  if (settings.AsymptoteExe.isEmpty()) {
    m_bench.prompts().showError(QStringLiteral(
        "Asymptote (asy) が見つかりません。asymptote パッケージをインストールするか、TeX のフォルダの設定を確かめてください。"));
    return;
  }
  const QString format = AsyOutputFormat(m_bench.documentEditor()->documentText());
  const auto run = std::make_shared<Run>();
  run->settings = settings;
  run->job = {file, -1};
  run->documentName = file;
  m_run = run;
  setRunning(true);

  // A second run keeps the open pane and replaces its lines.
  m_logPane->open();
  m_logPane->clear();
  const QPointer<LogPane> pane = m_logPane;
  const QDateTime start = QDateTime::currentDateTime();
  const bool ran = runAndWait(run, BuildAsymptoteRun(settings.AsymptoteExe, file, format), [pane](const QString &line) {
    if (pane)
      pane->appendLine(line);
  });
  if (run->abandoned)
    return;  // the window is closing; the controller may be gone
  m_run.reset();
  if (run->stopped)
    m_bench.statusPanels().setActivity(QStringLiteral("Asymptote の実行を中止しました。"));
  setRunning(false);
  if (!ran)
    return;

  m_errorFound = goToAsymptoteError();
  if (m_errorFound || run->exitCode != 0) {
    const AsymptoteError error = FindAsymptoteError(m_logPane->text(), file);
    // The pane stays open with asy's own words; a position outside the document is quoted.
    m_bench.prompts().showError(error.found && !error.inDocument
                                    ? QStringLiteral("Asymptote Error!\n") + error.report
                                    : QStringLiteral("Asymptote Error!"));
    return;
  }
  const QString output = AsymptoteOutputPath(file, format);
  if (!WrittenSince(output, start)) {
    m_bench.prompts().showError(
        QStringLiteral("Asymptote は %1 を作りませんでした。下のログで asy のメッセージを確かめてください。").arg(output));
    return;
  }
  m_logPane->close();
  Q_EMIT showOutputRequested(output);
}

bool TypesetController::goToAsymptoteError() {
  const AsymptoteError error = FindAsymptoteError(m_logPane->text(), m_bench.document().name());
  if (!error.found)
    return false;
  if (error.inDocument) {
    m_bench.mainWindow()->activateWindow();
    m_bench.documentEditor()->goToLine(error.line, error.column);
  }
  return true;
}
