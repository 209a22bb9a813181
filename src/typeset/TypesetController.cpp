#include "typeset/TypesetController.h"
#include "typeset/TypesetRun.h"

#include "config/AppSettings.h"
#include "document/Document.h"
#include "editor/TextEditor.h"
#include "typeset/AuxFiles.h"
#include "typeset/CompileCommand.h"
#include "typeset/CompileOutputWindow.h"
#include "typeset/LogAnalysis.h"
#include "typeset/LogPane.h"
#include "typeset/LogWindow.h"
#include "workbench/Prompts.h"
#include "workbench/StatusPanels.h"
#include "workbench/Workbench.h"

#include <QApplication>
#include <QFileInfo>


namespace {
QString displayCommand(const ProcessRun &run) {
  QStringList parts{run.program};
  for (const QString &a : run.arguments)
    parts << (a.contains(QLatin1Char(' ')) ? QLatin1Char('"') + a + QLatin1Char('"') : a);
  return parts.join(QLatin1Char(' '));
}

bool SameFile(const QString &a, const QString &b) { return QFileInfo(a) == QFileInfo(b); }
} // namespace

TypesetController::TypesetController(Workbench &bench, SaveDocument saveDocument, QObject *parent)
    : QObject(parent), m_bench(bench), m_saveDocument(std::move(saveDocument)) {}

TypesetController::~TypesetController() {
  // A run still waiting returns into a frame whose controller is gone: it must only look at
  // its own record.
  if (m_run)
    m_run->abandoned = true;
  m_runner.Kill();
  if (m_log)
    delete m_log;
  if (m_output)
    delete m_output;
}

CommandList TypesetController::commands() {
  return {
      {"TypeSetMenu", [this] { typeset(); }},
      {"DVIBuild", [this] { buildDvi(); }},
      {"AymBuild", [this] { buildAsymptote(); }},
      {"StopTypesetting", [this] { stop(); }},
      {"FindErrorMenu", [this] { findError(); }},
      {"DisplayLogButton", [this] { toggleLogWindow(); }},
  };
}

LogWindow *TypesetController::logWindow() const { return m_log; }

int TypesetController::mainHeightBeforeLog() const { return m_log ? m_log->mainHeightBeforeLog() : -1; }

bool TypesetController::refuseWhileRunning() {
  // An abandoned run may still be waiting for its programs to end.
  if (!m_run && !m_runner.IsBusy())
    return false;
  // One engine per job: a second run would write the same files at the same time.
  m_bench.statusPanels().setActivity(QStringLiteral("タイプセット中です。終わるまでお待ちください。"));
  return true;
}

bool TypesetController::saveTeXDocument() {
  if (!m_saveDocument(QStringLiteral("tex")))
    return false;
  // An extension other than exactly ".tex" ends here.
  const QString name = m_bench.document().name();
  const int dot = name.lastIndexOf(QLatin1Char('.'));
  return dot > name.lastIndexOf(QLatin1Char('/')) && name.mid(dot) == QLatin1String(".tex");
}

void TypesetController::typeset() { runCommand(true); }

void TypesetController::buildDvi() { runCommand(false); }

void TypesetController::runCommand(bool toPdf) {
  if (refuseWhileRunning() || m_bench.documentEditor()->length() == 0)
    return;
  if (!toPdf && IsPdfEngine(m_bench.settings().TeX.Compiler))
    return;
  if (!saveTeXDocument())
    return;
  const Document &doc = m_bench.document();
  const auto run = std::make_shared<Run>();
  run->settings = m_bench.settings();
  run->job = ResolveCompileJob(doc.name(), doc.encoding(), doc.projectName());
  run->documentName = doc.name();
  run->paper = PaperFromDocumentClass(m_bench.documentEditor()->documentText());
  m_run = run;
  setRunning(true);

  const bool done = runSteps(run, toPdf);
  if (run->abandoned)
    return;  // abandon() has said the run ended; the controller may be gone
  m_run.reset();
  if (run->stopped)
    m_bench.statusPanels().setActivity(QStringLiteral("タイプセットを中止しました。"));
  setRunning(false);
  if (!done)
    return;
  const QString source = run->job.source;
  if (toPdf)
    Q_EMIT showPdfRequested(ReplaceExtension(source, QStringLiteral(".pdf")));
  else
    Q_EMIT showDviRequested(ReplaceExtension(source, QStringLiteral(".dvi")));
}

bool TypesetController::runSteps(const std::shared_ptr<Run> &run, bool toPdf) {
  if (!runAndWait(run, BuildTeXRun(run->settings, run->job)))
    return false;
  // A TeX error ends the engine with a non-zero code; the log tells what it was.
  analyseLog(run->job.source, run->documentName);
  // The explanation box has a loop of its own, in which the window may have closed.
  if (run->abandoned || run->stopped || m_errorFound)
    return false;
  if (toPdf && !IsPdfEngine(run->settings.TeX.Compiler))
    return runAndWait(run, BuildDvipdfmxRun(run->settings, run->job.source, run->paper));
  return true;
}

bool TypesetController::runAndWait(const std::shared_ptr<Run> &run, const ProcessRun &step,
                                   const ProcessRunner::OutputCallback &sink) {
  if (run->stopped)
    return false;
  // A caller with a place of its own for the output keeps it out of the output window.
  const bool showOutput = !sink && run->settings.TeX.DisplayCompiling;
  if (showOutput) {
    if (!m_output)
      m_output = new CompileOutputWindow(m_bench.mainWindow());
    m_output->startRun(displayCommand(step));
  }
  const QString programName = QFileInfo(step.program).fileName();
  m_bench.statusPanels().setActivity(QStringLiteral("%1 を実行中…").arg(programName));
  QApplication::setOverrideCursor(Qt::BusyCursor);
  // Only what the frame holds is used during and after the wait: the controller may be
  // destroyed while it lasts.
  const QPointer<CompileOutputWindow> output = showOutput ? m_output : nullptr;
  const RunResult result = m_runner.RunAndWait(step.program, step.arguments, step.workingDirectory,
                                               [output, sink](const QString &line) {
                                                 if (sink)
                                                   sink(line);
                                                 else if (output)
                                                   output->appendOutput(line);
                                               });
  QApplication::restoreOverrideCursor();
  if (run->abandoned)
    return false;
  m_bench.statusPanels().setActivity(QString());
  if (result.busy) {
    refuseWhileRunning();
    return false;
  }
  if (!result.started) {
    m_bench.prompts().showError(result.errorText.isEmpty() ? CannotStartMessage(step.program) : result.errorText);
    return false;
  }
  // Killed by stop(), or by the application leaving its event loops: both end quietly.
  if (result.killed)
    return false;
  if (result.crashed) {
    // What the program left (an old log, an old PDF) is not the result of this run.
    m_bench.prompts().showError(QStringLiteral("%1 が異常終了しました。").arg(programName));
    return false;
  }
  run->exitCode = result.exitCode;
  return true;
}

void TypesetController::setRunning(bool running) {
  m_bench.setCommandEnabled("StopTypesetting", running);
  Q_EMIT runningChanged(running);
}

void TypesetController::stop() {
  if (!m_run)
    return;
  m_run->stopped = true;
  m_runner.Kill();
}

void TypesetController::abandon() {
  if (!m_run)
    return;
  const std::shared_ptr<Run> run = std::move(m_run);
  run->abandoned = true;
  m_runner.KillAndWait(5000);
  setRunning(false);
}

LogWindow *TypesetController::openLogWindow(const QString &logPath) {
  if (m_log)
    m_log->close();
  auto *log = new LogWindow(m_bench.mainWindow(), m_bench.settings().Editor.FontSize);
  connect(log, &LogWindow::closed, this, [this, log] {
    if (m_log == log)
      m_log = nullptr;
  });
  if (!log->loadLog(logPath)) {
    delete log;
    m_bench.prompts().showError(QStringLiteral("%1 を読み込めません。").arg(logPath));
    return nullptr;
  }
  m_log = log;
  return log;
}

void TypesetController::findError() {
  if (m_logPane && m_logPane->isOpen()) {
    goToAsymptoteError();
    return;
  }
  const Document &doc = m_bench.document();
  analyseLog(doc.compiledSource(), doc.name());
}

void TypesetController::analyseLog(const QString &source, const QString &documentName) {
  m_errorFound = false;
  switch (CheckLogFile(source)) {
  case LogPresence::MissingAfterLatexmk:
    return;
  case LogPresence::Missing:
    m_bench.prompts().showConfirmation(MissingLogMessage(LogFilePath(source)));
    return;
  case LogPresence::Present:
    break;
  }
  LogWindow *log = openLogWindow(LogFilePath(source));
  if (!log)
    return;
  TextEditor *logEdit = log->logEditor();
  const QString folder = QFileInfo(source).absolutePath();
  const TeXLogError error =
      FindTeXError(logEdit->documentText(), folder, [](const QString &path) { return QFileInfo::exists(path); });
  log->setWindowTitle(QStringLiteral("エラーメッセージ"));
  if (!error.found) {
    m_log = nullptr;
    delete log;  // a clean log is never shown
    return;
  }
  log->show();
  logEdit->setTopLine(error.errorLogLine);
  if (!error.hasSourceLine)
    return;
  m_errorFound = true;
  const QString explanation = ExplainTeXError(error.errorLine);
  // The document shown here, unless it was closed or renamed while the engine ran.
  const bool inDocument = error.filePath.isEmpty() ||
                          (documentName == m_bench.document().name() && SameFile(error.filePath, documentName));
  if (!inDocument) {
    // Its line numbers are not the document's: the caret stays.
    if (m_showErrorInFile)
      m_showErrorInFile(error.filePath, error.sourceLine);
    m_bench.prompts().showPlain(ErrorPlaceText(error.filePath, folder, error.sourceLine) + QLatin1Char('\n') +
                                (explanation.isEmpty() ? error.errorLine : explanation));
    return;
  }
  TextEditor *ed = m_bench.documentEditor();
  ed->setTopLine(std::max(1, error.sourceLine - 3));
  ed->setCaret(error.sourceLine, 1);
  m_bench.mainWindow()->activateWindow();
  ed->setFocus();
  if (!explanation.isEmpty())
    m_bench.prompts().showPlain(explanation);
}

void TypesetController::toggleLogWindow() {
  // The TeX log takes the error search back from asy's output.
  if (m_logPane)
    m_logPane->close();
  const QString logPath = LogFilePath(m_bench.document().compiledSource());
  if (!QFileInfo::exists(logPath)) {
    m_bench.prompts().showConfirmation(MissingLogMessage(logPath));
    return;
  }
  if (m_log) {
    m_log->close();
    return;
  }
  if (LogWindow *log = openLogWindow(logPath))
    log->show();
}

void TypesetController::closeLogWindow() {
  if (m_logPane)
    m_logPane->close();
  if (m_log)
    m_log->close();
}

void TypesetController::followMainWindow() {
  if (m_log && m_log->isVisible())
    m_log->followMainWindow();
}

void TypesetController::deleteAuxFiles() {
  const Document &doc = m_bench.document();
  const AuxDeletion result = ::DeleteAuxFiles(doc.name(), doc.projectName(), m_bench.settings().TeX.AutoDeleteAux);
  if (!result.failures.isEmpty())
    m_bench.prompts().showError(
        QStringLiteral("補助ファイルを削除できませんでした。\n%1").arg(result.failures.join(QLatin1Char('\n'))));
}
