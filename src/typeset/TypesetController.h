#pragma once
// The typeset and DVI commands, the log analysis after each run and on demand, the log
// window, and the clean-up of auxiliary files when the window closes.

#include "typeset/ProcessRunner.h"
#include "workbench/Command.h"

#include <QObject>
#include <QPointer>
#include <functional>

class Workbench;
class LogWindow;
class CompileOutputWindow;
struct ProcessRun;

class TypesetController : public QObject {
  Q_OBJECT
public:
  // `saveDocument` is the document's save command: typesetting saves first.
  TypesetController(Workbench &bench, std::function<bool()> saveDocument, QObject *parent = nullptr);
  ~TypesetController() override;

  CommandList commands();

  // Set when the last analysis moved the caret to an error line.
  bool errorFound() const { return m_errorFound; }
  bool isRunning() const { return m_runner.IsBusy(); }
  LogWindow *logWindow() const;

  // Closing step of the main window.
  void deleteAuxFiles();
  // Keeps the log window under the main window.
  void followMainWindow();

  // F12: save, typeset, dvipdfmx after a DVI engine, then the PDF is shown.
  void typeset();
  // Ctrl+B: save, typeset with a DVI engine, then the DVI file is shown.
  void buildDvi();
  // F11: reads the log; on an error, moves the caret there and explains it.
  void findError();
  // The tool button: shows or closes the log window.
  void toggleLogWindow();

Q_SIGNALS:
  // The Show-PDF and Show-DVI steps of the viewer control.
  void showPdfRequested(const QString &pdfPath);
  void showDviRequested(const QString &dviPath);

private:
  bool refuseWhileRunning();
  bool saveTeXDocument();
  bool compile();
  bool runAndWait(const ProcessRun &run);
  LogWindow *openLogWindow(const QString &logPath);

  Workbench &m_bench;
  std::function<bool()> m_saveDocument;
  ProcessRunner m_runner;
  bool m_errorFound = false;
  QPointer<LogWindow> m_log;
  QPointer<CompileOutputWindow> m_output;
};
