// Spell checking in the real window with Debian's en_US dictionary (hunspell-en-us): the
// underlines of the lines in view, the context menu's spelling items, F5 and F6, and the
// choice of language.

#include "ScriptedPrompts.h"
#include "TestFiles.h"
#include "app/EditorPanes.h"
#include "app/MainWindow.h"
#include "editing/EditingController.h"
#include "editing/SpellController.h"
#include "editor/TextEditor.h"
#include "workbench/StatusPanels.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

// Shows a mark as (line, column, length) when a test fails.
void PrintTo(const TextEditor::IndicatorRange &r, std::ostream *os) {
  *os << "(" << r.line << ", " << r.column << ", " << r.length << ")";
}

namespace {

using Range = TextEditor::IndicatorRange;

// Each test gets its own temporary folder. SetUp points XDG_DATA_HOME into it, and open() writes a
// settings file there and points QUORLIX_SETTINGS at it, so both are in place before MainWindow is
// constructed.
class Spelling : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    // Every test needs the system's en_US dictionary; without it the test fails here instead of at
    // a confusing later check.
    ASSERT_TRUE(QFileInfo::exists("/usr/share/hunspell/en_US.dic")) << "hunspell-en-us is not installed";
    // The personal dictionary is written below this folder, which is where personalFile() looks
    // for it.
    qputenv("XDG_DATA_HOME", dir.filePath("data").toUtf8());
  }
  void open(const QByteArray &language = "英語") {
    // Language picks the spelling language the window starts with. Hilight=Yes lets the marks tell
    // text from comments and mathematics, which the first test relies on.
    ASSERT_TRUE(WriteWholeFile(dir.filePath("quorlix.Ini"),
                               "[TeX]\r\nCompiler=pdflatex\r\nLanguage=" + language + "\r\n[Editor]\r\nHilight=Yes\r\n"));
    qputenv("QUORLIX_SETTINGS", dir.filePath("quorlix.Ini").toUtf8());
    window = std::make_unique<MainWindow>();
    // The window takes ownership of the prompts; the raw pointer kept here only serves to read
    // their texts and is valid only while the window lives.
    auto answers = std::make_unique<ScriptedPrompts>();
    prompts = answers.get();
    window->setPrompts(std::move(answers));
    window->resize(900, 600);
    window->show();
    window->activateWindow();
    // QTest key clicks go to the focused widget, so the window must be active before the editor
    // takes focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    editor()->setFocus();
  }
  void openEnglish() {
    open();
    // The dictionary loads in the background, so the test waits up to 10 seconds for checking to
    // begin.
    ASSERT_TRUE(QTest::qWaitFor([&] { return spell()->isChecking(); }, 10000)) << "en_US did not load";
  }
  void TearDown() override {
    if (window)
      editor()->setDocumentModified(false);
    window.reset();
    qunsetenv("QUORLIX_SETTINGS");
    qunsetenv("XDG_DATA_HOME");
  }
  TextEditor *editor() { return window->documentEditor(); }
  SpellController *spell() { return window->spelling(); }
  QString personalFile() { return dir.filePath("data/quorlix/dictionaries/en-us.user.dic"); }
  // The underlines once the marking of what is in view has caught up.
  QList<Range> marks() {
    // Lets edits and scrolling post their work before polling, so marksPending reflects them.
    QCoreApplication::processEvents();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !spell()->marksPending(); }, 2000));
    return editor()->indicatorRanges(TextEditor::MisspeltWordIndicator);
  }
  QAction *item(const char *name) { return window->findChild<QAction *>(QString::fromLatin1(name)); }
  QString panel6() { return window->statusPanels().panelText(StatusPanels::SpellLanguage); }
  // Right-clicks at (line, column) and runs `whileOpen` on the open context menu.
  void rightClick(int line, int column, const std::function<void(QMenu &)> &whileOpen) {
    // SCI_FINDCOLUMN takes a 0-based line and column and gives a document position. The point is
    // then moved 2 right and 4 down from that character's corner so the click falls inside the
    // glyph.
    const long pos = editor()->SendScintilla(QsciScintillaBase::SCI_FINDCOLUMN, (unsigned long)(line - 1), long(column - 1));
    const QPoint point(int(editor()->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, pos)) + 2,
                       int(editor()->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, pos)) + 4);
    bool ran = false;
    // Sending the event opens the menu in its own event loop, so sendEvent returns only once the
    // menu closes. This zero-delay timer runs inside that loop, acts on the popup and closes it.
    QTimer::singleShot(0, [&] {
      auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
      EXPECT_NE(menu, nullptr);
      if (menu) {
        whileOpen(*menu);
        menu->close();
      }
      ran = true;
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, point, editor()->viewport()->mapToGlobal(point));
    QApplication::sendEvent(editor()->viewport(), &event);
    // ran is still false if sendEvent returned before the timer fired.
    EXPECT_TRUE(ran);
  }

  // Declared first, the folder outlives the window and is removed last.
  QTemporaryDir dir;
  std::unique_ptr<MainWindow> window;
  ScriptedPrompts *prompts = nullptr;
};

TEST_F(Spelling, UnderlinesTheMisspeltWordsOfPlainTextOnly) {
  // The personal dictionary is read with the dictionary.
  ASSERT_TRUE(QDir().mkpath(QFileInfo(personalFile()).absolutePath()));
  ASSERT_TRUE(WriteWholeFile(personalFile(), "Quorlix\n"));
  openEnglish();
  EXPECT_EQ(panel6(), "英語 (米国)");
  EXPECT_TRUE(item("SpellLanguage1033")->isChecked());
  editor()->setDocumentText(QStringLiteral("Thiss is a tset\n"
                                           "%% Thiss comment tset\n"
                                           "$tset$ and \\tset, \\(tset\\) Quorlix\n"
                                           "日本語のテキストです。ｔｓｅｔ\n"
                                           "x1tset q r wrngword_x\n"));
  EXPECT_EQ(marks(), (QList<Range>{{1, 1, 5}, {1, 12, 4}}));

  // Without highlighting there is no telling comments and mathematics apart: every word counts.
  window->action("HilightMenu")->trigger();
  EXPECT_EQ(marks(), (QList<Range>{{1, 1, 5}, {1, 12, 4}, {2, 4, 5}, {2, 18, 4}, {3, 2, 4}, {3, 13, 4}, {3, 21, 4}}));
  window->action("HilightMenu")->trigger();
  EXPECT_EQ(marks(), (QList<Range>{{1, 1, 5}, {1, 12, 4}}));

  // Typing keeps the marks in step, and so does a "$" that turns the rest of the line into mathematics.
  editor()->setCaret(1, 16);
  QTest::keyClicks(editor(), " wrongg");
  EXPECT_EQ(marks(), (QList<Range>{{1, 1, 5}, {1, 12, 4}, {1, 17, 6}}));
  // The formula opened here runs on to the "$" that starts line 3, whose "tset" becomes text.
  editor()->setCaret(1, 10);
  QTest::keyClicks(editor(), "$");
  EXPECT_EQ(marks(), (QList<Range>{{1, 1, 5}, {3, 2, 4}}));
}

// The text has 2000 lines with "mistaek" on every hundredth; in "line with a mistaek" it starts at
// column 13 and is 7 long.
TEST_F(Spelling, OnlyTheLinesInViewAreCheckedUntilTheyComeIntoView) {
  openEnglish();
  QString text;
  for (int i = 1; i <= 2000; ++i)
    text += i % 100 == 0 ? QStringLiteral("line with a mistaek\n") : QStringLiteral("plain correct words\n");
  editor()->setDocumentText(text);
  EXPECT_EQ(marks(), QList<Range>{});
  editor()->setTopLine(1495);
  EXPECT_EQ(marks(), (QList<Range>{{1500, 13, 7}}));
  editor()->setTopLine(1);
  // Lines that left the view keep their marks; none further down is marked.
  EXPECT_EQ(marks(), (QList<Range>{{1500, 13, 7}}));
}

// The caret sits at column 1 while the right click hits "tset" (columns 12 to 15), so the menu
// works on the clicked word, not on the caret's.
TEST_F(Spelling, TheContextMenuOffersSuggestionsAndTheFirstReplacesTheWordAsOneUndoStep) {
  openEnglish();
  editor()->setDocumentText(QStringLiteral("Thiss is a tset\n"));
  editor()->setCaret(1, 1);
  QString chosen;
  rightClick(1, 13, [&](QMenu &menu) {
    auto *suggestions = menu.findChild<QMenu *>("SuggestionsPopMenu");
    ASSERT_NE(suggestions, nullptr);
    EXPECT_TRUE(suggestions->menuAction()->isVisible());
    EXPECT_TRUE(item("AddToDictionaryPopMenu")->isVisible());
    EXPECT_TRUE(item("MisSpellingPopMenu")->isVisible());
    EXPECT_TRUE(item("SelectLanguagePopMenu")->isVisible());
    QStringList captions;
    for (QAction *a : suggestions->actions())
      captions << a->text();
    EXPECT_TRUE(captions.contains("test")) << captions.join(',').toStdString();
    ASSERT_FALSE(suggestions->actions().isEmpty());
    chosen = suggestions->actions().first()->text();
    // The suggestion is triggered while the menu is still open, as a user's click would be.
    suggestions->actions().first()->trigger();
  });
  ASSERT_FALSE(chosen.isEmpty());
  EXPECT_EQ(editor()->lineText(1), "Thiss is a " + chosen);
  // A single undo brings the old word back, so the replacement is one undo step.
  editor()->undo();
  EXPECT_EQ(editor()->lineText(1), "Thiss is a tset");

  // On a word spelt right there is nothing to add or suggest.
  rightClick(1, 7, [&](QMenu &menu) {
    EXPECT_FALSE(menu.findChild<QMenu *>("SuggestionsPopMenu")->menuAction()->isVisible());
    EXPECT_FALSE(item("AddToDictionaryPopMenu")->isVisible());
    EXPECT_TRUE(item("MisSpellingPopMenu")->isVisible());
  });
  // A right click inside the selection keeps it.
  editor()->select(1, 1, 1, 6);
  rightClick(1, 3, [](QMenu &) {});
  EXPECT_EQ(editor()->selectionText(), "Thiss");
}

// Column 3 lies inside "Thiss". A second F5 on the same word leaves the file as it was, and the
// caret does not move.
TEST_F(Spelling, F5AddsTheWordAtTheCaretToThePersonalDictionaryOnce) {
  openEnglish();
  editor()->setDocumentText(QStringLiteral("Thiss is a tset\n"));
  editor()->setCaret(1, 3);
  QTest::keyClick(editor(), Qt::Key_F5);
  EXPECT_EQ(ReadWholeFile(personalFile()), "Thiss\n");
  EXPECT_EQ(marks(), (QList<Range>{{1, 12, 4}}));
  EXPECT_EQ(editor()->caretColumn(), 3);
  QTest::keyClick(editor(), Qt::Key_F5);
  EXPECT_EQ(ReadWholeFile(personalFile()), "Thiss\n");
  // Column 15 is inside "tset", which is added on its own line after "Thiss".
  editor()->setCaret(1, 15);
  QTest::keyClick(editor(), Qt::Key_F5);
  EXPECT_EQ(ReadWholeFile(personalFile()), "Thiss\ntset\n");
  EXPECT_EQ(marks(), QList<Range>{});
  // Neither addition raised a message.
  EXPECT_TRUE(prompts->texts.isEmpty()) << prompts->texts.join('\n').toStdString();
}

// A plain file named "dictionaries" stands where the folder must be made, so saving the word
// fails.
TEST_F(Spelling, AWordThatCannotBeSavedStaysAcceptedWithOneWarning) {
  // A file where the dictionaries' folder should be.
  ASSERT_TRUE(QDir().mkpath(dir.filePath("data/quorlix")));
  ASSERT_TRUE(WriteWholeFile(dir.filePath("data/quorlix/dictionaries"), "x"));
  openEnglish();
  editor()->setDocumentText(QStringLiteral("Thiss is a tset\n"));
  editor()->setCaret(1, 1);
  QTest::keyClick(editor(), Qt::Key_F5);
  ASSERT_EQ(prompts->texts.size(), 1);
  EXPECT_TRUE(prompts->texts.first().contains("Thiss"));
  // After the failed save, "Thiss" stays unmarked for this session and only "tset" remains.
  EXPECT_EQ(marks(), (QList<Range>{{1, 12, 4}}));
}

TEST_F(Spelling, F6GoesToEachNextMisspellingThroughTheWholeDocument) {
  openEnglish();
  QString text = QStringLiteral("Thiss is a tset\n% commment $matth$\n");
  for (int i = 0; i < 500; ++i)
    text += QStringLiteral("plain correct words\n");
  text += QStringLiteral("again a wrngword here\n");
  editor()->setDocumentText(text);
  editor()->setCaret(1, 1);
  QTest::keyClick(editor(), Qt::Key_F6);
  EXPECT_EQ(std::pair(editor()->caretLine(), editor()->caretColumn()), std::pair(1, 12));
  QTest::keyClick(editor(), Qt::Key_F6);
  EXPECT_EQ(std::pair(editor()->caretLine(), editor()->caretColumn()), std::pair(503, 9));
  EXPECT_TRUE(prompts->texts.isEmpty());
  // With nothing further, the caret stays put and exactly one message is shown.
  QTest::keyClick(editor(), Qt::Key_F6);
  EXPECT_EQ(std::pair(editor()->caretLine(), editor()->caretColumn()), std::pair(503, 9));
  EXPECT_EQ(prompts->texts, QStringList{"これ以上のミススペルは見つかりません！"});
}

TEST_F(Spelling, NoneStopsCheckingAndTheLanguageComesBack) {
  openEnglish();
  editor()->setDocumentText(QStringLiteral("Thiss is a tset\n"));
  EXPECT_EQ(marks().size(), 2);
  // One item per language: en_US is installed once, whatever other names link to it.
  QStringList languages;
  for (QAction *a : window->findChild<QMenu *>("SelectLanguagePopMenu")->actions())
    languages << a->text();
  // The first language item is the one for no checking.
  EXPECT_EQ(languages.first(), "なし");
  EXPECT_EQ(languages.count("英語 (米国)"), 1);

  // Choosing no checking clears the marks, shows "日本語 (日本)" in panel 6, sets the editor's Tag to 0
  // and makes F6 report that nothing is left.
  item("NoSpellCheckPopMenu")->trigger();
  EXPECT_EQ(marks(), QList<Range>{});
  EXPECT_EQ(panel6(), "日本語 (日本)");
  EXPECT_EQ(editor()->property("Tag").toInt(), 0);
  EXPECT_TRUE(item("NoSpellCheckPopMenu")->isChecked());
  QTest::keyClick(editor(), Qt::Key_F6);
  EXPECT_EQ(prompts->texts, QStringList{"これ以上のミススペルは見つかりません！"});

  // Choosing the language again reloads the dictionary in the background and sets Tag to the
  // number in the item's name.
  item("SpellLanguage1033")->trigger();
  EXPECT_TRUE(QTest::qWaitFor([&] { return spell()->isChecking(); }, 10000));
  EXPECT_EQ(marks().size(), 2);
  EXPECT_EQ(panel6(), "英語 (米国)");
  EXPECT_EQ(editor()->property("Tag").toInt(), 1033);
}

TEST_F(Spelling, TheUnderlineTakesTheSettingsColourAndTheCloneDrawsNone) {
  openEnglish();
  using B = QsciScintillaBase;
  const unsigned long indicator = TextEditor::MisspeltWordIndicator;
  EXPECT_EQ(editor()->SendScintilla(B::SCI_INDICGETSTYLE, indicator), long(B::INDIC_SQUIGGLEPIXMAP));
  // SpellChekUnderLineColor's default 16776960 is a TColor, blue-green-red: aqua.
  EXPECT_EQ(editor()->SendScintilla(B::SCI_INDICGETFORE, indicator), 0xFFFF00L);
  editor()->setDocumentText(QStringLiteral("Thiss is a tset\n"));
  // Splitting gives a second view of the same document. Its indicator is hidden, so only the main
  // editor draws underlines, and marks() reads only the main editor.
  window->action("WindowSplitHorizontal")->trigger();
  TextEditor *clone = window->panes()->clone();
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(marks().size(), 2);
  EXPECT_EQ(clone->SendScintilla(B::SCI_INDICGETSTYLE, indicator), long(B::INDIC_HIDDEN));
  // While split, the context menu's spelling items stay as they were (hidden at first).
  rightClick(1, 13, [&](QMenu &) { EXPECT_FALSE(item("AddToDictionaryPopMenu")->isVisible()); });
}

TEST_F(Spelling, AJapaneseTeXLanguageStartsWithoutCheckingAndShowsNoSpellingItems) {
  // With this TeX language no dictionary is loaded and none is checked, and the right click shows
  // only the language item.
  open("日本語");
  EXPECT_EQ(panel6(), "日本語 (日本)");
  EXPECT_EQ(editor()->property("Tag").toInt(), 1041);
  EXPECT_FALSE(spell()->isLoading());
  EXPECT_FALSE(spell()->isChecking());
  EXPECT_TRUE(item("NoSpellCheckPopMenu")->isChecked());
  editor()->setDocumentText(QStringLiteral("Thiss is a tset\n"));
  EXPECT_EQ(marks(), QList<Range>{});
  rightClick(1, 2, [&](QMenu &menu) {
    EXPECT_FALSE(menu.findChild<QMenu *>("SuggestionsPopMenu")->menuAction()->isVisible());
    EXPECT_FALSE(item("AddToDictionaryPopMenu")->isVisible());
    EXPECT_FALSE(item("MisSpellingPopMenu")->isVisible());
    EXPECT_TRUE(item("SelectLanguagePopMenu")->isVisible());
  });
}

TEST_F(Spelling, AWindowClosedWhileItsDictionaryLoadsIsNoTrouble) {
  open();
  // Right after open() the dictionary is still loading, so the window is destroyed mid-load.
  EXPECT_TRUE(spell()->isLoading());
  window.reset();
  // The load finishes and is handed to nobody.
  QTest::qWait(500);
  open();
  // A fresh window afterwards loads the same dictionary normally.
  EXPECT_TRUE(QTest::qWaitFor([&] { return spell()->isChecking(); }, 10000));
}

} // namespace
