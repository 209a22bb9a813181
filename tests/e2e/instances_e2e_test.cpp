// Several processes of the built program under a real window manager, finding and steering
// one another: inverse search, "全終了(&Q)" and the Window menu's arrangement.

#include "TestFiles.h"
#include "XvfbSession.h"
#include "config/IniFile.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRect>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include <sys/stat.h>

namespace {

bool waitUntil(const std::function<bool()> &done, int ms = 8000) {
  const QDeadlineTimer deadline(ms);
  while (!done() && !deadline.hasExpired())
    QThread::msleep(30);
  return done();
}

class Instances : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(x.ok());
    ASSERT_TRUE(dir.isValid());
    // The instances of each test meet in a runtime folder of their own.
    runtime = dir.filePath("runtime");
    ASSERT_TRUE(QDir().mkpath(runtime));
    ASSERT_EQ(::chmod(QFile::encodeName(runtime).constData(), 0700), 0);
    settings = dir.filePath("quorlix.Ini");
    QFile f(settings);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Window]\r\nLeft=100\r\nTop=100\r\nWidth=800\r\nHeight=600\r\n");
    f.close();
    windowManager = std::make_unique<WindowManagerSession>(x, dir.path());
    ASSERT_TRUE(windowManager->ok());
  }

  void TearDown() override {
    editors.clear();
    windowManager.reset();
  }

  QString writeTex(const QString &name) {
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    for (int i = 1; i <= 30; ++i)
      f.write(QStringLiteral("% line %1 abcdefghij\n").arg(i).toUtf8());
    return path;
  }

  // Started in the test's folder, as a viewer showing that folder's PDF starts the editor.
  EditorProcess &startEditor(const QStringList &args) {
    editors.push_back(std::make_unique<EditorProcess>(x, settings));
    QProcess &p = editors.back()->process();
    QProcessEnvironment env = p.processEnvironment();
    env.insert("XDG_RUNTIME_DIR", runtime);
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(dir.path());
    editors.back()->start(args);
    return *editors.back();
  }

  QString waitForEditor(const QString &fileName) {
    return x.waitForWindow(QRegularExpression::escape(fileName) + " - Quorlix$");
  }

  void activate(const QString &id) {
    x.run("xdotool", {"windowactivate", "--sync", id});
    // The program hears of the activation a moment after the window manager records it, and
    // the instances order themselves by when they heard it.
    QThread::msleep(150);
  }

  // Types `marker` at the caret of window `id` and saves with ctrl+s.
  void typeAndSave(const QString &id, const QString &marker) {
    activate(id);
    x.run("xdotool", {"type", marker});
    x.run("xdotool", {"key", "ctrl+s"});
  }

  // Line `n` (1-based) of the file once it contains `marker`.
  std::string lineOnceSaved(const QString &path, const QString &marker, int n) {
    QString text;
    waitUntil([&] {
      text = QString::fromUtf8(ReadWholeFile(path));
      return text.contains(marker);
    });
    return text.split('\n').value(n - 1).toStdString();
  }

  // The outer rectangle of a window, its window manager's frame included: what the Window
  // menu places.  xwininfo gives the client area on the screen and _NET_FRAME_EXTENTS the
  // frame around it (left, right, top, bottom); xdotool's position is not used because it
  // counts the frame offset twice under a reparenting window manager.
  QRect frameOf(const QString &id) {
    const QString info = x.run("xwininfo", {"-id", id});
    auto field = [&](const char *name) {
      const QRegularExpression re(QStringLiteral("%1:\\s*(-?\\d+)").arg(QLatin1String(name)));
      return re.match(info).captured(1).toInt();
    };
    const QRegularExpression extentsRe("=\\s*(\\d+),\\s*(\\d+),\\s*(\\d+),\\s*(\\d+)");
    const QRegularExpressionMatch e = extentsRe.match(x.run("xprop", {"-id", id, "_NET_FRAME_EXTENTS"}));
    const int left = e.captured(1).toInt(), right = e.captured(2).toInt();
    const int top = e.captured(3).toInt(), bottom = e.captured(4).toInt();
    return QRect(field("Absolute upper-left X") - left, field("Absolute upper-left Y") - top,
                 field("Width") + left + right, field("Height") + top + bottom);
  }

  XvfbSession x;
  QTemporaryDir dir;
  QString runtime;
  QString settings;
  std::unique_ptr<WindowManagerSession> windowManager;
  std::vector<std::unique_ptr<EditorProcess>> editors;
};

TEST_F(Instances, InverseSearchMovesTheCaretOfTheInstanceShowingTheFile) {
  const QString a = writeTex("a.tex");
  startEditor({a});
  const QString shown = waitForEditor("a.tex");
  ASSERT_FALSE(shown.isEmpty());

  EditorProcess &request = startEditor({"/j12,5", "a.tex"});
  ASSERT_TRUE(request.waitForExit(10000)) << "the requesting process did not end";
  EXPECT_EQ(request.process().exitCode(), 0);

  EXPECT_EQ(x.run("xdotool", {"getwindowname", shown}).trimmed(), a + " - Quorlix");
  // Where the caret went shows in where a typed character lands.
  typeAndSave(shown, "Q");
  EXPECT_EQ(lineOnceSaved(a, "Q", 12), "% liQne 12 abcdefghij");
}

// A process started only to hand an inverse search over opens at the saved place moved
// down and right past the running window; were that written back, every Ctrl+click in the
// viewer would move the next session's window further.
TEST_F(Instances, HandingInverseSearchesOverLeavesTheSavedWindowAlone) {
  const QString a = writeTex("a.tex");
  startEditor({a});
  const QString shown = waitForEditor("a.tex");
  ASSERT_FALSE(shown.isEmpty());
  const QByteArray before = ReadWholeFile(settings);

  for (int i = 1; i <= 3; ++i) {
    EditorProcess &request = startEditor({QStringLiteral("/j%1,1").arg(10 + i), "a.tex"});
    ASSERT_TRUE(request.waitForExit(10000)) << "request " << i << " did not end";
    EXPECT_EQ(request.process().exitCode(), 0) << "request " << i;
  }
  IniFile ini;
  ASSERT_TRUE(ini.load(settings));
  EXPECT_EQ(ini.readInteger("Window", "Left", -1), 100);
  EXPECT_EQ(ini.readInteger("Window", "Top", -1), 100);
  EXPECT_EQ(ini.readInteger("Window", "Width", -1), 800);
  EXPECT_EQ(ini.readInteger("Window", "Height", -1), 600);
  // Nor is the editor section of a window that showed nothing written.
  EXPECT_EQ(ReadWholeFile(settings).toStdString(), before.toStdString());
  // The requests did reach the window showing the file: the last one placed the caret.
  typeAndSave(shown, "Q");
  EXPECT_EQ(lineOnceSaved(a, "Q", 13), "Q% line 13 abcdefghij");
}

TEST_F(Instances, InverseSearchOpensAFileNoInstanceShowsInTheNewProcess) {
  startEditor({writeTex("a.tex")});
  ASSERT_FALSE(waitForEditor("a.tex").isEmpty());
  const QString b = writeTex("b.tex");

  EditorProcess &request = startEditor({"/j12,5", "b.tex"});
  const QString opened = waitForEditor("b.tex");
  ASSERT_FALSE(opened.isEmpty()) << "b.tex was not opened by the requesting process";
  typeAndSave(opened, "Q");
  EXPECT_EQ(lineOnceSaved(b, "Q", 12), "% liQne 12 abcdefghij");
  EXPECT_EQ(request.process().state(), QProcess::Running);
  EXPECT_EQ(ReadWholeFile(dir.filePath("a.tex")).count('Q'), 0);
}

// pTeX records a Japanese file name in SyncTeX in EUC-JP, and the viewer passes those bytes.
TEST_F(Instances, InverseSearchFindsAJapaneseFileNameInEucJp) {
  const QString file = writeTex(QStringLiteral("日本語.tex"));
  startEditor({file});
  const QString shown = waitForEditor(QStringLiteral("日本語.tex"));
  ASSERT_FALSE(shown.isEmpty());

  editors.push_back(std::make_unique<EditorProcess>(x, settings));
  EditorProcess &request = *editors.back();
  QProcessEnvironment env = request.process().processEnvironment();
  env.insert("XDG_RUNTIME_DIR", runtime);
  request.process().setProcessEnvironment(env);
  request.process().setWorkingDirectory(dir.path());
  request.startWithRawArguments({"/j12,5", QByteArray("\xC6\xFC\xCB\xDC\xB8\xEC.tex")});
  ASSERT_TRUE(request.waitForExit(10000)) << "the requesting process did not end";
  EXPECT_EQ(request.process().exitCode(), 0);
  typeAndSave(shown, "Q");
  EXPECT_EQ(lineOnceSaved(file, "Q", 12), "% liQne 12 abcdefghij");
}

TEST_F(Instances, InverseSearchIntoAMissingFileOpensNoWindow) {
  EditorProcess &request = startEditor({"/j3", "missing.tex"});
  ASSERT_TRUE(request.waitForExit(10000)) << "a window was opened for a file that is not there";
  EXPECT_NE(request.process().exitCode(), 0);
  EXPECT_TRUE(x.run("xdotool", {"search", "--name", "Quorlix"}).trimmed().isEmpty());
}

TEST_F(Instances, QuitAllClosesEveryInstanceWaitingForAPrompt) {
  const QString names[] = {"a.tex", "b.tex", "c.tex"};
  EditorProcess *process[3];
  QString window[3];
  for (int i = 0; i < 3; ++i) {
    process[i] = &startEditor({writeTex(names[i])});
    window[i] = waitForEditor(names[i]);
    ASSERT_FALSE(window[i].isEmpty()) << names[i].toStdString();
  }
  // Most recently activated first: a (whose menu is used), then b, which has unsaved
  // changes, then c, which must wait until b's prompt is answered.
  activate(window[2]);
  activate(window[1]);
  x.run("xdotool", {"type", "Z"});
  activate(window[0]);
  x.run("xdotool", {"key", "alt+f"});
  x.run("xdotool", {"key", "q"});

  const QString prompt = x.waitForWindow("^確認$");
  ASSERT_FALSE(prompt.isEmpty()) << "b.tex's instance did not ask about its changes";
  EXPECT_FALSE(process[1]->waitForExit(300));
  EXPECT_EQ(process[0]->process().state(), QProcess::Running);
  EXPECT_EQ(process[2]->process().state(), QProcess::Running);

  activate(prompt);
  x.run("xdotool", {"key", "alt+n"}); // いいえ: close without saving
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(process[i]->waitForExit(8000)) << names[i].toStdString() << " is still running";
    EXPECT_EQ(process[i]->process().exitCode(), 0) << names[i].toStdString();
  }
  EXPECT_FALSE(ReadWholeFile(dir.filePath("b.tex")).contains('Z'));
}

TEST_F(Instances, VerticalArrangementStacksTheWindows) {
  startEditor({writeTex("a.tex")});
  const QString a = waitForEditor("a.tex");
  startEditor({writeTex("b.tex")});
  const QString b = waitForEditor("b.tex");
  ASSERT_FALSE(a.isEmpty());
  ASSERT_FALSE(b.isEmpty());

  activate(b);
  x.run("xdotool", {"key", "alt+w"});
  x.run("xdotool", {"key", "v"});

  // A 1920x1080 screen without panels: the window whose menu was used on top, each half
  // the screen high and as wide as it, the lower one ending on the last row.
  const QRect top(0, 0, 1920, 540), bottom(0, 540, 1920, 540);
  EXPECT_TRUE(waitUntil([&] { return frameOf(b) == top && frameOf(a) == bottom; }, 5000))
      << "b.tex at " << frameOf(b).x() << "," << frameOf(b).y() << " " << frameOf(b).width() << "x"
      << frameOf(b).height() << "; a.tex at " << frameOf(a).x() << "," << frameOf(a).y() << " "
      << frameOf(a).width() << "x" << frameOf(a).height();
}

} // namespace
