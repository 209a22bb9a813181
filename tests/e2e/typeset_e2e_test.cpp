// Typesetting with F12 in the built program under Xvfb, with the real TeX Live engines:
// the paper of the document class reaches the PDF, and an error stops the run with the
// caret on the error line, the log window below the main window and the explanation box;
// once the error is taken out, each engine's run ends as a PDF in the viewer.

#include "EditorDesktop.h"

#include <QFileInfo>
#include <QProcess>

namespace {

class Typeset : public EditorDesktop {};

QString pdfinfo(const QString &pdf) {
  QProcess p;
  p.start("pdfinfo", {pdf});
  p.waitForFinished(10000);
  return p.exitCode() == 0 ? QString::fromUtf8(p.readAllStandardOutput()) : QString();
}

TEST_F(Typeset, LandscapeA4DocumentClassGivesALandscapeA4Pdf) {
  writeSettings({"[TeX]", "Compiler=pLaTeX", "Language=日本語", "DisplayCompiling=No", "[PDF]", "PDFReader=zathura"});
  const QString tex = writeFile("land.tex", "\\documentclass[a4paper,landscape]{jarticle}\n"
                                            "\\begin{document}\n"
                                            "横向きの A4 の文書です。\n"
                                            "\\end{document}\n");
  const QString pdf = dir.filePath("land.pdf");
  const QString window = startEditor(tex);
  ASSERT_FALSE(window.isEmpty());

  press(window, {"F12"});
  QString info;
  ASSERT_TRUE(WaitUntil([&] { return (info = pdfinfo(pdf)).contains("Page size:"); }, 30000)) << "no PDF was made";
  EXPECT_TRUE(info.contains("841.89 x 595.28")) << info.toStdString();

  // The run ends by showing the PDF in the configured viewer.
  const auto shown = [&] {
    for (const QString &name : bus.names())
      if (name.startsWith("org.pwmt.zathura.PID-") &&
          bus.stringProperty(name, "/org/pwmt/zathura", "org.pwmt.zathura", "filename") == pdf)
        return true;
    return false;
  };
  EXPECT_TRUE(WaitUntil(shown)) << "zathura does not show " << pdf.toStdString();
}

struct ErrorCase {
  const char *compiler;
  const char *language;
  const char *documentClass;
  bool dviEngine;  // the run would go on with dvipdfmx
};

void PrintTo(const ErrorCase &c, std::ostream *os) { *os << c.compiler; }

// Under a window manager: the log window's place counts its frame.
class TypesetError : public EditorDesktop, public ::testing::WithParamInterface<ErrorCase> {
protected:
  void SetUp() override {
    EditorDesktop::SetUp();
    if (HasFatalFailure())
      return;
    startWindowManager();
  }
};

// Line 7 holds an undefined control sequence.
QByteArray ErrorDocument(const char *documentClass) {
  return QByteArray("\\documentclass{") + documentClass + "}\n"
         "\\begin{document}\n"
         "First paragraph.\n"
         "\n"
         "Text before the error.\n"
         "\n"
         "\\undefinedcontrolsequence after it.\n"
         "\n"
         "\\end{document}\n";
}

TEST_P(TypesetError, StopsAtTheErrorWithTheLogBelowAndTheExplanation) {
  const ErrorCase &c = GetParam();
  // A viewer that records being asked: the Show-PDF step must not be reached.
  const QString called = dir.filePath("viewer-called");
  const QString viewer = writeFile("viewer.sh", "#!/bin/sh\necho \"$@\" > '" + called.toUtf8() + "'\n");
  QFile::setPermissions(viewer, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  writeSettings({"[TeX]", QStringLiteral("Compiler=%1").arg(c.compiler), QStringLiteral("Language=%1").arg(c.language),
                 "DisplayCompiling=No", "[PDF]", "PDFReader=" + viewer});
  const QByteArray document = ErrorDocument(c.documentClass);
  const QString tex = writeFile("err.tex", document);
  const QString window = startEditor(tex);
  ASSERT_FALSE(window.isEmpty());
  const QRect before = x.clientGeometry(window);

  press(window, {"F12"});
  const QString log = x.waitForWindow("^エラーメッセージ$", 30000);
  ASSERT_FALSE(log.isEmpty()) << "no log window";
  const QString box = x.waitForWindow("^Quorlix$");
  EXPECT_FALSE(box.isEmpty()) << "no explanation box";

  // The main window keeps three quarters of its height, the log takes the last quarter;
  // their outer edges, title bar and frame included, overlap by 10 pixels and line up.
  QRect main, below, mainFrame, belowFrame;
  const bool placed = WaitUntil([&] {
    main = x.clientGeometry(window);
    below = x.clientGeometry(log);
    mainFrame = x.frameGeometry(window);
    belowFrame = x.frameGeometry(log);
    return main.height() == before.height() * 3 / 4 && below.height() == before.height() / 4 &&
           belowFrame.top() == mainFrame.bottom() + 1 - 10 && belowFrame.left() == mainFrame.left() &&
           belowFrame.width() == mainFrame.width();
  }, 5000);
  auto show = [](const QRect &r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
  };
  EXPECT_TRUE(placed) << "client areas: before " << show(before) << ", main " << show(main) << ", log " << show(below)
                      << "; frames: main " << show(mainFrame) << ", log " << show(belowFrame);

  if (!box.isEmpty()) {
    press(box, {"Return"});
    EXPECT_TRUE(WaitUntil([&] { return x.run("xdotool", {"search", "--onlyvisible", "--name", "^Quorlix$"}).isEmpty(); },
                          5000))
        << "the explanation box stayed";
  }
  // Where the caret went shows in where a typed marker lands.
  const auto [line, text] = markCaretAndSave(window, tex, "QXMARK");
  EXPECT_EQ(line, 7);
  EXPECT_EQ(text.toStdString(), "QXMARK\\undefinedcontrolsequence after it.");
  // The run has ended once the box is answered: nothing came after the engine.
  if (c.dviEngine) {
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("err.pdf"))) << "dvipdfmx ran after the error";
  }
  EXPECT_FALSE(QFileInfo::exists(called)) << "the viewer was started after the error";

  // With the line taken out, the next F12 ends as a PDF in the viewer.
  press(window, {"Home", "shift+End", "Delete", "F12"});
  EXPECT_TRUE(WaitUntil([&] { return pdfinfo(dir.filePath("err.pdf")).contains("Page size:"); }, 30000))
      << "no PDF after the error was taken out";
  EXPECT_TRUE(WaitUntil([&] { return QFileInfo::exists(called); }, 10000)) << "the viewer was not started";
  EXPECT_EQ(QString::fromUtf8(ReadWholeFile(called)).trimmed(), dir.filePath("err.pdf"));
}

INSTANTIATE_TEST_SUITE_P(Typeset, TypesetError,
                         ::testing::Values(ErrorCase{"pLaTeX", "日本語", "jarticle", true},
                                           ErrorCase{"upLaTeX", "日本語", "ujarticle", true},
                                           ErrorCase{"pdflatex", "英語", "article", false},
                                           ErrorCase{"LuaLaTeX", "英語", "article", false}),
                         [](const auto &info) { return std::string(info.param.compiler); });

} // namespace

namespace {
// An error in an \input file is shown in that file, in a window of its own, never at the
// same line number of the main file.
TEST_F(Typeset, AnErrorInAnInputFileOpensThatFileAtTheErrorLine) {
  writeSettings({"[TeX]", "Compiler=pdflatex", "Language=英語", "DisplayCompiling=No"});
  const QString main = writeFile("main.tex", "\\documentclass{article}\n\\begin{document}\nIntro.\n"
                                             "\\input{chapter1}\n\\end{document}\n");
  const QString chapter = writeFile("chapter1.tex", "Line one.\nLine two.\nA \\undefinedmacro here.\nLine four.\n");
  const QString window = startEditor(main);
  ASSERT_FALSE(window.isEmpty());
  press(window, {"F12"});
  const QString opened = x.waitForWindow(QRegularExpression::escape(chapter + " - Quorlix") + "$", 30000);
  ASSERT_FALSE(opened.isEmpty()) << "chapter1.tex was not opened";
  const auto [line, text] = markCaretAndSave(opened, chapter, "Q");
  EXPECT_EQ(line, 3);
  EXPECT_EQ(text, "QA \\undefinedmacro here.");
  EXPECT_EQ(ReadWholeFile(main).count('Q'), 0);
}
} // namespace
