// The Asymptote command as a user runs it in the built program under Xvfb, with the real asy:
// a drawing made from the Asy menu builds to a PDF the viewer shows (2D, and 3D, which asy
// renders on the X display), and a syntax error puts the caret at the position asy reports
// with asy's message in the pane below the editor.

#include "EditorDesktop.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace {

class Asymptote : public EditorDesktop {
protected:
  void SetUp() override {
    EditorDesktop::SetUp();
    ASSERT_FALSE(QStandardPaths::findExecutable("asy").isEmpty()) << "asy (Debian package asymptote) is needed";
    writeSettings({"[TeX]", "Language=日本語", "[PDF]", "PDFReader=zathura", "[Editor]", "IMEAutoCtrl=No"});
  }
  void settle() { QThread::msleep(300); }
  QString open(const QString &file) {
    const QString window = startEditor(file);
    // Wide enough for every menu of the bar: one that does not fit has no Alt key.
    if (!window.isEmpty())
      x.run("xdotool", {"windowsize", "--sync", window, "1400", "700"});
    return window;
  }
  // Answers the one-line question titled `title` as a keyboard types (XTEST).
  void answer(const QString &title, const QString &typed) {
    const QString dialog = x.waitForWindow("^" + title + "$");
    ASSERT_FALSE(dialog.isEmpty()) << title.toStdString();
    settle();
    focus(dialog);
    if (!typed.isEmpty())
      x.run("xdotool", {"type", "--delay", "30", typed});
    x.run("xdotool", {"key", "Return"});
    settle();
  }
  void menu(const QString &window, const QStringList &keys) {
    press(window, {keys.first()});
    settle();
    for (const QString &key : keys.mid(1)) {
      x.run("xdotool", {"key", key});
      settle();
    }
  }
  bool zathuraShows(const QString &pdf) {
    return WaitUntil([&] {
      for (const QString &name : bus.names())
        if (name.startsWith("org.pwmt.zathura.PID-") &&
            bus.stringProperty(name, "/org/pwmt/zathura", "org.pwmt.zathura", "filename") == pdf)
          return true;
      return false;
    }, 20000);
  }
  // The text of the log pane, the lower third of the editing area: selected with the mouse,
  // which puts it in the primary selection.
  QString paneText(const QString &window) {
    const QRect client = x.clientGeometry(window);
    const int top = client.height() * 2 / 3 + 20, bottom = client.height() - 40;
    x.run("xdotool", {"mousemove", "--window", window, "60", QString::number(top)});
    x.run("xdotool", {"mousedown", "1"});
    x.run("xdotool", {"mousemove", "--window", window, QString::number(client.width() - 30), QString::number(bottom)});
    x.run("xdotool", {"mouseup", "1"});
    settle();
    return x.run("xclip", {"-o", "-selection", "primary"});
  }
};

TEST_F(Asymptote, A2DDrawingFromTheMenuBuildsAndIsShown) {
  const QString file = writeFile("fig one.asy", "");
  const QString window = open(file);
  ASSERT_FALSE(window.isEmpty());
  menu(window, {"alt+v", "t"});          // テンプレート
  menu(window, {"alt+v", "l"});          // 線分: start, end, the width offered
  answer("線分を描く", "0,0");
  answer("線分を描く", "2,1");
  answer("線分を描く", "");
  menu(window, {"alt+f", "g"});          // Asymptote実行
  const QString pdf = dir.filePath("fig one.pdf");
  EXPECT_TRUE(WaitUntil([&] { return QFileInfo(pdf).size() > 0; }, 30000)) << "no PDF";
  EXPECT_TRUE(zathuraShows(pdf)) << "zathura does not show " << pdf.toStdString();
  const QByteArray saved = ReadWholeFile(file);
  EXPECT_TRUE(saved.startsWith("settings.outformat = \"pdf\";")) << saved.toStdString();
  EXPECT_TRUE(saved.contains("draw((0,0)--(2,1), linewidth(0.7pt));")) << saved.toStdString();
}

TEST_F(Asymptote, ASyntaxErrorPutsTheCaretAtItsPositionWithAsysMessageBelow) {
  const QString file = writeFile("err.asy", "size(4cm);\ndraw((0,0)--(1,1)) foo;\n");
  const QString window = open(file);
  ASSERT_FALSE(window.isEmpty());
  menu(window, {"alt+f", "g"});
  const QString box = x.waitForWindow("^エラー$", 30000);
  ASSERT_FALSE(box.isEmpty()) << "no error box";
  press(box, {"Return"});
  EXPECT_TRUE(WaitUntil([&] { return x.run("xdotool", {"search", "--onlyvisible", "--name", "^エラー$"}).isEmpty(); }, 5000));
  // asy: "err.asy: 2.20": the caret stands before "foo".
  const auto [line, text] = markCaretAndSave(window, file, "QX");
  EXPECT_EQ(line, 2);
  EXPECT_EQ(text, "draw((0,0)--(1,1)) QXfoo;");
  const QString pane = paneText(window);
  EXPECT_TRUE(pane.contains("err.asy: 2.20: syntax error")) << pane.toStdString();
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("err.pdf")));
}

TEST_F(Asymptote, A3DDrawingFromTheMenuBuildsOnTheDisplay) {
  const QString file = writeFile("box.asy", "");
  const QString window = open(file);
  ASSERT_FALSE(window.isEmpty());
  menu(window, {"alt+v", "3", "t"});     // &3D, テンプレート
  menu(window, {"alt+v", "3", "b"});     // 直方体: two corners, the width offered
  answer("直方体を描く", "0,0,0");
  answer("直方体を描く", "1,2,1");
  answer("直方体を描く", "");
  menu(window, {"alt+f", "g"});
  const QString pdf = dir.filePath("box.pdf");
  EXPECT_TRUE(WaitUntil([&] { return QFileInfo(pdf).size() > 0; }, 60000)) << "no PDF";
  EXPECT_TRUE(zathuraShows(pdf)) << "zathura does not show " << pdf.toStdString();
  EXPECT_TRUE(ReadWholeFile(file).contains("import three;"));
}

} // namespace
