#pragma once
// The typeset and DVI commands, the log analysis after each run and on demand, the log
// window, and the clean-up of auxiliary files when the window closes.

#include "typeset/ProcessRunner.h"

#include <QObject>
#include <QPointer>

class TQuorlixForm;
class TLogForm;
class CompileOutputWindow;
struct ProcessRun;

class TypesetController : public QObject {
  Q_OBJECT
public:
  explicit TypesetController(TQuorlixForm &form);
  ~TypesetController() override;

  // Set when the last analysis moved the caret to an error line.
  bool errorFound() const { return m_errorFound; }
  bool isRunning() const { return m_runner.IsBusy(); }
  TLogForm *logWindow() const;

  // Closing step of the main window.
  void DeleteAuxFiles();
  // Keeps the log window under the main window.
  void followMainWindow();

public Q_SLOTS:
  void TypeSetMenuClick();
  void DVIBuildClick();
  void ActionFindErrorExecute();
  void LogDispButtonClick();

Q_SIGNALS:
  // The Show-PDF and Show-DVI steps of the viewer control.
  void showPdfRequested(const QString &pdfPath);
  void showDviRequested(const QString &dviPath);

private:
  bool refuseWhileRunning();
  bool saveTeXDocument();
  bool DoCompile();
  bool RunAndWait(const ProcessRun &run);
  QString compiledSource() const;
  TLogForm *openLogWindow(const QString &logPath);

  TQuorlixForm &m_form;
  ProcessRunner m_runner;
  bool m_errorFound = false;
  QPointer<TLogForm> m_log;
  QPointer<CompileOutputWindow> m_output;
};
