// The cross-reference commands as the main window runs them: the label browser answered in
// place of the user, the label command, the bibliography question and the index entry, in LF
// and CR LF documents.

#include "ScriptedPrompts.h"
#include "TestFiles.h"
#include "app/MainWindow.h"
#include "authoring/LabelBrowser.h"
#include "config/IniFile.h"
#include "document/Document.h"
#include "document/DocumentController.h"
#include "document/TextEncoding.h"
#include "editor/TextEditor.h"
#include "platform/InputMethod.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Stands in for the platform input method. Its state lives in a shared bool so the fixture can
// still read and set it after the object itself has been moved into the window.
class FakeInputMethod : public InputMethod {
public:
  bool isOpen() const override { return *open; }
  void setOpen(bool on) override { *open = on; }
  // Shared rather than plain, because SetUp copies this pointer into imOpen before handing
  // ownership of the fake to MainWindow.
  std::shared_ptr<bool> open = std::make_shared<bool>(false);
};

// Gathers the item texts in row order. The browser's entries read "key;row", as in "a;3" for key a
// on row 3.
QStringList Texts(const QListWidget *list) {
  QStringList texts;
  for (int i = 0; i < list->count(); ++i)
    texts << list->item(i)->text();
  return texts;
}

// Both look the browser's lists up by object name. findChild gives null when the dialog has no
// such child, and the callers dereference the result unchecked.
QListWidget *LabelList(QDialog &d) { return d.findChild<QListWidget *>(QStringLiteral("LabelListBox")); }
QListWidget *FileList(QDialog &d) { return d.findChild<QListWidget *>(QStringLiteral("FileListBox")); }

// Each line-ending test runs once with LF and once with CR LF rows.
const char *const kLineBreaks[] = {"\n", "\r\n"};

class LabelCommands : public ::testing::Test {
protected:
  // The settings variable is set before the window is created and points into the temporary
  // folder, so the placement test can write and read the window's settings in the same file.
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    settingsFile = dir.filePath("quorlix.Ini");
    qputenv("QUORLIX_SETTINGS", settingsFile.toUtf8());
    auto im = std::make_unique<FakeInputMethod>();
    // Copied before the move on the next line, which hands the fake to the window.
    imOpen = im->open;
    window = std::make_unique<MainWindow>(nullptr, std::move(im));
    auto answers = std::make_unique<ScriptedPrompts>();
    // The window owns the scripted prompts. This raw pointer is kept only so each test can swap in
    // its own onDialog answer.
    prompts = answers.get();
    window->setPrompts(std::move(answers));
    window->resize(900, 700);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }
  // Clears the modified flag before the window is destroyed, so a test's edits leave no unsaved
  // document behind. The variable is then removed so no later test inherits the path.
  void TearDown() override {
    editor()->setDocumentModified(false);
    window.reset();
    qunsetenv("QUORLIX_SETTINGS");
  }
  TextEditor *editor() { return window->documentEditor(); }
  // Fails the test when the id is unbound. processEvents lets any work the action queues run
  // before the caller checks the text.
  void choose(const char *id) {
    QAction *action = window->action(id);
    ASSERT_NE(action, nullptr) << id;
    action->trigger();
    QCoreApplication::processEvents();
  }
  // Saves `rows` joined by `eol` as `name` in the test folder and opens it in this window
  // (a window that holds text would open it in another).
  QString open(const QString &name, const QStringList &rows, const char *eol) {
    const QString path = dir.filePath(name);
    EXPECT_TRUE(WriteWholeFile(path, rows.join(QString::fromLatin1(eol)).toUtf8()));
    editor()->setDocumentText(QString());
    EXPECT_TRUE(window->documentController()->openFile(path, false));
    return path;
  }
  // Picks list row `row` in the browser and confirms; records what it showed.
  void pickEntry(int row) {
    // Everything is recorded before the row changes, so preselected is the browser's own choice. A
    // row of -1 keeps that choice (OK on the preselection), while the source view is read
    // afterwards and reflects the entry actually picked.
    prompts->onDialog = [this, row](QDialog &d) {
      shown = Texts(LabelList(d));
      preselected = LabelList(d)->currentRow();
      title = d.windowTitle();
      captions = {d.findChild<QLabel *>(QStringLiteral("Label1"))->text(),
                  d.findChild<QLabel *>(QStringLiteral("Label2"))->text()};
      fileListHidden = FileList(d)->isHidden();
      imOpenDuringDialog = *imOpen;
      if (row >= 0)
        LabelList(d)->setCurrentRow(row);
      const auto *view = d.findChild<TextEditor *>(QStringLiteral("LabelsEditor"));
      viewSelection = view->selectionText();
      viewCaret = {view->caretLine(), view->caretColumn()};
      // The dialog is never shown; returning Accepted is what the command treats as OK.
      return int(QDialog::Accepted);
    };
  }
  // Answers the one-line question with `answer`.
  void answer(const QString &text) {
    // The one-line question's edit box is named Edit1. The input method state is captured while
    // the question is open.
    prompts->onDialog = [this, text](QDialog &d) {
      d.findChild<QLineEdit *>(QStringLiteral("Edit1"))->setText(text);
      imOpenDuringDialog = *imOpen;
      return int(QDialog::Accepted);
    };
  }

  QTemporaryDir dir;
  QString settingsFile;
  std::unique_ptr<MainWindow> window;
  ScriptedPrompts *prompts = nullptr;
  std::shared_ptr<bool> imOpen;
  QStringList shown, captions;
  // Starts at -2, which is neither a row nor QListWidget's -1 for no current row, so a callback
  // that never ran is visible.
  int preselected = -2;
  QString title, viewSelection;
  std::pair<int, int> viewCaret;
  bool fileListHidden = false;
  bool imOpenDuringDialog = false;
};

// Every cross-reference id must exist and be enabled in a fresh window holding an untitled
// document.
TEST_F(LabelCommands, EveryCommandIsBound) {
  for (const char *id : {"RefEquation", "RefTheorem", "RefProposition", "RefLemma", "RefCorollary", "RefDefinition",
                         "RefRemark", "RefExample", "RefFigure", "RefExercise", "RefFact", "RefTable",
                         "ReferWholeLabels", "LabelAllButton", "CitationMenu", "CitationButton", "LabelMenu",
                         "BibListMenu", "IndexMenu"}) {
    QAction *action = window->action(id);
    ASSERT_NE(action, nullptr) << id;
    EXPECT_TRUE(action->isEnabled()) << id;
  }
}

// The caret at row 5 lies between the theorem labels on rows 3 and 9, and the preselected entry is
// 0, the label above it. The inserted 定理\ref{thm:a} is 13 characters, so the caret moves from
// column 2 to 15.
TEST_F(LabelCommands, ATheoremReferenceToTheLabelAboveTheCaret) {
  for (const char *eol : kLineBreaks) {
    const QStringList rows = {"\\documentclass{jarticle}", "\\begin{document}", "\\label{thm:a}", "x", "y", "z", "w",
                              "v", "\\label{thm:b}", "\\end{document}", ""};
    open(QStringLiteral("main.tex"), rows, eol);
    const QString before = editor()->documentText();
    editor()->setCaret(5, 2);
    pickEntry(-1);  // OK on the preselected entry
    choose("RefTheorem");
    EXPECT_EQ(shown, QStringList({"a;3", "b;9"}));
    EXPECT_EQ(preselected, 0);
    EXPECT_EQ(title, QStringLiteral("定理の参照"));
    EXPECT_EQ(captions, QStringList({"定理のﾗﾍﾞﾙ名", "定理の内容"}));
    EXPECT_FALSE(fileListHidden);
    // The source view shows the key where it stands, not the first "a" of its row.
    EXPECT_EQ(viewSelection, QStringLiteral("a"));
    EXPECT_EQ(viewCaret, std::make_pair(3, 13));
    EXPECT_EQ(editor()->lineText(5), QStringLiteral("y定理\\ref{thm:a}"));
    EXPECT_EQ(editor()->caretColumn(), 2 + int(QStringLiteral("定理\\ref{thm:a}").size()));
    // Only one row starts with "y". "\ny" also matches under CR LF, since "\r\n" ends in "\n".
    EXPECT_EQ(editor()->documentText(), QString(before).replace(QStringLiteral("\ny"), QStringLiteral("\ny定理\\ref{thm:a}")));
    // The whole insertion goes away in one undo step.
    editor()->undo();
    EXPECT_EQ(editor()->documentText(), before);
  }
}

// With the English setting, equations get \eqref and theorems "Theorem \ref" instead of 定理\ref.
// Both equation labels sit on row 1, and the later one is preselected for a caret on row 3.
TEST_F(LabelCommands, EnglishReferencesAndEquations) {
  window->settings().TeX.Language = QStringLiteral("English");
  open(QStringLiteral("main.tex"), {"\\label{eq:x}\\label{eq:y}", "\\label{thm:t}", "", ""}, "\n");
  editor()->setCaret(3, 1);
  pickEntry(1);
  choose("RefEquation");
  EXPECT_EQ(shown, QStringList({"x;1", "y;1"}));
  EXPECT_EQ(preselected, 1);
  EXPECT_EQ(title, QStringLiteral("equation の参照"));
  EXPECT_EQ(editor()->lineText(3), QStringLiteral("\\eqref{eq:y}"));
  pickEntry(0);
  choose("RefTheorem");
  // The second reference lands right after the first, because the caret was left at the end of the
  // inserted text.
  EXPECT_EQ(editor()->lineText(3), QStringLiteral("\\eqref{eq:y}Theorem \\ref{thm:t}"));
}

// Rejected with a row chosen, then accepted with nothing selected. The second callback stays
// installed, so the whole-label and citation browsers are also accepted with no selection.
TEST_F(LabelCommands, CancelOrNoSelectionInsertsNothing) {
  open(QStringLiteral("main.tex"), {"\\label{thm:a}", "x", ""}, "\n");
  const QString before = editor()->documentText();
  prompts->onDialog = [](QDialog &d) {
    LabelList(d)->setCurrentRow(0);
    return int(QDialog::Rejected);
  };
  choose("RefTheorem");
  prompts->onDialog = [](QDialog &d) {
    LabelList(d)->clearSelection();
    return int(QDialog::Accepted);
  };
  choose("RefTheorem");
  choose("ReferWholeLabels");
  choose("CitationMenu");
  EXPECT_EQ(editor()->documentText(), before);
  EXPECT_FALSE(editor()->isDocumentModified());
}

// With no file behind the document, the file list is hidden. Whole-label entries keep their prefix
// ("eq:e") and insert a plain \ref.
TEST_F(LabelCommands, AnyLabelAndCitationsFromMenuAndToolBar) {
  // An untitled document: no file list, its own text only.
  editor()->setDocumentText(QStringLiteral("\\label{eq:e}\n\\label{thm:t}\n\\begin{thebibliography}{9}\n"
                                           "\\bibitem{knuth} Knuth\n\\end{thebibliography}\n\n"));
  editor()->setCaret(6, 1);
  pickEntry(1);
  choose("ReferWholeLabels");
  EXPECT_EQ(shown, QStringList({"eq:e;1", "thm:t;2"}));
  EXPECT_EQ(title, QStringLiteral("TeXラベルの参照"));
  EXPECT_EQ(captions, QStringList({"ﾗﾍﾞﾙ名", "ﾗﾍﾞﾙの内容"}));
  EXPECT_TRUE(fileListHidden);
  EXPECT_EQ(editor()->lineText(6), QStringLiteral("\\ref{thm:t}"));
  pickEntry(0);
  // The tool-bar button inserts as the menu item did, appending at the caret left by the first
  // reference.
  choose("LabelAllButton");
  EXPECT_EQ(editor()->lineText(6), QStringLiteral("\\ref{thm:t}\\ref{eq:e}"));

  editor()->setCaret(7, 1);
  pickEntry(0);
  choose("CitationMenu");
  // Only \bibitem keys are listed, with their row. Here knuth is on row 4.
  EXPECT_EQ(shown, QStringList({"knuth;4"}));
  EXPECT_EQ(title, QStringLiteral("文献参照"));
  EXPECT_EQ(captions, QStringList({"文献参照名", "文献内容"}));
  EXPECT_EQ(editor()->lineText(7), QStringLiteral("\\cite[]{knuth}"));
  EXPECT_EQ(editor()->caretLine(), 7);
  // "\cite[" is six characters, so column 7 is just inside the empty note brackets.
  EXPECT_EQ(editor()->caretColumn(), 7);   // between the brackets
  editor()->undo();
  EXPECT_EQ(editor()->lineText(7), QString());
  // The pickEntry(0) callback is still installed, so the button picks knuth again.
  choose("CitationButton");
  EXPECT_EQ(editor()->lineText(7), QStringLiteral("\\cite[]{knuth}"));
}

TEST_F(LabelCommands, AReferenceFromAShiftJISFileOfTheFolder) {
  // Shift JIS with CR LF rows, in the same folder as main.tex, so the browser offers it in its
  // file list and must decode it.
  const QString other = QStringLiteral("\\section{整数論}\r\n\\begin{thm}\\label{thm:素数定理}\r\n"
                                       "素数は無限にある。\r\n\\end{thm}\r\n");
  ASSERT_TRUE(WriteWholeFile(dir.filePath("other.tex"), CreateEncoding(teShiftJIS)->encode(other)));
  open(QStringLiteral("main.tex"), {"\\label{thm:a}", "x", ""}, "\n");
  // Not saved: the browser shows the document as it is in the editor.
  editor()->setCaret(2, 1);
  // With no selection this inserts at row 2, column 1, which makes row 2 "\label{thm:new}x". That
  // is why main.tex lists new;2.
  editor()->replaceSelection(QStringLiteral("\\label{thm:new}"));
  editor()->setCaret(3, 1);
  QStringList files, otherEntries, mainAgain;
  // A local captured by reference by the callback below, shadowing the fixture's member of the
  // same name.
  QString viewSelection;
  prompts->onDialog = [&](QDialog &d) {
    files = Texts(FileList(d));
    EXPECT_EQ(FileList(d)->currentItem()->text(), QStringLiteral("main.tex"));
    FileList(d)->setCurrentRow(int(files.indexOf(QStringLiteral("other.tex"))));
    otherEntries = Texts(LabelList(d));
    // Switching to other.tex lists its theorem label with its row there (素数定理 on row 2) and leaves
    // nothing preselected.
    EXPECT_EQ(LabelList(d)->currentRow(), -1);   // no preselection in another file
    FileList(d)->setCurrentRow(int(files.indexOf(QStringLiteral("main.tex"))));
    mainAgain = Texts(LabelList(d));
    FileList(d)->setCurrentRow(int(files.indexOf(QStringLiteral("other.tex"))));
    LabelList(d)->setCurrentRow(0);
    viewSelection = d.findChild<TextEditor *>(QStringLiteral("LabelsEditor"))->selectionText();
    return int(QDialog::Accepted);
  };
  choose("RefTheorem");
  EXPECT_EQ(files, QStringList({"main.tex", "other.tex"}));
  EXPECT_EQ(otherEntries, QStringList({"素数定理;2"}));
  EXPECT_EQ(mainAgain, QStringList({"a;1", "new;2"}));
  EXPECT_EQ(viewSelection, QStringLiteral("素数定理"));
  EXPECT_EQ(editor()->lineText(3), QStringLiteral("定理\\ref{thm:素数定理}"));
}

// Checking the sort box orders the entries by key, and unchecking it restores the order of the
// text. Sorting also leaves no entry selected.
TEST_F(LabelCommands, SortingAndUnsortingKeepsTheTextOrder) {
  editor()->setDocumentText(QStringLiteral("\\label{b}\n\\label{A}\n\\label{c}\n"));
  QStringList sorted, unsorted;
  bool selectedAfterSorting = true;
  prompts->onDialog = [&](QDialog &d) {
    auto *sort = d.findChild<QCheckBox *>(QStringLiteral("LabelSortCheckBox"));
    EXPECT_EQ(sort->text(), QStringLiteral("ソートする"));
    sort->setChecked(true);
    sorted = Texts(LabelList(d));
    selectedAfterSorting = !LabelList(d)->selectedItems().isEmpty();
    sort->setChecked(false);
    unsorted = Texts(LabelList(d));
    return int(QDialog::Rejected);
  };
  choose("ReferWholeLabels");
  EXPECT_EQ(sorted, QStringList({"A;2", "b;1", "c;3"}));
  EXPECT_FALSE(selectedAfterSorting);
  EXPECT_EQ(unsorted, QStringList({"b;1", "A;2", "c;3"}));
}

TEST_F(LabelCommands, TheBrowserKeepsItsPlaceInTheSettings) {
  // The placement is written with CR LF before the browser opens, and the dialog must take its
  // size and list width from it.
  ASSERT_TRUE(WriteWholeFile(settingsFile, "[LabelWindow]\r\nLeft=30\r\nTop=40\r\nWidth=700\r\nHeight=400\r\nLabelWidth=250\r\n"));
  editor()->setDocumentText(QStringLiteral("\\label{a}\n"));
  QSize size;
  int listWidth = 0;
  prompts->onDialog = [&](QDialog &d) {
    // Scripted dialogs are not shown by default. Showing it gives the size and splitter real
    // geometry, and d.accept() runs the dialog's own accept before the answer is returned.
    d.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
    size = d.size();
    listWidth = d.findChild<QWidget *>(QStringLiteral("Panel1"))->width();
    d.findChild<QSplitter *>(QStringLiteral("Splitter1"))->setSizes({180, 500});
    d.resize(720, 410);
    d.accept();
    return int(QDialog::Accepted);
  };
  choose("ReferWholeLabels");
  EXPECT_EQ(size, QSize(700, 400));
  EXPECT_EQ(listWidth, 250);
  IniFile ini;
  ASSERT_TRUE(ini.load(settingsFile));
  // The new width, height and first splitter pane (180) are written back on accept. Left and Top
  // are not checked.
  EXPECT_EQ(ini.readInteger("LabelWindow", "Width", 0), 720);
  EXPECT_EQ(ini.readInteger("LabelWindow", "Height", 0), 410);
  EXPECT_EQ(ini.readInteger("LabelWindow", "LabelWidth", 0), 180);
}

TEST_F(LabelCommands, TheInputMethodIsClosedForAReferenceAndReopened) {
  editor()->setDocumentText(QStringLiteral("\\label{thm:a}\n"));
  // Even with the automatic control off, the reference browser closes an open input method and
  // reopens it afterwards.
  window->settings().Editor.IMEAutoCtrl = false;  // closed all the same
  *imOpen = true;
  pickEntry(0);
  choose("RefTheorem");
  EXPECT_FALSE(imOpenDuringDialog);
  EXPECT_TRUE(*imOpen);
}

// The caret in the body of align* still sends the label to the \begin row.
// "\begin{align*}\label{eq:" is 24 characters, so column 25 is before the closing brace.
TEST_F(LabelCommands, TheLabelCommandPutsTheLabelOnTheBeginRow) {
  for (const char *eol : kLineBreaks) {
    const QString e = QString::fromLatin1(eol);
    open(QStringLiteral("main.tex"), {"\\begin{align*}", "x = y", "\\end{align*}", ""}, eol);
    const QString before = editor()->documentText();
    editor()->setCaret(2, 3);
    choose("LabelMenu");
    EXPECT_EQ(editor()->documentText(), "\\begin{align*}\\label{eq:}" + e + "x = y" + e + "\\end{align*}" + e);
    EXPECT_EQ(editor()->caretLine(), 1);
    EXPECT_EQ(editor()->caretColumn(), 25);   // before the last "}"
    editor()->undo();
    EXPECT_EQ(editor()->documentText(), before);

    // For figure the text is left unchanged and unmodified. Only the caret moves, to column 20 of
    // the 20-character begin row, which is before "]".
    open(QStringLiteral("figure.tex"), {"\\begin{figure}[htbp]", "\\centering", "\\end{figure}", ""}, eol);
    editor()->setCaret(2, 1);
    choose("LabelMenu");
    EXPECT_EQ(editor()->documentText(), "\\begin{figure}[htbp]" + e + "\\centering" + e + "\\end{figure}" + e);
    EXPECT_FALSE(editor()->isDocumentModified());
    EXPECT_EQ(editor()->caretLine(), 1);
    EXPECT_EQ(editor()->caretColumn(), 20);   // before the "]"
  }
  // An empty document gets no label.
  editor()->setDocumentText(QString());
  choose("LabelMenu");
  EXPECT_EQ(editor()->documentText(), QString());
}

TEST_F(LabelCommands, TheBibliographySkeleton) {
  const struct {
    const char *answer;
    const char *want;   // with "\n" for the document's line break; nullptr: nothing
    int caretLine, caretColumn;
  } cases[] = {
      {"2", "ab\\begin{thebibliography}{99}\n \\bibitem{}\n \\bibitem{}\n\\end{thebibliography}\ncd\n", 2, 11},
      {" 1", "ab\\begin{thebibliography}{99}\n \\bibitem{}\n\\end{thebibliography}\ncd\n", 2, 11},
      {"0", "ab\\begin{thebibliography}{99}\n\\end{thebibliography}\ncd\n", 2, 11},
      {"-4", "ab\\begin{thebibliography}{99}\n\\end{thebibliography}\ncd\n", 2, 11},
      {"abc", nullptr, 0, 0},
      {"", nullptr, 0, 0},
      {"2.5", nullptr, 0, 0},
      {"10001", nullptr, 0, 0},
  };
  for (const char *eol : kLineBreaks) {
    const QString e = QString::fromLatin1(eol);
    for (const auto &c : cases) {
      open(QStringLiteral("bib.tex"), {"abcd", ""}, eol);
      const QString before = editor()->documentText();
      editor()->setCaret(1, 3);
      answer(QString::fromLatin1(c.answer));
      choose("BibListMenu");
      if (!c.want) {
        EXPECT_EQ(editor()->documentText(), before) << c.answer;
        continue;
      }
      EXPECT_EQ(editor()->documentText(), QString::fromLatin1(c.want).replace(u'\n', e)) << c.answer;
      // Every accepted case ends at row 2, column 11. With one item or more, " \bibitem{" is 10
      // characters, so this is inside the braces of the first item.
      EXPECT_EQ(editor()->caretLine(), c.caretLine) << c.answer;
      EXPECT_EQ(editor()->caretColumn(), c.caretColumn) << c.answer;
      editor()->undo();
      EXPECT_EQ(editor()->documentText(), before) << c.answer;
    }
  }
  // Across all these runs, including the refused answers, the scripted prompts recorded no texts.
  EXPECT_EQ(prompts->texts, QStringList());
}

// With the automatic control on, the question closes the input method and reopens it after. With
// it off, the input method stays open during the question, and a Cancel with the control on leaves
// it open.
TEST_F(LabelCommands, TheBibliographyQuestionClosesAndReopensTheInputMethod) {
  editor()->setDocumentText(QString());
  window->settings().Editor.IMEAutoCtrl = true;
  *imOpen = true;
  answer(QStringLiteral("1"));
  choose("BibListMenu");
  EXPECT_FALSE(imOpenDuringDialog);
  EXPECT_TRUE(*imOpen);
  // Without the automatic control the input method is left alone, as on Cancel.
  window->settings().Editor.IMEAutoCtrl = false;
  // The answer("1") callback is still installed here, so this run inserts again.
  choose("BibListMenu");
  EXPECT_TRUE(imOpenDuringDialog);
  window->settings().Editor.IMEAutoCtrl = true;
  prompts->onDialog = [](QDialog &) { return int(QDialog::Rejected); };
  choose("BibListMenu");
  EXPECT_TRUE(*imOpen);
}

TEST_F(LabelCommands, AnIndexEntryForTheSelectedOrPrecedingBoldWord) {
  for (const char *eol : kLineBreaks) {
    const QString e = QString::fromLatin1(eol);
    open(QStringLiteral("index.tex"), {"See \\textbf{W} here", "next", ""}, eol);
    const QString before = editor()->documentText();
    // \index{@W} goes right after the bold command, whether or not W was selected. "See
    // \textbf{W}\index{" is 21 characters, so the caret waits at column 22 before "@" for the
    // reading.
    const QString want = "See \\textbf{W}\\index{@W} here" + e + "next" + e;
    const struct {
      int anchorLine, anchorColumn, line, column;
    } starts[] = {
        {1, 5, 1, 15},   // selected
        {1, 15, 1, 5},   // selected backwards
        {1, 20, 1, 20},  // no selection: the command earlier on the row
        {2, 3, 2, 3},    // no selection: the command on a row above
    };
    for (const auto &s : starts) {
      editor()->select(s.anchorLine, s.anchorColumn, s.line, s.column);
      choose("IndexMenu");
      EXPECT_EQ(editor()->documentText(), want) << s.anchorColumn << ',' << s.column;
      EXPECT_EQ(editor()->caretLine(), 1);
      EXPECT_EQ(editor()->caretColumn(), 22);   // before the "@"
      EXPECT_FALSE(editor()->hasSelectedText());
      editor()->undo();
      EXPECT_EQ(editor()->documentText(), before);
    }
    // A plain selected word is its own entry.
    editor()->select(2, 1, 2, 5);
    choose("IndexMenu");
    EXPECT_EQ(editor()->lineText(2), QStringLiteral("next\\index{@next}"));
  }
  // An unclosed \textbf{ at the caret yields no entry and leaves the text as it was.
  open(QStringLiteral("plain.tex"), {"no bold \\textbf{here", ""}, "\n");
  const QString before = editor()->documentText();
  editor()->setCaret(1, 21);
  choose("IndexMenu");
  EXPECT_EQ(editor()->documentText(), before);
}

// The caret at column 11 is past the 10-character \textgt{語}. The command opens the input method
// only when the automatic control is on.
TEST_F(LabelCommands, TheIndexCommandOpensTheInputMethodForTheReading) {
  editor()->setDocumentText(QStringLiteral("\\textgt{語}\n"));
  editor()->setCaret(1, 11);
  window->settings().Editor.IMEAutoCtrl = false;
  choose("IndexMenu");
  EXPECT_FALSE(*imOpen);
  EXPECT_EQ(editor()->lineText(1), QStringLiteral("\\textgt{語}\\index{@語}"));
  window->settings().Editor.IMEAutoCtrl = true;
  choose("IndexMenu");
  EXPECT_TRUE(*imOpen);
}

} // namespace
