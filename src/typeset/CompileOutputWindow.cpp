/*
 * A read-only, top-level text window that echoes each run's command line and then the engine's
 * printed output.
 */
#include "typeset/CompileOutputWindow.h"

#include <QFont>

CompileOutputWindow::CompileOutputWindow(QWidget *parent) : QPlainTextEdit(parent) {
  // The window flag makes it a separate window while the parent still owns it.
  setWindowFlag(Qt::Window);
  setObjectName(QStringLiteral("CompileOutput"));
  setWindowTitle(QStringLiteral("コンパイル"));
  setReadOnly(true);
  // Beyond 20000 lines the oldest are dropped.
  setMaximumBlockCount(20000);
  QFont font(QStringLiteral("monospace"));
  font.setStyleHint(QFont::Monospace);
  setFont(font);
  resize(720, 400);
}

void CompileOutputWindow::startRun(const QString &commandLine) {
  appendPlainText(QStringLiteral("> ") + commandLine);
  show();
  raise();
}

void CompileOutputWindow::appendOutput(const QString &line) { appendPlainText(line); }
