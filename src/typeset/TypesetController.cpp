#include "typeset/TypesetController.h"

#include "app/MessageBoxes.h"
#include "app/QuorlixForm.h"
#include "app/StatusPanels.h"
#include "document/DocumentController.h"
#include "document/TextEncoding.h"
#include "editor/TextEditor.h"
#include "typeset/AuxFiles.h"
#include "typeset/CompileCommand.h"
#include "typeset/CompileOutputWindow.h"
#include "typeset/LogAnalysis.h"
#include "typeset/LogForm.h"

#include <QApplication>
#include <QFileInfo>

namespace {
// The busy cursor and the status text for the length of a run.
class RunIndicator {
public:
  RunIndicator(StatusPanels *status, const QString &text) : m_status(status) {
    m_status->setActivity(text);
    QApplication::setOverrideCursor(Qt::BusyCursor);
  }
  ~RunIndicator() {
    QApplication::restoreOverrideCursor();
    m_status->setActivity(QString());
  }

private:
  StatusPanels *m_status;
};

QString displayCommand(const ProcessRun &run) {
  QStringList parts{run.program};
  for (const QString &a : run.arguments)
    parts << (a.contains(QLatin1Char(' ')) ? QLatin1Char('"') + a + QLatin1Char('"') : a);
  return parts.join(QLatin1Char(' '));
}
} // namespace

TypesetController::TypesetController(TQuorlixForm &form) : QObject(&form), m_form(form) {}

TLogForm *TypesetController::logWindow() const { return m_log; }

TypesetController::~TypesetController() {
  if (m_log)
    delete m_log;
  if (m_output)
    delete m_output;
}

bool TypesetController::refuseWhileRunning() {
  if (!m_runner.IsBusy())
    return false;
  // One engine per job: a second run would write the same files at the same time.
  m_form.statusPanels()->setActivity(QStringLiteral("タイプセット中です。終わるまでお待ちください。"));
  return true;
}

bool TypesetController::saveTeXDocument() {
  m_form.document()->ActionFileSaveExecute();
  // An extension other than exactly ".tex" (a cancelled Save As leaves "新規ファイル") ends here.
  const QString name = m_form.DocumentName();
  const int dot = name.lastIndexOf(QLatin1Char('.'));
  return dot > name.lastIndexOf(QLatin1Char('/')) && name.mid(dot) == QLatin1String(".tex");
}

QString TypesetController::compiledSource() const {
  return m_form.ProjectName.isEmpty() ? m_form.DocumentName() : m_form.ProjectName;
}

void TypesetController::TypeSetMenuClick() {
  if (refuseWhileRunning() || m_form.editor()->length() == 0)
    return;
  if (!saveTeXDocument())
    return;
  if (!DoCompile() || m_errorFound)
    return;
  const TAppSettings &s = m_form.settings();
  const QString source = compiledSource();
  if (!IsPdfEngine(s.TeX.Compiler)) {
    const PaperOption paper = PaperFromDocumentClass(m_form.editor()->documentText());
    if (!RunAndWait(BuildDvipdfmxRun(s, source, paper)))
      return;
  }
  Q_EMIT showPdfRequested(ReplaceExtension(source, QStringLiteral(".pdf")));
}

void TypesetController::DVIBuildClick() {
  if (refuseWhileRunning() || m_form.editor()->length() == 0 || IsPdfEngine(m_form.settings().TeX.Compiler))
    return;
  if (!saveTeXDocument())
    return;
  if (DoCompile() && !m_errorFound)
    Q_EMIT showDviRequested(ReplaceExtension(compiledSource(), QStringLiteral(".dvi")));
}

bool TypesetController::DoCompile() {
  const int encoding = EncodingFromCaption(m_form.statusPanels()->panelText(StatusPanels::Encoding));
  const CompileJob job = ResolveCompileJob(m_form.DocumentName(), encoding, m_form.ProjectName);
  if (!RunAndWait(BuildTeXRun(m_form.settings(), job)))
    return false;
  ActionFindErrorExecute();
  return true;
}

bool TypesetController::RunAndWait(const ProcessRun &run) {
  const bool showOutput = m_form.settings().TeX.DisplayCompiling;
  if (showOutput) {
    if (!m_output)
      m_output = new CompileOutputWindow(&m_form);
    m_output->startRun(displayCommand(run));
  }
  RunResult result;
  {
    RunIndicator indicator(m_form.statusPanels(),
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
    ShowErrorBox(&m_form, result.errorText.isEmpty() ? CannotStartMessage(run.program) : result.errorText);
    return false;
  }
  return true;
}

TLogForm *TypesetController::openLogWindow(const QString &logPath) {
  if (m_log)
    m_log->close();
  auto *log = new TLogForm(&m_form, m_form.settings().Editor.FontSize);
  connect(log, &TLogForm::closed, this, [this, log] {
    if (m_log == log)
      m_log = nullptr;
  });
  if (!log->loadLog(logPath)) {
    delete log;
    ShowErrorBox(&m_form, QStringLiteral("%1 を読み込めません。").arg(logPath));
    return nullptr;
  }
  m_log = log;
  return log;
}

void TypesetController::ActionFindErrorExecute() {
  m_errorFound = false;
  const QString source = compiledSource();
  switch (CheckLogFile(source)) {
  case LogPresence::MissingAfterLatexmk:
    return;
  case LogPresence::Missing:
    ShowConfirmationBox(&m_form, MissingLogMessage(LogFilePath(source)));
    return;
  case LogPresence::Present:
    break;
  }
  TLogForm *log = openLogWindow(LogFilePath(source));
  if (!log)
    return;
  TextEditor *logEdit = log->LogEdit();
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
  TextEditor *ed = m_form.editor();
  ed->setTopLine(std::max(1, error.sourceLine - 3));
  ed->setCaret(error.sourceLine, 1);
  m_form.activateWindow();
  ed->setFocus();
  m_errorFound = true;
  const QString explanation = ExplainTeXError(error.errorLine);
  if (!explanation.isEmpty())
    ShowPlainBox(&m_form, explanation);
}

void TypesetController::LogDispButtonClick() {
  const QString logPath = LogFilePath(compiledSource());
  if (!QFileInfo::exists(logPath)) {
    ShowConfirmationBox(&m_form, MissingLogMessage(logPath));
    return;
  }
  if (m_log) {
    m_log->close();
    return;
  }
  if (TLogForm *log = openLogWindow(logPath))
    log->show();
}

void TypesetController::followMainWindow() {
  if (m_log && m_log->isVisible())
    m_log->followMainWindow();
}

void TypesetController::DeleteAuxFiles() {
  const AuxDeletion result =
      ::DeleteAuxFiles(m_form.DocumentName(), m_form.ProjectName, m_form.settings().TeX.AutoDeleteAux);
  if (!result.failures.isEmpty())
    ShowErrorBox(&m_form, QStringLiteral("補助ファイルを削除できませんでした。\n%1").arg(result.failures.join(QLatin1Char('\n'))));
}
