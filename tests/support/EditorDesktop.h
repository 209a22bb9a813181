#pragma once
// A desktop for one run of the built program as a user drives it: a private X display,
// a private session bus (which the viewers the program starts join), a temporary folder
// with the settings file, and every process that carries the bus ended when the test ends.

#include "DBusSession.h"
#include "Processes.h"
#include "TestFiles.h"
#include "XvfbSession.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

inline bool WaitUntil(const std::function<bool()> &done, int timeoutMs = 15000) {
  const QDeadlineTimer deadline(timeoutMs);
  while (!deadline.hasExpired()) {
    if (done())
      return true;
    QThread::msleep(50);
  }
  return done();
}

class EditorDesktop : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(x.ok());
    ASSERT_TRUE(bus.ok());
    ASSERT_TRUE(dir.isValid());
    for (const char *sub : {"runtime", "instances", "data", "config"})
      ASSERT_TRUE(QDir().mkpath(dir.filePath(QLatin1String(sub))));
    QFile::setPermissions(dir.filePath("runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }

  // The settings file: `sections` holds "[Section]" and "Key=Value" lines.  The window is
  // placed where the whole of it and a window below it fit on the screen.
  void writeSettings(const QStringList &sections) {
    const QString text = sections.join(QStringLiteral("\r\n")) +
                         QStringLiteral("\r\n[Window]\r\nLeft=100\r\nTop=100\r\nWidth=800\r\nHeight=600\r\n");
    ASSERT_TRUE(WriteWholeFile(dir.filePath("quorlix.Ini"), text.toUtf8()));
  }

  QString writeFile(const QString &name, const QByteArray &bytes) {
    const QString path = dir.filePath(name);
    EXPECT_TRUE(WriteWholeFile(path, bytes));
    return path;
  }

  // Starts the program on `file` and returns its main window's id.
  QString startEditor(const QString &file) { return startEditorProgram(QString(), file); }

  // As startEditor, with another build of the program (an installed copy, say); the built
  // program when `program` is empty.
  QString startEditorProgram(const QString &program, const QString &file) {
    editor = std::make_unique<EditorProcess>(x, dir.filePath("quorlix.Ini"));
    QProcessEnvironment env = bus.environment(editor->process().processEnvironment());
    env.insert("XDG_RUNTIME_DIR", dir.filePath("runtime"));
    env.insert("QUORLIX_INSTANCE_DIR", dir.filePath("instances"));
    // zathura keeps its history (the last page of each file) and reads its settings there.
    env.insert("XDG_DATA_HOME", dir.filePath("data"));
    env.insert("XDG_CONFIG_HOME", dir.filePath("config"));
    for (const QString &key : extraEnvironment.keys())
      env.insert(key, extraEnvironment.value(key));
    editor->process().setProcessEnvironment(env);
    editor->process().setWorkingDirectory(dir.path());
    if (program.isEmpty()) {
      editor->start({file});
    } else {
      editor->process().start(program, {file});
      if (!editor->process().waitForStarted())
        return {};
    }
    return x.waitForWindow(QRegularExpression::escape(file + " - Quorlix") + "$");
  }

  // openbox on the display, for tests of frames and stacking; ended after the program.
  void startWindowManager() {
    windowManager = std::make_unique<WindowManagerSession>(x, dir.path());
    ASSERT_TRUE(windowManager->ok());
  }

  void focus(const QString &window) { x.run("xdotool", {"windowfocus", "--sync", window}); }

  // Key names as xdotool knows them ("F12", "ctrl+s", "Down").
  void press(const QString &window, const QStringList &keys) {
    focus(window);
    x.run("xdotool", QStringList{"key", "--window", window, "--delay", "30"} + keys);
  }

  void type(const QString &window, const QString &text) {
    focus(window);
    x.run("xdotool", {"type", "--window", window, "--delay", "20", text});
  }

  // Saves with Ctrl+S and returns the file's bytes once they differ from `before` (or after
  // ten seconds, the unchanged bytes).
  QByteArray saveAndRead(const QString &window, const QString &file, const QByteArray &before) {
    press(window, {"ctrl+s"});
    QByteArray saved;
    WaitUntil([&] { return (saved = ReadWholeFile(file)) != before; }, 10000);
    return saved;
  }

  // Types `marker` at the caret, saves with Ctrl+S and returns the 1-based line number and
  // the text of the saved file's line holding it (0 when it never came).
  std::pair<int, QString> markCaretAndSave(const QString &window, const QString &file, const QString &marker) {
    type(window, marker);
    press(window, {"ctrl+s"});
    std::pair<int, QString> found{0, {}};
    WaitUntil([&] {
      const QStringList lines = QString::fromUtf8(ReadWholeFile(file)).split('\n');
      for (int i = 0; i < lines.size(); ++i)
        if (lines[i].contains(marker))
          found = {i + 1, lines[i]};
      return found.first > 0;
    }, 10000);
    return found;
  }

  // The processes started with this desktop's bus in their environment, the program under
  // test itself left out: the viewers it started.
  QList<qint64> startedViewers() const {
    const QByteArray address = bus.address().toUtf8();
    const qint64 self = editor ? editor->process().processId() : 0;
    return FindProcesses([&](qint64 pid, const QStringList &) {
      return pid != self && ProcessEnvironmentValue(pid, "DBUS_SESSION_BUS_ADDRESS") == address;
    });
  }

  // Added to the program's environment by startEditor.
  QProcessEnvironment extraEnvironment;
  XvfbSession x;
  DBusSession bus;
  QTemporaryDir dir;
  std::unique_ptr<WindowManagerSession> windowManager;
  std::unique_ptr<EditorProcess> editor;
  ProcessReaper viewers{[this] { return startedViewers(); }};
};
