// The typeset command with the real TeX engines.

#include "ScriptedPrompts.h"
#include "app/MainWindow.h"
#include "workbench/StatusPanels.h"
#include "document/DocumentController.h"
#include "editor/TextEditor.h"
#include "typeset/LogWindow.h"
#include "typeset/TypesetController.h"

#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "TestFiles.h"

namespace {
QString pdfInfo(const QString &pdf) {
  QProcess p;
  p.start("pdfinfo", {pdf});
  if (!p.waitForFinished(20000))
    return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}

struct Engine {
  const char *compiler;
  const char *language;
  const char *documentClass;
};

class TypesetTest : public ::testing::TestWithParam<Engine> {
protected:
  void SetUp() override {
    const Engine &e = GetParam();
    WriteWholeFile(dir.filePath("quorlix.Ini"),
              QByteArray("[TeX]\r\nCompiler=") + e.compiler + "\r\nLanguage=" + e.language + "\r\n");
    qputenv("QUORLIX_SETTINGS", dir.filePath("quorlix.Ini").toUtf8());
    form = std::make_unique<MainWindow>();
    form->setPrompts(std::unique_ptr<Prompts>(prompts = new ScriptedPrompts));
    typeset = form->typesetController();
    form->show();
  }
  void TearDown() override {
    form->documentEditor()->setDocumentModified(false);
    form.reset();
    qunsetenv("QUORLIX_SETTINGS");
  }
  void open(const QString &name, const QByteArray &text) {
    const QString path = dir.filePath(name);
    ASSERT_TRUE(WriteWholeFile(path, text));
    ASSERT_TRUE(form->documentController()->openFile(path));
  }

  QTemporaryDir dir;
  std::unique_ptr<MainWindow> form;
  TypesetController *typeset = nullptr;
  ScriptedPrompts *prompts = nullptr;
};

TEST_P(TypesetTest, AnUndefinedCommandStopsTheRunAtItsLineAndIsExplained) {
  const Engine &e = GetParam();
  open("err.tex", QByteArray("\\documentclass{") + e.documentClass + "}\n\\begin{document}\n"
                  "line three\n\nline five\n\nthis is \\undefinedcommand here\n\\end{document}\n" +
                  QByteArray("%\n").repeated(80));  // long enough to scroll
  QSignalSpy pdf(typeset, &TypesetController::showPdfRequested);
  typeset->typeset();

  EXPECT_TRUE(typeset->errorFound());
  EXPECT_EQ(form->documentEditor()->caretLine(), 7);
  EXPECT_EQ(form->documentEditor()->caretColumn(), 1);
  EXPECT_EQ(form->documentEditor()->topLine(), 4);
  ASSERT_NE(typeset->logWindow(), nullptr);
  EXPECT_EQ(typeset->logWindow()->windowTitle(), "エラーメッセージ");
  EXPECT_TRUE(typeset->logWindow()->isVisible());
  ASSERT_FALSE(prompts->texts.isEmpty());
  EXPECT_EQ(prompts->texts.last(), "未定義のコマンドがあります。\nコマンドの名称が正しいかどうかを確認してください。");
  EXPECT_EQ(pdf.count(), 0);  // no viewer
  if (QByteArray(e.compiler) == "pLaTeX" || QByteArray(e.compiler) == "upLaTeX") {
    EXPECT_FALSE(QFile::exists(dir.filePath("err.pdf")));  // and no dvipdfmx
  }
}

TEST_P(TypesetTest, AGoodDocumentEndsAsAPdf) {
  const Engine &e = GetParam();
  open("ok.tex", QByteArray("\\documentclass[a4paper,landscape]{") + e.documentClass +
                     "}\n\\begin{document}\nHello.\n\\end{document}\n");
  QSignalSpy pdf(typeset, &TypesetController::showPdfRequested);
  typeset->typeset();
  EXPECT_FALSE(typeset->errorFound());
  ASSERT_EQ(pdf.count(), 1);
  EXPECT_EQ(pdf.at(0).at(0).toString(), dir.filePath("ok.pdf"));
  const QString info = pdfInfo(dir.filePath("ok.pdf"));
  ASSERT_FALSE(info.isEmpty()) << "pdfinfo is missing or the PDF was not made";
  if (QByteArray(e.compiler) == "pLaTeX" || QByteArray(e.compiler) == "upLaTeX") {
    EXPECT_TRUE(info.contains("841.89 x 595.28")) << info.toStdString();  // landscape A4 from dvipdfmx -l -p a4
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, TypesetTest,
                         ::testing::Values(Engine{"pLaTeX", "日本語", "jarticle"},
                                           Engine{"upLaTeX", "日本語", "ujarticle"},
                                           Engine{"pdflatex", "英語", "article"},
                                           Engine{"LuaLaTeX", "英語", "article"}),
                         [](const auto &info) { return std::string(info.param.compiler); });

// A window with its own settings, typesetting one file.
class Typeset : public ::testing::Test {
protected:
  void start(const QByteArray &settings, const QString &name, const QByteArray &text) {
    ASSERT_TRUE(WriteWholeFile(dir.filePath("quorlix.Ini"), settings));
    qputenv("QUORLIX_SETTINGS", dir.filePath("quorlix.Ini").toUtf8());
    form = std::make_unique<MainWindow>();
    form->setPrompts(std::unique_ptr<Prompts>(prompts = new ScriptedPrompts));
    typeset = form->typesetController();
    ASSERT_TRUE(WriteWholeFile(dir.filePath(name), text));
    ASSERT_TRUE(form->documentController()->openFile(dir.filePath(name)));
  }
  void TearDown() override {
    form.reset();
    qunsetenv("QUORLIX_SETTINGS");
  }

  QTemporaryDir dir;
  std::unique_ptr<MainWindow> form;
  TypesetController *typeset = nullptr;
  ScriptedPrompts *prompts = nullptr;
};

TEST_F(Typeset, AShiftJISDocumentIsTypesetWithItsKanjiEncoding) {
  // 日本語 in Shift-JIS, then an error on line 4 so the log's context line is checked.
  start("[TeX]\r\nCompiler=pLaTeX\r\n", "sj.tex",
        "\\documentclass{jarticle}\r\n\\begin{document}\r\n\x93\xFA\x96\x7B\x8C\xEA\r\n\\oops\r\n\\end{document}\r\n");
  ASSERT_EQ(form->statusPanels().panelText(StatusPanels::Encoding), "日本語(Shift-JIS)");
  typeset->typeset();
  EXPECT_TRUE(typeset->errorFound());
  EXPECT_EQ(form->documentEditor()->caretLine(), 4);
}

TEST_F(Typeset, AMissingEngineSaysItCannotBeStarted) {
  start("[TeX]\r\nCompiler=pLaTeX\r\nTeXBinPath=/nonexistent/bin\r\n", "a.tex", "\\documentclass{jarticle}\n");
  typeset->typeset();
  ASSERT_EQ(prompts->texts.size(), 1);
  EXPECT_EQ(prompts->texts[0], "/nonexistent/bin/platex を起動できません");
}
} // namespace
