// The viewers against the real zathura and xdvi under Xvfb with a private session bus:
// the argument lists the viewer control builds move one zathura from page to page, and a
// Ctrl+click in it brings the running editor to the clicked paragraph through the editor
// command we hand zathura; F12 and Ctrl+B in the built program show the caret's page.

#include "DBusSession.h"
#include "EditorDesktop.h"
#include "XvfbSession.h"
#include "platform/ChildLocale.h"
#include "typeset/ViewerCommands.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>

namespace {
// Three pages; the paragraph of page N is on lines 3-4, 7-8 and 11-12.
const char kDocument[] =
    "\\documentclass{jarticle}\n"
    "\\begin{document}\n"
    "一ページ目の段落です。これは最初のページの本文です。\n"
    "First page paragraph, long enough to be easy to click on.\n"
    "\n"
    "\\newpage\n"
    "二ページ目の段落です。\n"
    "Second page paragraph.\n"
    "\n"
    "\\newpage\n"
    "三ページ目の段落です。\n"
    "Third page paragraph.\n"
    "\n"
    "\\end{document}\n";

bool waitFor(const std::function<bool()> &condition, int timeoutMs = 15000) {
  QDeadlineTimer deadline(timeoutMs);
  while (!deadline.hasExpired()) {
    if (condition())
      return true;
    QThread::msleep(100);
  }
  return condition();
}

// Gone, or a zombie nobody reaps (a detached process belongs to init).
bool processEnded(qint64 pid) {
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly))
    return true;
  const QByteArray text = stat.readAll();
  return text.mid(text.lastIndexOf(')') + 2, 1) == "Z";
}

bool run(const QString &program, const QStringList &args, const QString &dir) {
  QProcess p;
  p.setWorkingDirectory(dir);
  p.setStandardInputFile(QProcess::nullDevice());
  p.start(program, args);
  return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Ends the zathura the test started when the test ends, whatever happened.
struct DetachedGuard {
  qint64 pid = 0;
  ~DetachedGuard() {
    if (pid > 0 && !processEnded(pid))
      ::kill(pid_t(pid), SIGTERM);
  }
};

TEST(ZathuraViewer, ForwardSearchesMoveOneZathuraAndCtrlClickReachesTheEditor) {
  const QString zathura = QStandardPaths::findExecutable(QStringLiteral("zathura"));
  ASSERT_FALSE(zathura.isEmpty()) << "zathura is not installed (the test command installs it)";
  XvfbSession x;
  ASSERT_TRUE(x.ok());
  DBusSession bus;
  ASSERT_TRUE(bus.ok());

  QTemporaryDir tmp;
  const QString folder = tmp.filePath(QStringLiteral("論文 #1 $HOME 'q'"));
  ASSERT_TRUE(QDir().mkpath(folder));
  // pTeX writes the file name (not the folder) into the SyncTeX data in its internal EUC-JP,
  // which no viewer matches; the Japanese stays in the folder name and the text.
  const QString tex = folder + QStringLiteral("/doc a.tex");
  const QString pdf = folder + QStringLiteral("/doc a.pdf");
  {
    QFile f(tex);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(kDocument);
  }
  ASSERT_TRUE(run(QStringLiteral("platex"), {QStringLiteral("-synctex=1"), QStringLiteral("-interaction=nonstopmode"),
                                            QStringLiteral("doc a.tex")}, folder));
  ASSERT_TRUE(run(QStringLiteral("dvipdfmx"), {QStringLiteral("doc a.dvi")}, folder));
  ASSERT_TRUE(QFileInfo::exists(pdf));

  // Our program under a path that needs quoting in zathura's editor command.
  const QString programDir = tmp.filePath(QStringLiteral("Quor lix it's"));
  ASSERT_TRUE(QDir().mkpath(programDir));
  const QString program = programDir + QStringLiteral("/quorlix");
  ASSERT_TRUE(QFile::link(QStringLiteral(QX_PROGRAM), program));

  QProcessEnvironment env = bus.environment(x.environment());
  // zathura is started here as the program starts it: with a UTF-8 character locale.
  for (const auto &[name, value] : Utf8LocaleVariables(env.value("LC_ALL").toUtf8(), env.value("LC_CTYPE").toUtf8(),
                                                       env.value("LANG").toUtf8()))
    env.insert(QString::fromLatin1(name), QString::fromLatin1(value));
  env.insert(QStringLiteral("QUORLIX_SETTINGS"), tmp.filePath(QStringLiteral("s.Ini")));
  env.insert(QStringLiteral("QUORLIX_INSTANCE_DIR"), tmp.filePath(QStringLiteral("instances")));
  // zathura keeps its history (the last page of each file) there.
  env.insert(QStringLiteral("XDG_DATA_HOME"), tmp.filePath(QStringLiteral("data")));
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), tmp.filePath(QStringLiteral("config")));
  QDir().mkpath(tmp.filePath(QStringLiteral("instances")));

  EditorProcess editor(x, tmp.filePath(QStringLiteral("s.Ini")));
  editor.process().setProcessEnvironment(env);
  editor.start({tex});
  auto windowOf = [&](qint64 pid) {
    return x.run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                             QStringLiteral("--pid"), QString::number(pid)})
        .section(QLatin1Char('\n'), 0, 0)
        .trimmed();
  };
  // By process: a title pattern would have to escape the Japanese of the path for xdotool.
  QString editorWindow;
  waitFor([&] { return !(editorWindow = windowOf(editor.process().processId())).isEmpty(); });
  ASSERT_FALSE(editorWindow.isEmpty());

  auto forwardSearch = [&](int line) {
    const SourcePosition at{tex, line, 1};
    const ProcessRun command = ZathuraRun(zathura, pdf, program, &at);
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProgram(command.program);
    p.setArguments(command.arguments);
    qint64 pid = 0;
    EXPECT_TRUE(p.startDetached(&pid));
    return pid;
  };
  auto zathuraNames = [&] {
    return bus.names().filter(QRegularExpression(QStringLiteral("^org\\.pwmt\\.zathura\\.PID-")));
  };
  auto page = [&](const QString &service) {  // zathura counts pages from 0
    return bus.uintProperty(service, QStringLiteral("/org/pwmt/zathura"), QStringLiteral("org.pwmt.zathura"),
                            QStringLiteral("pagenumber"));
  };

  DetachedGuard viewer;
  viewer.pid = forwardSearch(8);
  const QString service = QStringLiteral("org.pwmt.zathura.PID-%1").arg(viewer.pid);
  EXPECT_TRUE(waitFor([&] { return page(service) == 1; })) << "page " << page(service);

  const qint64 second = forwardSearch(12);
  EXPECT_TRUE(waitFor([&] { return page(service) == 2; })) << "page " << page(service);
  EXPECT_TRUE(waitFor([&] { return processEnded(second); })) << "the second zathura stayed";
  EXPECT_EQ(zathuraNames(), QStringList{service});
  EXPECT_FALSE(processEnded(viewer.pid));

  // Inverse search: back on page 1, Ctrl+click its paragraph.
  const qint64 third = forwardSearch(4);
  ASSERT_TRUE(waitFor([&] { return page(service) == 0; }));
  waitFor([&] { return processEnded(third); });
  const QString zathuraWindow = windowOf(viewer.pid);
  ASSERT_FALSE(zathuraWindow.isEmpty());
  QThread::msleep(500);  // the page is drawn after the jump
  x.run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--window"), zathuraWindow,
                                    QStringLiteral("260"), QStringLiteral("100"), QStringLiteral("keydown"),
                                    QStringLiteral("ctrl"), QStringLiteral("click"), QStringLiteral("1"),
                                    QStringLiteral("keyup"), QStringLiteral("ctrl")});
  QThread::msleep(3000);  // zathura starts "quorlix /j<line>,<column> <file>", which hands the jump over

  // Where the caret went shows in the saved file: a marker typed at the caret.
  x.run(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), editorWindow});
  x.run(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--window"), editorWindow,
                                    QStringLiteral("--delay"), QStringLiteral("20"), QStringLiteral("QXMARK")});
  x.run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("--window"), editorWindow, QStringLiteral("ctrl+s")});
  int markLine = 0;
  waitFor([&] {
    QFile f(tex);
    if (!f.open(QIODevice::ReadOnly))
      return false;
    const QList<QByteArray> lines = f.readAll().split('\n');
    for (int i = 0; i < lines.size(); ++i)
      if (lines[i].contains("QXMARK"))
        markLine = i + 1;
    return markLine > 0;
  });
  EXPECT_TRUE(markLine == 3 || markLine == 4) << "the caret went to line " << markLine;
}

class ViewerFromEditor : public EditorDesktop {
protected:
  // Moves the caret of the program's window to the start of line `n`.
  void caretToLine(const QString &window, int n) {
    QStringList keys{"ctrl+Home"};
    for (int i = 1; i < n; ++i)
      keys << "Down";
    press(window, keys);
  }
};

TEST_F(ViewerFromEditor, F12ShowsTheCaretPageInOneZathura) {
  writeSettings({"[TeX]", "Compiler=pLaTeX", "Language=日本語", "SyncTeX=Yes", "SyncTeXOption=1", "DisplayCompiling=No",
                 "[PDF]", "PDFReader=zathura"});
  // pTeX writes a non-ASCII file name into the SyncTeX data in EUC-JP, which zathura does
  // not match: the name stays ASCII.
  const QString tex = writeFile("doc.tex", kDocument);
  const QString window = startEditor(tex);
  ASSERT_FALSE(window.isEmpty());

  auto services = [&] {
    return bus.names().filter(QRegularExpression(QStringLiteral("^org\\.pwmt\\.zathura\\.PID-")));
  };
  auto page = [&](const QString &service) {  // zathura counts pages from 0
    return bus.uintProperty(service, "/org/pwmt/zathura", "org.pwmt.zathura", "pagenumber");
  };
  auto zathuras = [&] {
    QList<qint64> found;
    for (qint64 pid : startedViewers())
      if (QFileInfo(ProcessCommandLine(pid).value(0)).fileName() == QLatin1String("zathura"))
        found << pid;
    return found;
  };

  caretToLine(window, 8);  // the paragraph of page 2
  press(window, {"F12"});
  QString service;
  ASSERT_TRUE(WaitUntil([&] { return services().size() == 1 && page(service = services().first()) == 1; }, 30000))
      << "zathura shows page " << page(service) << " of " << services().size() << " viewers";
  const qint64 viewer = service.section('-', -1).toLongLong();

  caretToLine(window, 12);  // the paragraph of page 3
  type(window, "x");
  press(window, {"F12"});
  EXPECT_TRUE(WaitUntil([&] { return page(service) == 2; }, 30000)) << "zathura shows page " << page(service);
  EXPECT_TRUE(ReadWholeFile(tex).contains("\nxThird page paragraph.\n")) << "the edit was not saved before the run";
  // The zathura started for the second search hands it over to the first and ends.
  EXPECT_TRUE(WaitUntil([&] {
    const QList<qint64> running = zathuras();
    return running.size() == 1 && running.first() == viewer;
  }, 10000)) << zathuras().size() << " zathura processes";
  EXPECT_EQ(services(), QStringList{service});
}

TEST_F(ViewerFromEditor, CtrlBStartsXdviAtTheCaretLine) {
  writeSettings({"[TeX]", "Compiler=pLaTeX", "Language=日本語", "SourceSpecial=Yes", "DisplayCompiling=No"});
  const QString tex = writeFile("doc.tex", kDocument);
  const QString dvi = dir.filePath("doc.dvi");
  const QString window = startEditor(tex);
  ASSERT_FALSE(window.isEmpty());

  caretToLine(window, 8);
  press(window, {"ctrl+b"});
  // xdvi is a wrapper script that runs the viewer itself, xdvi.bin, with the same options.
  // xdvi.bin forks helpers that end at once, so the command line is taken as it is found.
  QStringList commandLine;
  ASSERT_TRUE(WaitUntil([&] {
    FindProcesses([&](qint64, const QStringList &args) {
      if (commandLine.isEmpty() && QFileInfo(args.first()).fileName() == QLatin1String("xdvi.bin") && args.last() == dvi)
        commandLine = args;
      return false;
    });
    return !commandLine.isEmpty();
  }, 30000)) << "no xdvi shows " << dvi.toStdString();
  const qsizetype at = commandLine.indexOf("-sourceposition");
  ASSERT_GE(at, 0) << commandLine.join(' ').toStdString();
  EXPECT_EQ(commandLine.value(at + 1).toStdString(), ("8 " + tex).toStdString());
  EXPECT_FALSE(x.waitForWindow("^xdvik: +doc ", 10000).isEmpty()) << "xdvi shows no window";
}
} // namespace
