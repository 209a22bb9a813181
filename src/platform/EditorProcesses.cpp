#include "EditorProcesses.h"

#include <QCoreApplication>
#include <QProcess>

bool CreateNewEditorProcess(const QString &file) {
  QStringList args;
  if (!file.isEmpty())
    args << file;
  return QProcess::startDetached(QCoreApplication::applicationFilePath(), args);
}
