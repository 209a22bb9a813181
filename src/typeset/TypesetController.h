#pragma once
// The typeset and DVI commands, the Asymptote command, the log analysis after each run and on
// demand, the log window, and the clean-up of auxiliary files when the window closes.

#include "typeset/ProcessRunner.h"
#include "workbench/Command.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

class Workbench;
class LogPane;
class LogWindow;
class CompileOutputWindow;
struct ProcessRun;

class TypesetController : public QObject {
  Q_OBJECT
public:
  // Shows an error that lies in a file other than the document (an \input or \include file,
  // the project file): its absolute path and 1-based line.
  using ShowErrorInFile = std::function<void(const QString &file, int line)>;

  // `saveDocument` is the document's save command, with the extension an untitled document
  // is given: typesetting saves first, and goes no further when it returns false.
  using SaveDocument = std::function<bool(const QString &defaultSuffix)>;
  TypesetController(Workbench &bench, SaveDocument saveDocument, QObject *parent = nullptr);
  ~TypesetController() override;

  CommandList commands();

  void setShowErrorInFile(ShowErrorInFile show) { m_showErrorInFile = std::move(show); }
  // The pane below the editor that shows asy's output; while it is open, the error search
  // reads it instead of a TeX log.
  void setLogPane(LogPane *pane) { m_logPane = pane; }

  // Set when the last analysis found an error with its source line: the caret went there,
  // or the error lies in another file.
  bool errorFound() const { return m_errorFound; }
  // From runningChanged(true) to runningChanged(false).
  bool isRunning() const { return m_run != nullptr; }
  LogWindow *logWindow() const;
  // The main window's height before the log window took its lower part, while the log window
  // has it; -1 otherwise.  The window's place is saved with the height it gets back.
  int mainHeightBeforeLog() const;

  // Closing step of the main window.
  void deleteAuxFiles();
  // Keeps the log window under the main window.
  void followMainWindow();

  // F12: save, typeset, dvipdfmx after a DVI engine, then the PDF is shown.
  void typeset();
  // Ctrl+B: save, typeset with a DVI engine, then the DVI file is shown.
  void buildDvi();
  // Ends the run: the program running (the engine or dvipdfmx) is killed together with what
  // it started, nothing of the command comes after it, and the status bar says it stopped.
  void stop();
  // The window is closing: stop() without a word, and waits until the programs have ended so
  // that deleteAuxFiles finds nothing still writing.  runningChanged(false) comes at once;
  // nothing at all happens when the run's wait returns later.
  void abandon();
  // Saves an Asymptote drawing, runs asy on it with the output in the log pane, and goes to
  // the error it reports or shows the file it wrote.  Stopped like a typeset run.
  void buildAsymptote();
  // F11: reads the log; on an error, moves the caret there and explains it.
  void findError();
  // The tool button: shows or closes the log window.
  void toggleLogWindow();
  // The document is closing: its log goes with it.
  void closeLogWindow();

Q_SIGNALS:
  // The Show-PDF and Show-DVI steps of the viewer control, with the file the run made.
  void showPdfRequested(const QString &pdfPath);
  void showDviRequested(const QString &dviPath);
  // asy wrote `path`: a PDF for the PDF viewer, anything else for the desktop's own program.
  void showOutputRequested(const QString &path);
  // A typeset or DVI command starts (after the save) or ends, dvipdfmx included.
  void runningChanged(bool running);

private:
  struct Run;

  void runCommand(bool toPdf);
  bool runSteps(const std::shared_ptr<Run> &run, bool toPdf);
  // `sink` takes the program's output lines; without one they go to the output window when
  // the settings ask for it.
  bool runAndWait(const std::shared_ptr<Run> &run, const ProcessRun &step,
                  const ProcessRunner::OutputCallback &sink = {});
  void setRunning(bool running);
  bool refuseWhileRunning();
  bool saveTeXDocument();
  void analyseLog(const QString &source, const QString &documentName);
  void reportAsymptoteRun(const std::shared_ptr<Run> &run, const QString &format);
  // The first error position in the log pane: the caret goes there when it lies in the
  // document.  False when asy reported no position.
  bool goToAsymptoteError();
  LogWindow *openLogWindow(const QString &logPath);

  Workbench &m_bench;
  SaveDocument m_saveDocument;
  LogPane *m_logPane = nullptr;
  ShowErrorInFile m_showErrorInFile;
  ProcessRunner m_runner;
  std::shared_ptr<Run> m_run;
  bool m_errorFound = false;
  QPointer<LogWindow> m_log;
  QPointer<CompileOutputWindow> m_output;
};
