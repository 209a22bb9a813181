#pragma once
#include <QPlainTextEdit>

// Shows what the engine prints while it runs, in place of a console window.
class CompileOutputWindow : public QPlainTextEdit {
  Q_OBJECT
public:
  explicit CompileOutputWindow(QWidget *parent = nullptr);
  void startRun(const QString &commandLine);
  void appendOutput(const QString &line);
};
