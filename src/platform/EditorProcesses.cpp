/*
 * Launches detached copies of the running executable, passing arguments as a list so no shell
 * splits them.
 */
#include "EditorProcesses.h"

#include <QCoreApplication>
#include <QProcess>

bool StartEditorProcess(const QStringList &arguments) {
  return QProcess::startDetached(QCoreApplication::applicationFilePath(), arguments);
}

bool CreateNewEditorProcess(const QString &file) {
  return StartEditorProcess(file.isEmpty() ? QStringList() : QStringList{file});
}
