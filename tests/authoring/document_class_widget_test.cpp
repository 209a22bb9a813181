// The document class wizard in the main window: the dialog's lists for the document's
// language and engine, the switch to slide themes and back, and the skeleton written into the
// document's own editor with the caret on the middle one of the empty rows before its end.

#include "ScriptedPrompts.h"
#include "app/EditorPanes.h"
#include "app/MainWindow.h"
#include "authoring/DocumentClassDialog.h"
#include "editor/TextEditor.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>

namespace {

QStringList Texts(const QListWidget *list) {
  QStringList texts;
  for (int i = 0; i < list->count(); ++i)
    texts << list->item(i)->text();
  return texts;
}

QString Selected(const QListWidget *list) {
  const QList<QListWidgetItem *> items = list->selectedItems();
  return items.isEmpty() ? QString() : items.first()->text();
}

class DocumentClassWizard : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    // The variable is set before the window is constructed and points at a file inside the
    // temporary directory; TearDown unsets it only after the window is destroyed, the reverse of
    // this order.
    qputenv("QUORLIX_SETTINGS", dir.filePath("quorlix.Ini").toUtf8());
    window = std::make_unique<MainWindow>();
    // The raw pointer is kept before ownership moves into the window, and it stays usable for as
    // long as the window lives.
    auto answers = std::make_unique<ScriptedPrompts>();
    prompts = answers.get();
    window->setPrompts(std::move(answers));
    window->resize(900, 700);
    window->show();
    window->activateWindow();
    // The split-pane test clicks into a viewport and checks which editor is active, so setup stops
    // here if the window never becomes active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }
  void TearDown() override {
    // Clears the modified flag left by each test's edits before the window is destroyed.
    editor()->setDocumentModified(false);
    window.reset();
    qunsetenv("QUORLIX_SETTINGS");
  }
  // The document's own editor, which need not be the active one;
  // GoesIntoTheDocumentWhicheverPaneIsActive depends on that difference.
  TextEditor *editor() { return window->documentEditor(); }

  // A name with no matching widget records a non-fatal failure naming it and still returns the
  // null pointer to the caller.
  template <typename T> static T *child(QDialog &d, const char *name) {
    T *found = d.findChild<T *>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }

  // Opens the wizard for `language` and `compiler`; `fill` sees and fills the dialog and says
  // whether it is confirmed.
  void runWizard(const QString &language, const QString &compiler, std::function<bool(QDialog &)> fill) {
    // Language and engine are written into the settings before the action fires;
    // TheDialogAsItOpens shows the dialog's class and paper lists following them.
    window->settings().TeX.Language = language;
    window->settings().TeX.Compiler = compiler;
    // Reset on each run so a run that shows no dialog fails the check at the end instead of
    // keeping the previous run's true.
    dialogSeen = false;
    // The callback is stored in the prompts and outlives this call, so fill is captured by value;
    // the dialog is never shown, and fill's bool becomes Accepted or Rejected.
    prompts->onDialog = [this, fill](QDialog &d) {
      // qobject_cast gives null for any other kind of dialog, so only the class dialog sets the
      // flag.
      dialogSeen = qobject_cast<DocumentClassDialog *>(&d) != nullptr;
      EXPECT_EQ(d.windowTitle(), QStringLiteral("文書ｸﾗｽの設定"));
      return fill(d) ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
    // Pending events are processed before the caller inspects the editor.
    window->action("DocClassMenu")->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialogSeen);
  }

  // Returns the document with '@' at the caret index, so one comparison checks both text and
  // caret, e.g. a caret on the middle empty row gives "\n@\n\n\\end{document}".
  QString marked() const {
    QString text = window->documentEditor()->documentText();
    // text is a local copy; the insert does not touch the editor.
    return text.insert(window->documentEditor()->caretIndex(), u'@');
  }

  QTemporaryDir dir;
  std::unique_ptr<MainWindow> window;
  ScriptedPrompts *prompts = nullptr;
  bool dialogSeen = false;
};

// Runs once with LF and once with CRLF documents; the inserted skeleton must use the document's
// own line breaks.
TEST_F(DocumentClassWizard, JapaneseDefaultsWriteTheSkeletonAsOneStep) {
  for (const char *breaks : {"\n", "\r\n"}) {
    const QString lineBreak = QString::fromLatin1(breaks);
    editor()->setDocumentText(QStringLiteral("%") + lineBreak);
    // The expected text shows the skeleton starting right after the "%" row, that is, on the empty
    // second line.
    editor()->setCaret(2, 1);
    runWizard(QStringLiteral("日本語"), QStringLiteral("pLaTeX"), [](QDialog &d) {
      child<QLineEdit>(d, "Title")->setText(QStringLiteral("T"));
      child<QLineEdit>(d, "Author")->setText(QStringLiteral("A"));
      return true;
    });
    const QString expected = QStringLiteral("%\n"
                                            "\\documentclass[dvipdfmx, a4j,12pt]{jsarticle}\n"
                                            "\\title{T}\n"
                                            "\\author{A}\n"
                                            "\\date{\\today}\n"
                                            "\\begin{document}\n"
                                            "\\maketitle\n"
                                            "\n@\n\n"
                                            "\\end{document}\n");
    // Every \n of the expected text is swapped for the break under test; the '@' marker is
    // unaffected.
    EXPECT_EQ(marked(), QString(expected).replace(u'\n', lineBreak));
    // A single undo restores the original, so the whole skeleton went in as one undoable edit.
    editor()->undo();
    EXPECT_EQ(editor()->documentText(), QStringLiteral("%") + lineBreak);
  }
}

// Every run returns false, so each dialog is rejected; the three runs compare the lists and the
// visibility of CheckBox3 across pTeX, XeLaTeX and English pdflatex.
TEST_F(DocumentClassWizard, TheDialogAsItOpens) {
  runWizard(QStringLiteral("日本語"), QStringLiteral("pTeX"), [](QDialog &d) {
    EXPECT_EQ(child<QLabel>(d, "Label1")->text(), QStringLiteral("文書クラス (和文)"));
    EXPECT_EQ(Texts(child<QListWidget>(d, "ListBox1")).size(), 5);
    EXPECT_EQ(child<QListWidget>(d, "ListBox1")->currentRow(), 0);
    EXPECT_EQ(child<QLabel>(d, "Label2")->text(), QStringLiteral("用紙サイズ"));
    EXPECT_EQ(Texts(child<QListWidget>(d, "ListBox2")).size(), 8);
    EXPECT_EQ(Selected(child<QListWidget>(d, "ListBox2")), QStringLiteral("A4j"));
    EXPECT_EQ(Selected(child<QListWidget>(d, "ListBox3")), QStringLiteral("12ポイント"));
    EXPECT_EQ(Texts(child<QListWidget>(d, "ListBox4")).first(), QStringLiteral("amsmath,amsthm,amssymb,bm,mathrsfs"));
    // No package row is preselected, although the first row is offered.
    EXPECT_TRUE(child<QListWidget>(d, "ListBox4")->selectedItems().isEmpty());
    EXPECT_FALSE(child<QCheckBox>(d, "CheckBox3")->isHidden());
    EXPECT_EQ(child<QGroupBox>(d, "RadioGroup1")->title(), QStringLiteral("用紙の向き"));
    EXPECT_EQ(child<QLabel>(d, "Label6")->text(), QStringLiteral("著者\u3000"));
    return false;
  });
  runWizard(QStringLiteral("日本語"), QStringLiteral("XeLaTeX"), [](QDialog &d) {
    EXPECT_EQ(Texts(child<QListWidget>(d, "ListBox1")).first(), QStringLiteral("bxjsarticle"));
    // CheckBox3 is shown for Japanese pTeX but hidden for Japanese XeLaTeX and for English
    // pdflatex.
    EXPECT_TRUE(child<QCheckBox>(d, "CheckBox3")->isHidden());
    return false;
  });
  runWizard(QStringLiteral("英語"), QStringLiteral("pdflatex"), [](QDialog &d) {
    EXPECT_EQ(child<QLabel>(d, "Label1")->text(), QStringLiteral("文書クラス (欧文)"));
    EXPECT_EQ(Texts(child<QListWidget>(d, "ListBox1")).size(), 5);
    // The English list holds exactly the four sizes without the j suffix, with A4 preselected.
    EXPECT_EQ(Texts(child<QListWidget>(d, "ListBox2")), QStringList({"A4", "A5", "B4", "B5"}));
    EXPECT_EQ(Selected(child<QListWidget>(d, "ListBox2")), QStringLiteral("A4"));
    EXPECT_TRUE(child<QCheckBox>(d, "CheckBox3")->isHidden());
    return false;
  });
  // Cancel writes nothing.
  EXPECT_EQ(editor()->documentText(), QString());
}

// Choosing the slide class swaps the paper list for 13 themes with none selected and hides the
// checkboxes, the size list and the orientation group; leaving it restores them with their
// defaults.
TEST_F(DocumentClassWizard, SlideThemesAndBackToPaperSizes) {
  runWizard(QStringLiteral("日本語"), QStringLiteral("LuaLaTeX"), [](QDialog &d) {
    auto *classes = child<QListWidget>(d, "ListBox1");
    auto *second = child<QListWidget>(d, "ListBox2");
    // Row 0 is chosen before the switch, yet after returning from slides the size list shows
    // 12ポイント again, so the earlier choice is not kept.
    child<QListWidget>(d, "ListBox3")->setCurrentRow(0);
    classes->setCurrentRow(classes->count() - 1);   // the slide class
    EXPECT_EQ(child<QLabel>(d, "Label2")->text(), QStringLiteral("テーマ"));
    EXPECT_EQ(Texts(second).size(), 13);
    EXPECT_EQ(Selected(second), QString());
    for (const char *hidden : {"CheckBox1", "CheckBox2", "CheckBox3"})
      EXPECT_TRUE(child<QCheckBox>(d, hidden)->isHidden()) << hidden;
    EXPECT_TRUE(child<QListWidget>(d, "ListBox3")->isHidden());
    EXPECT_TRUE(child<QGroupBox>(d, "RadioGroup1")->isHidden());

    // Row 1 is an ordinary class, which brings back the paper list with A4j selected.
    classes->setCurrentRow(1);
    EXPECT_EQ(child<QLabel>(d, "Label2")->text(), QStringLiteral("用紙サイズ"));
    EXPECT_EQ(Selected(second), QStringLiteral("A4j"));
    EXPECT_EQ(Selected(child<QListWidget>(d, "ListBox3")), QStringLiteral("12ポイント"));
    for (const char *shown : {"CheckBox1", "CheckBox2", "CheckBox3"})
      EXPECT_FALSE(child<QCheckBox>(d, shown)->isHidden()) << shown;

    // Back to the slides, with a theme and a package.
    classes->setCurrentRow(classes->count() - 1);
    second->setCurrentRow(1);
    child<QListWidget>(d, "ListBox4")->item(1)->setSelected(true);
    // Only the title is filled, so the skeleton carries an empty \author{}.
    child<QLineEdit>(d, "Title")->setText(QStringLiteral("題"));
    return true;
  });
  EXPECT_EQ(marked(), QStringLiteral("\\documentclass[aspectratio=43]{beamer}\n"
                                     "% 画面の横縦の比が16:9のときaspectratio=169，4:3のときaspectratio=43\n"
                                     "\\usepackage[no-math,deluxe]{luatexja-preset}\n"
                                     "\\usepackage{tikz}\n"
                                     "\\renewcommand{\\kanjifamilydefault}{\\gtdefault}\n"
                                     "\\renewcommand{\\emph}[1]{{\\upshape\\bfseries #1}}\n"
                                     "\\usetheme{Madrid}\n"
                                     "\\title{題}\n"
                                     "\\author{}\n"
                                     "\\institute[]{}\n"
                                     "\\date{\\today}\n"
                                     "\\begin{document}\n"
                                     "\n@\n\n"
                                     "\\end{document}\n"));
}

// The choices here produce "uplatex, dvipdfmx, a5j,tate,twocolumn,landscape"; unlike the default
// row's 12pt, the 10ポイント choice adds no size option.
TEST_F(DocumentClassWizard, ChoicesReachTheClassRow) {
  runWizard(QStringLiteral("日本語"), QStringLiteral("upLaTeX"), [](QDialog &d) {
    child<QListWidget>(d, "ListBox2")->setCurrentRow(3);   // A5j
    child<QListWidget>(d, "ListBox3")->setCurrentRow(0);   // 10ポイント
    child<QCheckBox>(d, "CheckBox1")->setChecked(true);
    child<QCheckBox>(d, "CheckBox2")->setChecked(true);
    child<QCheckBox>(d, "CheckBox3")->setChecked(true);
    // The last radio button the dialog holds is the one checked; its trailing comment names it.
    d.findChildren<QRadioButton *>().last()->setChecked(true);   // 横向き
    return true;
  });
  const QStringList lines = editor()->documentText().split(u'\n');
  EXPECT_EQ(lines.first(), QStringLiteral("\\documentclass[uplatex, dvipdfmx, a5j,tate,twocolumn,landscape]{jsarticle}"));
  // Title and author stay empty in this run, and the written lines hold no \maketitle.
  EXPECT_FALSE(lines.contains(QStringLiteral("\\maketitle")));
}

// Written into the document's editor even while the other pane is the active one.
TEST_F(DocumentClassWizard, GoesIntoTheDocumentWhicheverPaneIsActive) {
  editor()->setDocumentText(QStringLiteral("x\n"));
  // Splitting adds a second pane on the same document, and clicking into its viewport makes it the
  // active editor.
  window->action("WindowSplitHorizontal")->trigger();
  QCoreApplication::processEvents();
  TextEditor *clone = window->panes()->clone();
  ASSERT_NE(clone, nullptr);
  QTest::mouseClick(clone->viewport(), Qt::LeftButton, {}, QPoint(60, 10));
  QCoreApplication::processEvents();
  // This precondition makes sure the wizard runs while the clone, not the document's editor, is
  // active.
  ASSERT_EQ(window->activeEditor(), clone);
  // The caret is set in the document's editor; the expected "x\n\\documentclass" shows the
  // skeleton lands at this caret rather than in the clone's.
  editor()->setCaret(2, 1);
  // All defaults are confirmed unchanged; English pdflatex gives
  // \documentclass[a4paper,12pt]{article}.
  runWizard(QStringLiteral("英語"), QStringLiteral("pdflatex"), [](QDialog &) { return true; });
  EXPECT_TRUE(editor()->documentText().startsWith(QStringLiteral("x\n\\documentclass[a4paper,12pt]{article}\n")))
      << editor()->documentText().toStdString();
}

} // namespace
