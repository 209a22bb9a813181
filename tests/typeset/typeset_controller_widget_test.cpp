// The typeset command with the real TeX engines.  The run of each engine as a user starts it
// is in tests/e2e/typeset_e2e_test.cpp; here one engine shows the details of the command.

#include "ScriptedPrompts.h"
#include "app/MainWindow.h"
#include "workbench/StatusPanels.h"
#include "document/DocumentController.h"
#include "editor/TextEditor.h"
#include "typeset/LogWindow.h"
#include "typeset/TypesetController.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <unistd.h>

#include "Processes.h"
#include "TestFiles.h"

namespace {
QString pdfInfo(const QString &pdf) {
  QProcess p;
  p.start("pdfinfo", {pdf});
  if (!p.waitForFinished(20000))
    return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}

// Field `index` (1-based, as proc(5) counts) of /proc/<pid>/stat.
qint64 StatField(qint64 pid, int index) {
  const QByteArray stat = ReadProcFile(pid, "stat");
  const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
  return index - 3 < fields.size() ? fields.at(index - 3).toLongLong() : -1;
}

// The live processes this test process started: the engine of a run.
QList<qint64> Children() {
  const qint64 self = ::getpid();
  return FindProcesses([self](qint64 pid, const QStringList &) { return StatField(pid, 4) == self; });
}

QList<qint64> ProcessGroup(qint64 group) {
  return FindProcesses([group](qint64 pid, const QStringList &) { return StatField(pid, 5) == group; });
}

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
    if (form)
      form->documentEditor()->setDocumentModified(false);
    form.reset();
    qunsetenv("QUORLIX_SETTINGS");
  }
  // A stand-in for the engine named `program` in a TeXBinPath folder.
  QString fakeEngine(const QString &program, const QByteArray &script) {
    QDir(dir.path()).mkdir("bin");
    const QString path = dir.filePath("bin/" + program);
    EXPECT_TRUE(WriteWholeFile(path, script));
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return dir.filePath("bin");
  }

  QTemporaryDir dir;
  std::unique_ptr<MainWindow> form;
  TypesetController *typeset = nullptr;
  ScriptedPrompts *prompts = nullptr;
};

TEST_F(Typeset, AnUndefinedCommandStopsTheRunAtItsLineAndIsExplained) {
  start("[TeX]\r\nCompiler=pLaTeX\r\nLanguage=日本語\r\n", "err.tex",
        QByteArray("\\documentclass{jarticle}\n\\begin{document}\n"
                   "line three\n\nline five\n\nthis is \\undefinedcommand here\n\\end{document}\n") +
            QByteArray("%\n").repeated(80));  // long enough to scroll
  form->show();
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
  EXPECT_FALSE(QFile::exists(dir.filePath("err.pdf")));  // and no dvipdfmx

  // Closing the document takes its log along.
  const QPointer<LogWindow> log = typeset->logWindow();
  form->documentEditor()->setDocumentModified(false);
  ASSERT_TRUE(form->documentController()->closeFile());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(log.isNull() || !log->isVisible());
  EXPECT_EQ(typeset->logWindow(), nullptr);
}

TEST_F(Typeset, AGoodDocumentEndsAsAPdfOfThePaperOfTheClassLine) {
  start("[TeX]\r\nCompiler=pLaTeX\r\nLanguage=日本語\r\n", "ok.tex",
        "\\documentclass[a4paper,landscape]{jarticle}\n\\begin{document}\nHello.\n\\end{document}\n");
  QSignalSpy pdf(typeset, &TypesetController::showPdfRequested);
  QSignalSpy running(typeset, &TypesetController::runningChanged);
  // The paper is the one of the text that was saved, whatever happens to it during the run.
  QTimer::singleShot(0, [&] {
    EXPECT_TRUE(typeset->isRunning());
    form->documentEditor()->setDocumentText("\\documentclass[b5paper]{jarticle}\n");
  });
  typeset->typeset();
  EXPECT_FALSE(typeset->errorFound());
  ASSERT_EQ(pdf.count(), 1);
  EXPECT_EQ(pdf.at(0).at(0).toString(), dir.filePath("ok.pdf"));
  ASSERT_EQ(running.count(), 2);
  EXPECT_TRUE(running.at(0).at(0).toBool());
  EXPECT_FALSE(running.at(1).at(0).toBool());
  const QString info = pdfInfo(dir.filePath("ok.pdf"));
  ASSERT_FALSE(info.isEmpty()) << "pdfinfo is missing or the PDF was not made";
  EXPECT_TRUE(info.contains("841.89 x 595.28")) << info.toStdString();  // landscape A4 from dvipdfmx -l -p a4
}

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

TEST_F(Typeset, ADeclinedSaveRunsNothing) {
  const QByteArray saved = "\\documentclass{jarticle}\r\n\\begin{document}\r\n\x93\xFA\x96\x7B\r\n\\end{document}\r\n";
  start("[TeX]\r\nCompiler=pLaTeX\r\n", "sj.tex", saved);
  // A character Shift-JIS cannot hold: the save asks, and the answer is no.
  form->documentEditor()->setCaret(3, 1);
  form->documentEditor()->replaceSelection(QStringLiteral("😀"));
  prompts->proceed = false;
  QSignalSpy running(typeset, &TypesetController::runningChanged);
  QSignalSpy pdf(typeset, &TypesetController::showPdfRequested);
  QSignalSpy dvi(typeset, &TypesetController::showDviRequested);

  typeset->typeset();
  typeset->buildDvi();

  EXPECT_EQ(prompts->texts.size(), 2);  // the two questions of the saves, and nothing else
  EXPECT_EQ(running.count(), 0);
  EXPECT_EQ(pdf.count() + dvi.count(), 0);
  EXPECT_FALSE(QFile::exists(dir.filePath("sj.log"))) << "the engine ran on the old file";
  EXPECT_FALSE(QFile::exists(dir.filePath("sj.dvi")));
  EXPECT_EQ(ReadWholeFile(dir.filePath("sj.tex")), saved);
}

TEST_F(Typeset, AnEngineThatCrashesIsAFailureNotTheOldLog) {
  const QString bin = fakeEngine("pdflatex", "#!/bin/sh\nkill -SEGV $$\n");
  start("[TeX]\r\nCompiler=pdflatex\r\nTeXBinPath=" + bin.toUtf8() + "\r\n", "old.tex",
        "\\documentclass{article}\n\\begin{document}\nx\n\\end{document}\n");
  // What an earlier, good run left.
  ASSERT_TRUE(WriteWholeFile(dir.filePath("old.log"), "This is pdfTeX\nOutput written on old.pdf (1 page).\n"));
  ASSERT_TRUE(WriteWholeFile(dir.filePath("old.pdf"), "%PDF-1.5\n"));
  QSignalSpy pdf(typeset, &TypesetController::showPdfRequested);
  typeset->typeset();
  EXPECT_EQ(pdf.count(), 0);
  ASSERT_EQ(prompts->texts.size(), 1);
  EXPECT_EQ(prompts->texts[0], "pdflatex が異常終了しました。");
  EXPECT_FALSE(typeset->isRunning());
}

// A document that never ends: TeX expands \x for ever, writing nothing.
const QByteArray kEndless = "\\documentclass{article}\n\\begin{document}\n\\def\\x{\\x}\\x\n\\end{document}\n";

// Calls `act` once the run's engine has been found among this process's children; gives up
// after 20 s (the run then goes on for ever and the test hangs, so it stops it).
void WhenTheEngineRuns(TypesetController *typeset, qint64 *engine, std::function<void()> act) {
  auto *poll = new QTimer;
  auto tries = std::make_shared<int>(0);
  QObject::connect(poll, &QTimer::timeout, poll, [=] {
    const QList<qint64> children = Children();
    if (children.isEmpty() && ++*tries < 200)
      return;
    *engine = children.value(0);
    poll->stop();
    poll->deleteLater();
    if (*engine == 0) {
      ADD_FAILURE() << "no engine was found";
      typeset->stop();
      return;
    }
    act();
  });
  poll->start(100);
}

TEST_F(Typeset, StopEndsTheEngineAndNothingRunsAfterIt) {
  start("[TeX]\r\nCompiler=pdflatex\r\n", "loop.tex", kEndless);
  QSignalSpy running(typeset, &TypesetController::runningChanged);
  QSignalSpy pdf(typeset, &TypesetController::showPdfRequested);
  qint64 engine = 0;
  bool runningWhenStopped = false;
  WhenTheEngineRuns(typeset, &engine, [&] {
    runningWhenStopped = typeset->isRunning();
    typeset->stop();
  });
  typeset->typeset();

  ASSERT_NE(engine, 0);
  EXPECT_TRUE(runningWhenStopped);
  EXPECT_FALSE(typeset->isRunning());
  ASSERT_EQ(running.count(), 2);
  EXPECT_FALSE(running.at(1).at(0).toBool());
  EXPECT_EQ(form->statusPanels().activity(), "タイプセットを中止しました。");
  EXPECT_EQ(pdf.count(), 0);
  EXPECT_TRUE(prompts->texts.isEmpty()) << prompts->texts.join('\n').toStdString();  // no log analysis
  EXPECT_EQ(typeset->logWindow(), nullptr);
  EXPECT_TRUE(ProcessEnded(engine));
  EXPECT_TRUE(ProcessGroup(engine).isEmpty()) << "something the engine started runs on";
  EXPECT_TRUE(Children().isEmpty());

  // The next run is not refused.
  form->documentEditor()->setDocumentText("\\documentclass{article}\n\\begin{document}\nHello.\n\\end{document}\n");
  typeset->typeset();
  EXPECT_EQ(pdf.count(), 1);
  EXPECT_TRUE(QFile::exists(dir.filePath("loop.pdf")));
  EXPECT_EQ(running.count(), 4);
}

// What the user has to stop a run from the window: Esc in the editor, or the typeset tool
// button, which stands for "stop" while a run goes on.
TEST_F(Typeset, EscAndTheTypesetButtonStopARunFromTheWindow) {
  start("[TeX]\r\nCompiler=pdflatex\r\n", "loop.tex", kEndless);
  form->show();
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  const std::pair<const char *, std::function<void()>> ways[] = {
      {"Esc", [&] { QTest::keyClick(form->documentEditor(), Qt::Key_Escape); }},
      {"button", [&] { form->action("PDFBuildButton")->trigger(); }},
  };
  for (const auto &[way, press] : ways) {
    form->documentEditor()->setFocus();
    qint64 engine = 0;
    QString tip;
    WhenTheEngineRuns(typeset, &engine, [&] {
      tip = form->action("PDFBuildButton")->toolTip();
      press();
    });
    form->action("TypeSetMenu")->trigger();
    ASSERT_NE(engine, 0) << way;
    EXPECT_TRUE(tip.contains("中止")) << way;
    EXPECT_FALSE(typeset->isRunning()) << way;
    EXPECT_TRUE(ProcessEnded(engine)) << way;
    EXPECT_EQ(form->statusPanels().activity(), "タイプセットを中止しました。") << way;
    EXPECT_EQ(form->action("PDFBuildButton")->toolTip(), "pdf作成・表示") << way;
  }
}

// The window's close path calls abandon(): the wait returns later into a window that is
// going, and nothing more may run, dvipdfmx least of all.
TEST_F(Typeset, AnAbandonedRunDoesNothingMoreWhenItsWaitReturns) {
  start("[TeX]\r\nCompiler=pLaTeX\r\n", "loop.tex", kEndless);
  QSignalSpy running(typeset, &TypesetController::runningChanged);
  QSignalSpy pdf(typeset, &TypesetController::showPdfRequested);
  qint64 engine = 0;
  bool endedAtOnce = false;
  int runningSignalsAtOnce = 0;
  WhenTheEngineRuns(typeset, &engine, [&] {
    typeset->abandon();
    endedAtOnce = ProcessEnded(engine) && ProcessGroup(engine).isEmpty();
    runningSignalsAtOnce = running.count();
  });
  typeset->typeset();

  ASSERT_NE(engine, 0);
  EXPECT_TRUE(endedAtOnce) << "abandon() returned with the engine still running";
  EXPECT_EQ(runningSignalsAtOnce, 2);
  EXPECT_EQ(running.count(), 2);
  EXPECT_EQ(pdf.count(), 0);
  EXPECT_TRUE(prompts->texts.isEmpty()) << prompts->texts.join('\n').toStdString();
  EXPECT_EQ(typeset->logWindow(), nullptr);
  EXPECT_FALSE(QFile::exists(dir.filePath("loop.pdf")));
  EXPECT_NE(form->statusPanels().activity(), "タイプセットを中止しました。");  // nothing said to a closing window
}

TEST_F(Typeset, AnErrorInAnInputFileLeavesTheCaretAndNamesTheFile) {
  start("[TeX]\r\nCompiler=pdflatex\r\n", "main.tex",
        "\\documentclass{article}\n\\begin{document}\nMain text.\n\\input{chapter1}\n\\end{document}\n");
  ASSERT_TRUE(WriteWholeFile(dir.filePath("chapter1.tex"), "One.\nTwo.\nThree \\undefinedmacro.\n"));
  QStringList shown;
  typeset->setShowErrorInFile([&](const QString &file, int line) { shown << file + ':' + QString::number(line); });
  form->documentEditor()->setCaret(2, 3);
  QSignalSpy pdf(typeset, &TypesetController::showPdfRequested);
  typeset->typeset();

  EXPECT_TRUE(typeset->errorFound());
  EXPECT_EQ(shown, QStringList{QFileInfo(dir.filePath("chapter1.tex")).absoluteFilePath() + ":3"});
  EXPECT_EQ(form->documentEditor()->caretLine(), 2);  // line 3 of the main file is no error
  EXPECT_EQ(form->documentEditor()->caretColumn(), 3);
  ASSERT_EQ(prompts->texts.size(), 1);
  EXPECT_EQ(prompts->texts[0],
            "chapter1.tex の 3 行目:\n未定義のコマンドがあります。\nコマンドの名称が正しいかどうかを確認してください。");
  EXPECT_EQ(pdf.count(), 0);
}
} // namespace
