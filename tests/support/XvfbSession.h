#pragma once
// A private X display for end-to-end tests, and helpers to run the built program and
// X tools on it.

#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

class XvfbSession {
public:
  // Starts Xvfb on a free display (1920x1080).  Fails the calling test when Xvfb is missing.
  XvfbSession();
  ~XvfbSession();
  bool ok() const { return m_ok; }
  QString display() const { return m_display; }
  QProcessEnvironment environment() const;

  // Runs an X tool (xdotool, xwininfo...) on this display and returns its standard output.
  QString run(const QString &program, const QStringList &args, int *exitCode = nullptr, int timeoutMs = 15000) const;
  // Waits until a window whose name matches `title` (a regular expression) is mapped;
  // returns its id or an empty string.
  QString waitForWindow(const QString &title, int timeoutMs = 15000) const;
  // The first mapped window of a process, or an empty string.
  QString windowOfProcess(qint64 pid) const;
  // A window's client area on the screen, from xwininfo (without any window manager frame).
  QRect clientGeometry(const QString &id) const;
  // A window's outer rectangle on the screen, its window manager's frame included.
  QRect frameGeometry(const QString &id) const;

private:
  std::unique_ptr<QProcess> m_server;
  QString m_display;
  bool m_ok = false;
};

// openbox on a display, with an empty configuration of its own in `folder`, so nothing
// of the user's is read; ended with the object.
class WindowManagerSession {
public:
  WindowManagerSession(const XvfbSession &x, const QString &folder);
  ~WindowManagerSession();
  bool ok() const { return m_ok; }

private:
  QProcess m_process;
  bool m_ok = false;
};

// A run of the built program with its own settings file in a temporary folder.
class EditorProcess {
public:
  EditorProcess(const XvfbSession &x, const QString &settingsFile);
  ~EditorProcess();
  void start(const QStringList &args);
  // Arguments as bytes, as a viewer passes a file name SyncTeX recorded in EUC-JP (which a
  // QString argument list cannot carry): the program is started through xargs.
  void startWithRawArguments(const QList<QByteArray> &args);
  bool waitForExit(int timeoutMs = 15000);
  QProcess &process() { return m_process; }

private:
  QTemporaryDir m_argsDir;
  QProcess m_process;
};
