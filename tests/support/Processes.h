#pragma once
// The processes a test caused, found through /proc: the program under test starts viewers
// detached, so the test knows neither their ids nor has them as children.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

#include <csignal>
#include <functional>
#include <sys/types.h>

inline QByteArray ReadProcFile(qint64 pid, const char *name) {
  QFile f(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(name)));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The arguments the process was started with, the program first.
inline QStringList ProcessCommandLine(qint64 pid) {
  QStringList args;
  const QByteArray raw = ReadProcFile(pid, "cmdline");
  for (const QByteArray &a : raw.split('\0'))
    args << QString::fromUtf8(a);
  if (!args.isEmpty() && raw.endsWith('\0'))
    args.removeLast();
  return args;
}

// The value of one variable of the process's start-up environment (empty when unset).
inline QByteArray ProcessEnvironmentValue(qint64 pid, const QByteArray &name) {
  const QByteArray prefix = name + '=';
  for (const QByteArray &entry : ReadProcFile(pid, "environ").split('\0'))
    if (entry.startsWith(prefix))
      return entry.mid(prefix.size());
  return {};
}

// Gone, or a zombie nobody reaps (a detached process belongs to init).
inline bool ProcessEnded(qint64 pid) {
  const QByteArray stat = ReadProcFile(pid, "stat");
  if (stat.isEmpty())
    return true;
  return stat.mid(stat.lastIndexOf(')') + 2, 1) == "Z";
}

// The live processes whose command line satisfies `match`.
inline QList<qint64> FindProcesses(const std::function<bool(qint64 pid, const QStringList &commandLine)> &match) {
  QList<qint64> found;
  for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    bool number = false;
    const qint64 pid = entry.toLongLong(&number);
    if (!number || ProcessEnded(pid))
      continue;
    const QStringList commandLine = ProcessCommandLine(pid);
    if (!commandLine.isEmpty() && match(pid, commandLine))
      found << pid;
  }
  return found;
}

// Ends the listed processes when the test ends, whatever happened in it.
struct ProcessReaper {
  std::function<QList<qint64>()> find;
  ~ProcessReaper() {
    if (!find)
      return;
    for (qint64 pid : find())
      if (!ProcessEnded(pid))
        ::kill(pid_t(pid), SIGTERM);
  }
};
