#include "typeset/TypesetController.h"

#include "config/AppSettings.h"
#include "document/Document.h"
#include "editor/TextEditor.h"
#include "typeset/AuxFiles.h"
#include "typeset/CompileCommand.h"
#include "typeset/CompileOutputWindow.h"
#include "typeset/LogAnalysis.h"
#include "typeset/LogWindow.h"
#include "workbench/Prompts.h"
#include "workbench/StatusPanels.h"
#include "workbench/Workbench.h"

#include <QApplication>
#include <QFileInfo>

namespace {
// The busy cursor and the status text for the length of a run.
class RunIndicator {
public:
  RunIndicator(StatusPanels &status, const QString &text) : m_status(status) {
    m_status.setActivity(text);
    QApplication::setOverrideCursor(Qt::BusyCursor);
  }
  ~RunIndicator() {
    QApplication::restoreOverrideCursor();
    m_status.setActivity(QString());
  }

private:
  StatusPanels &m_status;
};

QString displayCommand(const ProcessRun &run) {
  QStringList parts{run.program};
  for (const QString &a : run.arguments)
    parts << (a.contains(QLatin1Char(' ')) ? QLatin1Char('"') + a + QLatin1Char('"') : a);
  return parts.join(QLatin1Char(' '));
}
} // namespace

TypesetController::TypesetController(Workbench &bench, std::function<bool()> saveDocument, QObject *parent)
    : QObject(parent), m_bench(bench), m_saveDocument(std::move(saveDocument)) {}

TypesetController::~TypesetController() {
  if (m_log)
    delete m_log;
  if (m_output)
    delete m_output;
}

CommandList TypesetController::commands() {
  return {
      {"TypeSetMenu", [this] { typeset(); }},
      {"DVIBuild", [this] { buildDvi(); }},
      {"FindErrorMenu", [this] { findError(); }},
      {"DisplayLogButton", [this] { toggleLogWindow(); }},
  };
}

LogWindow *TypesetController::logWindow() const { return m_log; }

bool TypesetController::refuseWhileRunning() {
  if (!m_runner.IsBusy())
    return false;
  // One engine per job: a second run would write the same files at the same time.
  m_bench.statusPanels().setActivity(QStringLiteral("タイプセット中です。終わるまでお待ちください。"));
  return true;
}

bool TypesetController::saveTeXDocument() {
  m_saveDocument();
  // An extension other than exactly ".tex" (a cancelled Save As leaves "新規ファイル") ends here.
  const QString name = m_bench.document().name();
  const int dot = name.lastIndexOf(QLatin1Char('.'));
  return dot > name.lastIndexOf(QLatin1Char('/')) && name.mid(dot) == QLatin1String(".tex");
}

void TypesetController::typeset() {
  if (refuseWhileRunning() || m_bench.documentEditor()->length() == 0)
    return;
  if (!saveTeXDocument())
    return;
  if (!compile() || m_errorFound)
    return;
  const TAppSettings &s = m_bench.settings();
  const QString source = m_bench.document().compiledSource();
  if (!IsPdfEngine(s.TeX.Compiler)) {
    const PaperOption paper = PaperFromDocumentClass(m_bench.documentEditor()->documentText());
    if (!runAndWait(BuildDvipdfmxRun(s, source, paper)))
      return;
  }
  Q_EMIT showPdfRequested(ReplaceExtension(source, QStringLiteral(".pdf")));
}

void TypesetController::buildDvi() {
  if (refuseWhileRunning() || m_bench.documentEditor()->length() == 0 ||
      IsPdfEngine(m_bench.settings().TeX.Compiler))
    return;
  if (!saveTeXDocument())
    return;
  if (compile() && !m_errorFound)
    Q_EMIT showDviRequested(ReplaceExtension(m_bench.document().compiledSource(), QStringLiteral(".dvi")));
}

bool TypesetController::compile() {
  const Document &doc = m_bench.document();
  const CompileJob job = ResolveCompileJob(doc.name(), doc.encoding(), doc.projectName());
  if (!runAndWait(BuildTeXRun(m_bench.settings(), job)))
    return false;
  findError();
  return true;
}

bool TypesetController::runAndWait(const ProcessRun &run) {
  const bool showOutput = m_bench.settings().TeX.DisplayCompiling;
  if (showOutput) {
    if (!m_output)
      m_output = new CompileOutputWindow(m_bench.mainWindow());
    m_output->startRun(displayCommand(run));
  }
  RunResult result;
  {
    RunIndicator indicator(m_bench.statusPanels(),
                           QStringLiteral("%1 を実行中…").arg(QFileInfo(run.program).fileName()));
    result = m_runner.RunAndWait(run.program, run.arguments, run.workingDirectory,
                                 [this, showOutput](const QString &line) {
                                   if (showOutput && m_output)
                                     m_output->appendOutput(line);
                                 });
  }
  if (result.busy) {
    refuseWhileRunning();
    return false;
  }
  if (!result.started) {
    m_bench.prompts().showError(result.errorText.isEmpty() ? CannotStartMessage(run.program) : result.errorText);
    return false;
  }
  return true;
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
  m_errorFound = false;
  const QString source = m_bench.document().compiledSource();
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
  const TeXLogError error = FindTeXError(logEdit->documentText());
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
  TextEditor *ed = m_bench.documentEditor();
  ed->setTopLine(std::max(1, error.sourceLine - 3));
  ed->setCaret(error.sourceLine, 1);
  m_bench.mainWindow()->activateWindow();
  ed->setFocus();
  m_errorFound = true;
  const QString explanation = ExplainTeXError(error.errorLine);
  if (!explanation.isEmpty())
    m_bench.prompts().showPlain(explanation);
}

void TypesetController::toggleLogWindow() {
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
