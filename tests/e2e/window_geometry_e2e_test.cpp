// Where the built program's windows end up under a real window manager (openbox): the
// Window menu's arrangements inside a work area that panels make smaller than the screen,
// the log window above the main window it belongs to, and the window's size kept across
// sessions that end while the log window shows.

#include "EditorDesktop.h"
#include "config/IniFile.h"
#include "platform/WindowArrangement.h"

#include <QFile>
#include <QList>
#include <QRect>
#include <QRegularExpression>

#include <memory>
#include <vector>

namespace {

std::string Show(const QRect &r) {
  return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

// Window ids as X tools print them (decimal from xdotool, hexadecimal from xprop).
quint64 WindowId(const QString &text) {
  bool ok = false;
  const quint64 id = text.trimmed().toULongLong(&ok, 0);
  return ok ? id : 0;
}

QList<quint64> WindowIds(const QString &xpropLine) {
  QList<quint64> ids;
  static const QRegularExpression hex(QStringLiteral("0x[0-9a-fA-F]+"));
  for (auto it = hex.globalMatch(xpropLine); it.hasNext();)
    ids << WindowId(it.next().captured());
  return ids;
}

class WindowGeometry : public EditorDesktop {
protected:
  void SetUp() override {
    EditorDesktop::SetUp();
    if (HasFatalFailure())
      return;
    startWindowManager();
  }

  void TearDown() override {
    others.clear();
    editor.reset();
    windowManager.reset();
  }

  // Gives the screen panels: openbox keeps margins free as a panel would, and announces the
  // smaller work area on the root window.  The window manager session reads its settings
  // from rc.xml in the test's folder, and reads them again when told to.
  QRect reserveMargins(int left, int top, int right, int bottom) {
    const QString config = QStringLiteral("<?xml version=\"1.0\"?>\n<openbox_config xmlns=\"http://openbox.org/3.4/rc\">"
                                          "<margins><top>%1</top><bottom>%2</bottom><left>%3</left><right>%4</right>"
                                          "</margins></openbox_config>\n")
                               .arg(top)
                               .arg(bottom)
                               .arg(left)
                               .arg(right);
    EXPECT_TRUE(WriteWholeFile(dir.filePath("rc.xml"), config.toUtf8()));
    x.run("openbox", {"--reconfigure"});
    const QRect expected(left, top, 1920 - left - right, 1080 - top - bottom);
    QRect area;
    EXPECT_TRUE(WaitUntil([&] { return (area = workArea()) == expected; }, 5000)) << "work area " << Show(area);
    return area;
  }

  QRect workArea() {
    static const QRegularExpression re(QStringLiteral("=\\s*(\\d+),\\s*(\\d+),\\s*(\\d+),\\s*(\\d+)"));
    const QRegularExpressionMatch m = re.match(x.run("xprop", {"-root", "_NET_WORKAREA"}));
    return m.hasMatch() ? QRect(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(),
                                m.captured(4).toInt())
                        : QRect();
  }

  // Another instance beside the one startEditor keeps, sharing its folders and settings.
  QString startAnother(const QString &file) {
    others.push_back(std::make_unique<EditorProcess>(x, dir.filePath("quorlix.Ini")));
    QProcess &p = others.back()->process();
    QProcessEnvironment env = bus.environment(p.processEnvironment());
    env.insert("XDG_RUNTIME_DIR", dir.filePath("runtime"));
    env.insert("QUORLIX_INSTANCE_DIR", dir.filePath("instances"));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(dir.path());
    others.back()->start({file});
    return x.waitForWindow(QRegularExpression::escape(file + " - Quorlix") + "$");
  }

  void activate(const QString &id) {
    x.run("xdotool", {"windowactivate", "--sync", id});
    // The program hears of the activation a moment after the window manager records it, and
    // the instances order themselves by when they heard it.
    QThread::msleep(150);
  }

  // The client windows from the bottom of the stack up, as the window manager stacks them.
  QList<quint64> stackingOrder() { return WindowIds(x.run("xprop", {"-root", "_NET_CLIENT_LIST_STACKING"})); }

  std::vector<std::unique_ptr<EditorProcess>> others;
};

struct ArrangementCase {
  const char *name;
  const char *menuKey; // the item's accelerator in the Window menu
  WindowArrangement arrangement;
  int windows;
};

void PrintTo(const ArrangementCase &c, std::ostream *os) { *os << c.name << " x" << c.windows; }

class Arrangement : public WindowGeometry, public ::testing::WithParamInterface<ArrangementCase> {};

// Panels at the top and left of the screen, one more pixel of them at the bottom: every
// arranged window's frame, title bar and status bar included, lies inside what is left, at
// its offset; rows and columns do not overlap.
TEST_P(Arrangement, EveryFrameLiesInsideTheWorkArea) {
  const ArrangementCase &c = GetParam();
  writeSettings({});
  const QRect area = reserveMargins(30, 40, 0, 21);
  ASSERT_FALSE(area.isEmpty());

  QStringList windows;
  for (int i = 0; i < c.windows; ++i) {
    const QString file = writeFile(QStringLiteral("w%1.tex").arg(i), "% text\n");
    windows << (i == 0 ? startEditor(file) : startAnother(file));
    ASSERT_FALSE(windows.last().isEmpty()) << "window " << i;
  }
  // Activated last to first: the first, whose menu is used, is the most recent, and the
  // arrangement takes them in that order.
  for (int i = c.windows - 1; i >= 0; --i)
    activate(windows[i]);
  const QSize ownFrame = x.frameGeometry(windows[0]).size();
  press(windows[0], {"alt+w", c.menuKey});

  auto frames = [&] {
    QList<QRect> all;
    for (const QString &w : windows)
      all << x.frameGeometry(w);
    return all;
  };
  QList<QRect> expected;
  for (int i = 0; i < c.windows; ++i)
    expected << ArrangedWindowRect(c.arrangement, area, c.windows, i, ownFrame);
  QList<QRect> placed;
  WaitUntil([&] { return (placed = frames()) == expected; }, 5000);
  for (int i = 0; i < c.windows; ++i) {
    EXPECT_TRUE(area.contains(placed[i])) << "window " << i << " at " << Show(placed[i]) << " outside "
                                          << Show(area);
    EXPECT_EQ(Show(placed[i]), Show(expected[i])) << "window " << i;
    for (int j = 0; j < i && c.arrangement != WindowArrangement::Tile; ++j) {
      EXPECT_FALSE(placed[i].intersects(placed[j])) << "windows " << j << " and " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Window, Arrangement,
                         ::testing::Values(ArrangementCase{"Vertical", "v", WindowArrangement::Vertical, 3},
                                           ArrangementCase{"Horizontal", "h", WindowArrangement::Horizontal, 2},
                                           ArrangementCase{"Tile", "t", WindowArrangement::Tile, 3}),
                         [](const auto &info) { return std::string(info.param.name); });

// Line 4 holds an undefined control sequence.
QByteArray ErrorDocument() {
  return "\\documentclass{article}\n\\begin{document}\nText.\n\\undefinedcontrolsequence\n\\end{document}\n";
}

// The log window overlaps the main window's lowest 10 pixels.  It belongs to the main window,
// so the window manager keeps it above: its title bar stays in sight when the main window
// is raised, as it is when the caret goes to the error.
TEST_F(WindowGeometry, TheLogWindowStaysAboveItsMainWindow) {
  writeSettings({"[TeX]", "Compiler=pdflatex", "Language=英語", "DisplayCompiling=No"});
  const QString window = startEditor(writeFile("err.tex", ErrorDocument()));
  ASSERT_FALSE(window.isEmpty());
  press(window, {"F12"});
  const QString log = x.waitForWindow("^エラーメッセージ$", 30000);
  ASSERT_FALSE(log.isEmpty()) << "no log window";
  const QString box = x.waitForWindow("^Quorlix$");
  if (!box.isEmpty())
    press(box, {"Return"});

  const QList<quint64> transientFor = WindowIds(x.run("xprop", {"-id", log, "WM_TRANSIENT_FOR"}));
  EXPECT_EQ(transientFor, QList<quint64>{WindowId(window)}) << "the log window does not belong to the main window";

  // The user clicks into the main window: it comes to the front, and the log with it.
  activate(window);
  const quint64 mainId = WindowId(window), logId = WindowId(log);
  QList<quint64> stack;
  EXPECT_TRUE(WaitUntil([&] {
    stack = stackingOrder();
    return stack.contains(mainId) && stack.indexOf(logId) > stack.indexOf(mainId);
  }, 5000)) << "the log window is stacked below the main window";

  const QRect mainFrame = x.frameGeometry(window), logFrame = x.frameGeometry(log);
  EXPECT_EQ(logFrame.top(), mainFrame.bottom() + 1 - 10) << "main " << Show(mainFrame) << ", log " << Show(logFrame);
  EXPECT_TRUE(QRect(0, 0, 1920, 1080).contains(logFrame)) << Show(logFrame);
}

// The log window borrows the lower quarter of the main window's height while it shows; a
// session that ends meanwhile saves the height the window had, not what it lent.
TEST_F(WindowGeometry, ClosingWhileTheLogShowsSavesTheWholeHeight) {
  writeSettings({"[TeX]", "Compiler=pdflatex", "Language=英語", "DisplayCompiling=No"});
  const QString window = startEditor(writeFile("err.tex", ErrorDocument()));
  ASSERT_FALSE(window.isEmpty());
  const QRect before = x.clientGeometry(window);
  press(window, {"F12"});
  ASSERT_FALSE(x.waitForWindow("^エラーメッセージ$", 30000).isEmpty()) << "no log window";
  const QString box = x.waitForWindow("^Quorlix$");
  if (!box.isEmpty())
    press(box, {"Return"});
  ASSERT_TRUE(WaitUntil([&] { return x.clientGeometry(window).height() == before.height() * 3 / 4; }, 5000))
      << "the main window did not lend the log its share";

  press(window, {"alt+f", "x"}); // 終了(&X)
  ASSERT_TRUE(editor->waitForExit(10000)) << "the editor did not end";
  IniFile ini;
  ASSERT_TRUE(ini.load(dir.filePath("quorlix.Ini")));
  EXPECT_EQ(ini.readInteger("Window", "Height", -1), before.height());
  EXPECT_EQ(ini.readInteger("Window", "Width", -1), before.width());
}

} // namespace
