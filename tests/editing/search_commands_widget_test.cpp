// The Search menu's commands on an editor, with the user's answers to their dialogs given by
// ScriptedPrompts.

#include "ScriptedPrompts.h"
#include "TestFiles.h"
#include "config/AppSettings.h"
#include "config/IniFile.h"
#include "document/Document.h"
#include "editing/SearchController.h"
#include "editing/SearchDialogs.h"
#include "editor/TextEditor.h"
#include "platform/InputMethod.h"
#include "workbench/StatusPanels.h"
#include "workbench/Workbench.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <ctime>
#include <deque>
#include <map>

namespace {

// Workbench that gives the controller one real TextEditor and StatusPanels inside a QMainWindow,
// plus the test's own document, settings and ScriptedPrompts; enabling a command only records the
// flag in `enabled` for the tests to read, and checked state is dropped and reported as false.
class TestBench : public Workbench {
public:
  // The editor and status panels are created as children of `window`, which is declared first and
  // so already exists; the window owns them, and the raw pointers stay valid as long as the bench
  // does.
  TestBench() {
    editor = new TextEditor(&window);
    window.setCentralWidget(editor);
    status = new StatusPanels(&window);
    window.setStatusBar(status);
  }
  TextEditor *activeEditor() const override { return editor; }
  TextEditor *documentEditor() const override { return editor; }
  Document &document() override { return doc; }
  TAppSettings &settings() override { return appSettings; }
  StatusPanels &statusPanels() override { return *status; }
  Prompts &prompts() override { return answers; }
  QWidget *mainWindow() override { return &window; }
  // Reading an id that was never set through operator[] inserts false, which is how a test sees a
  // command the controller has not enabled yet.
  void setCommandEnabled(const char *id, bool on) override { enabled[id] = on; }
  void setCommandChecked(const char *, bool) override {}
  bool isCommandChecked(const char *) const override { return false; }

  QMainWindow window;
  TextEditor *editor = nullptr;
  StatusPanels *status = nullptr;
  Document doc;
  TAppSettings appSettings;
  ScriptedPrompts answers;
  std::map<std::string, bool> enabled;
};

// Input method whose open state is a plain flag, so a test can set it before a command and see
// what the controller did to it during and after the dialog.
class FakeInputMethod : public InputMethod {
public:
  bool isOpen() const override { return open; }
  void setOpen(bool on) override { open = on; }
  bool open = false;
};

// How the user fills the search or replace dialog.
struct Fill {
  QString search = {};
  QString replace = {};
  // fromCursor starts true, so a Fill that names no origin searches from the caret.
  bool matchCase = false, regex = false, fromCursor = true, backwards = false;
};

class SearchCommands : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    // The settings file lies in a fresh temporary directory, so the history and options the
    // dialogs write start empty in each test and can be read back from this path.
    bench.appSettings.SettingsFile = dir.filePath(QStringLiteral("quorlix.Ini"));
    // Each URL the controller would open is appended to `opened` instead, for the web search test
    // to inspect.
    controller = std::make_unique<SearchController>(bench, im, nullptr, [this](const QUrl &url) { opened << url; });
    bench.window.resize(800, 600);
    bench.window.show();
    // Waits until the window is exposed, since dialog placement and key focus depend on a shown
    // window.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bench.window));
  }

  TextEditor &editor() { return *bench.editor; }
  QString message() { return bench.status->currentMessage(); }
  // Runs the first command whose id matches; FAIL() does not abort here, so a missing id fails the
  // test and returns without running anything.
  void run(const char *id) {
    for (const Command &c : controller->commands())
      if (qstrcmp(c.id, id) == 0)
        return c.run();
    FAIL() << "no command " << id;
  }

  // The search and replace dialogs are filled from `fill` and confirmed; each question before
  // a replacement is answered by clicking the next button of `clicks` (Cancel when none is left).
  void answer(const Fill &fill, std::deque<const char *> clicks = {}) {
    // The lambda is mutable so its copy of `clicks` is used up across the questions of one
    // command; each call of answer installs a fresh copy.
    bench.answers.onDialog = [this, fill, clicks](QDialog &dialog) mutable {
      // The question dialog is told apart by its object name; any other dialog is taken to be the
      // search or replace dialog.
      if (dialog.objectName() == QLatin1String("ConfirmReplaceDialog")) {
        questions << static_cast<ConfirmReplaceDialog &>(dialog).question();
        const char *button = clicks.empty() ? "CancelButton" : clicks.front();
        if (!clicks.empty())
          clicks.pop_front();
        dialog.findChild<QPushButton *>(QLatin1String(button))->click();
        // The clicked button is expected to close the dialog with its own result code, which is
        // handed back as the dialog's answer.
        return dialog.result();
      }
      // The offered text and the input method's state are recorded before the fill overwrites the
      // combo.
      shownText = dialog.findChild<QComboBox *>(QStringLiteral("cbSearchText"))->currentText();
      imOpenDuringDialog = im.open;
      dialog.findChild<QComboBox *>(QStringLiteral("cbSearchText"))->setEditText(fill.search);
      // Only the replace dialog has a replacement combo, so a find command is filled with the
      // search text alone.
      if (auto *replace = dialog.findChild<QComboBox *>(QStringLiteral("cbReplaceText")))
        replace->setEditText(fill.replace);
      dialog.findChild<QCheckBox *>(QStringLiteral("cbSearchCaseSensitive"))->setChecked(fill.matchCase);
      dialog.findChild<QCheckBox *>(QStringLiteral("cbRegularExpression"))->setChecked(fill.regex);
      dialog.findChild<QCheckBox *>(QStringLiteral("cbSearchFromCursor"))->setChecked(fill.fromCursor);
      dialog.findChild<QRadioButton *>(fill.backwards ? QStringLiteral("rbSearchBackward") : QStringLiteral("rbSearchForward"))
          ->setChecked(true);
      dialog.findChild<QPushButton *>(QStringLiteral("OKButton"))->click();
      return dialog.result();
    };
  }

  QTemporaryDir dir;
  TestBench bench;
  FakeInputMethod im;
  std::unique_ptr<SearchController> controller;
  QList<QUrl> opened;
  QStringList questions;
  QString shownText;
  bool imOpenDuringDialog = false;
};

TEST_F(SearchCommands, FindSelectsTheMatchAndTheNextAndPreviousFollow) {
  // Before any search the next and previous commands have not been enabled.
  EXPECT_FALSE(bench.enabled["FindNextMenu"]);
  EXPECT_FALSE(bench.enabled["findPrevMenu"]);
  editor().setDocumentText(QStringLiteral("alpha Alpha x ALPHA alpha\n"));
  editor().setCaret(1, 8);
  // With IMEAutoCtrl set and the input method open, the dialog is expected to show with it closed
  // and the command to leave it open again afterward.
  bench.appSettings.Editor.IMEAutoCtrl = true;
  im.open = true;
  // Case matters and the whole text is searched: the first "alpha" though the caret is past it.
  answer({.search = QStringLiteral("alpha"), .matchCase = true, .fromCursor = false});
  run("FindMenu");
  EXPECT_FALSE(imOpenDuringDialog);
  EXPECT_TRUE(im.open);
  EXPECT_TRUE(bench.enabled["FindNextMenu"]);
  EXPECT_TRUE(bench.enabled["findPrevMenu"]);
  EXPECT_EQ(editor().selectionText(), QStringLiteral("alpha"));
  // A forward match leaves the caret at its end: the first "alpha" spans 0 to 5.
  EXPECT_EQ(editor().caretIndex(), 5);

  run("FindNextMenu");
  // Case-sensitive, so "Alpha" at 6 and "ALPHA" at 14 are passed over; the last "alpha" spans 20
  // to 25.
  EXPECT_EQ(editor().caretIndex(), 25);
  EXPECT_TRUE(editor().hasSelectedText());
  run("FindNextMenu");   // nothing more: the selection collapses at its end
  EXPECT_EQ(message(), QStringLiteral("検索文字列が見つかりません"));
  EXPECT_FALSE(editor().hasSelectedText());
  EXPECT_EQ(editor().caretIndex(), 25);

  run("findPrevMenu");   // the caret goes to the start of a backward match
  EXPECT_EQ(message(), QString());
  EXPECT_EQ(editor().selectionText(), QStringLiteral("alpha"));
  // Searching back from 25 finds 20 to 25 again, now with the caret at its start.
  EXPECT_EQ(editor().caretIndex(), 20);
  run("findPrevMenu");
  // The next backward match is the first word, 0 to 5.
  EXPECT_EQ(editor().caretIndex(), 0);
  run("findPrevMenu");
  EXPECT_EQ(message(), QStringLiteral("検索文字列が見つかりません"));
  EXPECT_FALSE(editor().hasSelectedText());
  EXPECT_EQ(editor().caretIndex(), 0);
}

TEST_F(SearchCommands, TheDialogOffersTheSelectionOrTheRunAtTheCaret) {
  // With no selection the dialog is offered the leading hiragana run, which stops where the
  // katakana begins, and after the dialog closes that run is selected.
  editor().setDocumentText(QStringLiteral("ひらがなカタカナ\none\ntwo\n"));
  answer({.search = QString()});
  run("FindMenu");
  EXPECT_EQ(shownText, QStringLiteral("ひらがな"));
  EXPECT_EQ(editor().selectionText(), QStringLiteral("ひらがな"));

  editor().select(2, 2, 3, 2);   // across a line break
  // The dialog is cancelled unfilled; the selection still becomes the search text and enables the
  // next search.
  bench.answers.onDialog = [this](QDialog &dialog) {
    shownText = static_cast<SearchDialog &>(dialog).searchText();
    return int(QDialog::Rejected);
  };
  run("FindMenu");
  EXPECT_EQ(shownText, QStringLiteral("ne\nt"));
  EXPECT_EQ(controller->state().searchText, QStringLiteral("ne\nt"));
  EXPECT_TRUE(bench.enabled["FindNextMenu"]);
}

TEST_F(SearchCommands, BackwardDialogSearchAndABadPattern) {
  editor().setDocumentText(QStringLiteral("x1 x2 x3\n"));
  editor().setCaret(1, 4);   // before "x2": the match must end before the caret
  answer({.search = QStringLiteral("x\\d"), .regex = true, .backwards = true});
  run("FindMenu");
  // The only match ending by index 3 is "x1"; a backward match puts the caret at its start, 0.
  EXPECT_EQ(editor().selectionText(), QStringLiteral("x1"));
  EXPECT_EQ(editor().caretIndex(), 0);

  answer({.search = QStringLiteral("x("), .regex = true});
  run("FindMenu");
  EXPECT_TRUE(message().startsWith(QStringLiteral("正規表現が正しくありません: "))) << message().toStdString();
  // The prefix is 15 characters, so a message longer than 20 carries the pattern's error text
  // after it.
  EXPECT_GT(message().size(), 20);
  EXPECT_EQ(editor().selectionText(), QStringLiteral("x1"));   // nothing else happens
}

TEST_F(SearchCommands, ReplaceAsksAboutEachMatch) {
  const QString original = QStringLiteral("x1 x2 x3 x4 x5\n");
  struct Case {
    const char *name;
    bool backwards;
    std::deque<const char *> clicks;
    QString expected;
    int asked;
  };
  // Search "X" without matchCase matches each lowercase x. BackwardsFromTheEnd traces as x5
  // replaced, x4 skipped, x3 replaced, then the clicks run out and Cancel at x2 ends the run after
  // four questions; in YesNoAll, Replace All at the third question replaces x3 to x5 without
  // asking again.
  const Case cases[] = {
      {"YesNoAll", false, {"ReplaceButton", "SkipButton", "ReplaceAllButton"}, "y1 x2 y3 y4 y5\n", 3},
      {"YesThenCancel", false, {"ReplaceButton", "CancelButton"}, "y1 x2 x3 x4 x5\n", 2},
      {"NoToEverything", false, {"SkipButton", "SkipButton", "SkipButton", "SkipButton", "SkipButton"}, "x1 x2 x3 x4 x5\n", 5},
      {"BackwardsFromTheEnd", true, {"ReplaceButton", "SkipButton", "ReplaceButton"}, "x1 x2 y3 x4 y5\n", 4},
      {"BackwardsAll", true, {"SkipButton", "ReplaceAllButton"}, "y1 y2 y3 y4 x5\n", 2},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    editor().setDocumentText(original);
    editor().setCaret(c.backwards ? 2 : 1, 1);
    questions.clear();
    answer({.search = QStringLiteral("X"), .replace = QStringLiteral("y"), .backwards = c.backwards}, c.clicks);
    run("ReplaceMenu");
    EXPECT_EQ(editor().documentText(), c.expected);
    EXPECT_EQ(questions.size(), c.asked);
    // The question quotes the search text as typed, "X", not the matched "x".
    EXPECT_EQ(questions.value(0), QStringLiteral("この \"X\" を置換しますか？"));
    // Nothing replaced counts as nothing found.
    EXPECT_EQ(message(), c.expected == original ? QStringLiteral("検索文字列が見つかりません") : QString());
    editor().undo();   // the whole run at once
    EXPECT_EQ(editor().documentText(), original);
  }
}

TEST_F(SearchCommands, RegexReplaceAllWithGroupsIsOneUndoStep) {
  const QString original = QStringLiteral("\\section{A}\r\ntext\r\n\\section{B}\r\n");
  editor().setDocumentText(original);
  editor().setCaret(2, 1);   // the whole text is searched all the same
  // In regex terms the pattern is a backslash, "section" and a braced group 1; in the replacement
  // \1 inserts that group while the backslash before "section" stays literal, as the expected text
  // shows.
  answer({.search = QStringLiteral("\\\\section\\{(.*)\\}"), .replace = QStringLiteral("\\section*{\\1}"),
          .regex = true, .fromCursor = false},
         {"ReplaceAllButton"});
  run("ReplaceMenu");
  EXPECT_EQ(editor().documentText(), QStringLiteral("\\section*{A}\r\ntext\r\n\\section*{B}\r\n"));
  // Replace All at the first question replaces both headings, so only one question is asked.
  EXPECT_EQ(questions.size(), 1);
  EXPECT_FALSE(editor().hasSelectedText());
  EXPECT_EQ(editor().caretLine(), 3);
  EXPECT_EQ(editor().caretColumn(), 13);
  editor().undo();
  EXPECT_EQ(editor().documentText(), original);
  // One undo restores the text and leaves nothing more to undo, so the whole run was a single
  // step.
  EXPECT_FALSE(editor().isUndoAvailable());
}

// The text searched is kept between searches; a new file and typing both replace it.
TEST_F(SearchCommands, TheNextSearchSeesEveryChangeOfTheText) {
  editor().setDocumentText(QStringLiteral("a b\n"));
  answer({.search = QStringLiteral("b"), .fromCursor = false});
  run("FindMenu");
  // "b" spans 2 to 3 in "a b".
  ASSERT_EQ(editor().caretIndex(), 3);

  editor().setDocumentText(QStringLiteral("b a b\n"));   // as a file is opened
  run("FindNextMenu");
  // After the text is set, the first "b" of the new text, 0 to 1, is found.
  EXPECT_EQ(editor().caretIndex(), 1);
  editor().setCaret(1, 1);
  editor().replaceSelection(QStringLiteral("b"));        // as typed: "bb a b"
  run("FindNextMenu");
  // Typing leaves the caret at 1 in "bb a b"; the match 1 to 2 is the typed "b", found only if the
  // search sees the edit.
  EXPECT_EQ(editor().caretIndex(), 2);
}

// Processor time of this thread: what the command costs, however busy the machine is.
qint64 cpuTimeNs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  // tv_sec is widened to 64 bits before the multiplication so large second counts do not overflow.
  return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// F3 from the far end, and 100,000 matches replaced in one pass and one change of the
// editor's text.
TEST_F(SearchCommands, ReplaceAllAndFindNextOnALargeText) {
  QString text;
  for (int i = 0; i < 100000; ++i)
    text += QStringLiteral("line %1 x\n").arg(i);
  text += QStringLiteral("needle\n");
  editor().setDocumentText(text);

  answer({.search = QStringLiteral("needle"), .fromCursor = false});
  run("FindMenu");
  ASSERT_EQ(editor().caretLine(), 100001);
  qint64 slowest = 0;
  for (int i = 0; i < 20; ++i) {
    editor().setCaret(1, 1);
    const qint64 start = cpuTimeNs();
    run("FindNextMenu");
    slowest = std::max(slowest, cpuTimeNs() - start);
    ASSERT_EQ(editor().caretLine(), 100001);
  }
  std::printf("F3 from the first line to the last of 100,000: slowest %.2f ms\n", slowest / 1e6);
  EXPECT_LT(slowest, 16'000'000);

  // Replacing "x" with "yy" adds one character per line, 100,000 in all, as checked below.
  answer({.search = QStringLiteral("x"), .replace = QStringLiteral("yy"), .fromCursor = false}, {"ReplaceAllButton"});
  const qint64 start = cpuTimeNs();
  run("ReplaceMenu");
  const qint64 replaceTime = cpuTimeNs() - start;
  std::printf("replace all of 100,000 matches: %.1f ms\n", replaceTime / 1e6);
  EXPECT_EQ(editor().lineText(100000), QStringLiteral("line 99999 yy"));
  EXPECT_EQ(editor().documentText().size(), text.size() + 100000);
  // The budget is 500 ms of this thread's CPU time; one undo must then restore the text, so the
  // pass was one change.
  EXPECT_LT(replaceTime, 500'000'000);
  editor().undo();
  EXPECT_EQ(editor().documentText(), text);
}

TEST_F(SearchCommands, JumpToLineTakesLineAndColumn) {
  QString text;
  for (int i = 1; i <= 20; ++i)
    text += QStringLiteral("abcdef\n");
  struct Case {
    const char *answer;
    bool confirmed;
    int line, column;
  };
  const Case cases[] = {
      {"12, 5", true, 12, 5},
      {"7", true, 7, 1},
      {"0", true, 1, 1},
      {"99,99", true, 21, 1},   // clamped: the empty last line
      {"12 ,5", true, 3, 3},    // not an answer: the caret stays
      {"12", false, 3, 3},      // cancelled
  };
  for (const Case &c : cases) {
    editor().setDocumentText(text);
    editor().setCaret(3, 3);
    QString title, prompt;
    // Captures `c` by reference; the lambda is reinstalled on each pass, so each pass answers its
    // own case.
    bench.answers.onDialog = [&](QDialog &dialog) {
      title = dialog.windowTitle();
      prompt = dialog.findChild<QLabel *>(QStringLiteral("Label1"))->text();
      // The box opens empty for each jump, not holding the last answer.
      EXPECT_EQ(dialog.findChild<QLineEdit *>(QStringLiteral("Edit1"))->text(), QString());
      dialog.findChild<QLineEdit *>(QStringLiteral("Edit1"))->setText(QString::fromUtf8(c.answer));
      return int(c.confirmed ? QDialog::Accepted : QDialog::Rejected);
    };
    run("JumpMenu");
    EXPECT_EQ(title, QStringLiteral("指定行への移動"));
    EXPECT_EQ(prompt, QStringLiteral("行番号 または 行番号, 桁番号 "));
    EXPECT_EQ(editor().caretLine(), c.line) << c.answer;
    EXPECT_EQ(editor().caretColumn(), c.column) << c.answer;
  }
}

TEST_F(SearchCommands, FirstAndLastLineKeepTheColumn) {
  editor().setDocumentText(QStringLiteral("abcdef\nabcdef\nab"));
  editor().setCaret(2, 5);
  run("GoTopMenu");
  EXPECT_EQ(editor().caretLine(), 1);
  EXPECT_EQ(editor().caretColumn(), 5);
  run("GoBottomMenu");
  EXPECT_EQ(editor().caretLine(), 3);
  EXPECT_EQ(editor().caretColumn(), 3);   // the end of the short last line
}

TEST_F(SearchCommands, WebSearchForTheSelection) {
  editor().setDocumentText(QStringLiteral("see a+b&c 日本 here\n"));
  editor().select(1, 5, 1, 18);
  run("GoogleSearch");
  editor().setCaret(1, 1);
  run("GoogleSearch");
  ASSERT_EQ(opened.size(), 2);
  // The query is percent-encoded: "+" as %2B, "&" as %26, spaces as %20 and the Japanese as UTF-8
  // bytes, so it stays one parameter.
  EXPECT_EQ(opened[0].toEncoded(),
            QByteArray("https://www.google.com/search?hl=ja&lr=lang_ja&q=a%2Bb%26c%20%E6%97%A5%E6%9C%AC%20here"));
  // With no selection the query is empty.
  EXPECT_EQ(opened[1].toEncoded(), QByteArray("https://www.google.com/search?hl=ja&lr=lang_ja&q="));
}

TEST_F(SearchCommands, TheHistoryIsWrittenCappedAndReadBack) {
  editor().setDocumentText(QStringLiteral("text\n"));
  // Thirty-two searches for word0 to word31; only the last one turns on regex.
  for (int i = 0; i < 32; ++i) {
    answer({.search = QStringLiteral("word%1").arg(i), .regex = i == 31, .fromCursor = false});
    run("FindMenu");
  }
  const QString path = bench.appSettings.SettingsFile;
  IniFile ini;
  ASSERT_TRUE(ini.load(path));
  // Capped at 30, newest first: word31 leads, and word0 and word1 fall off, leaving word2 last.
  EXPECT_EQ(ini.readInteger(QStringLiteral("SearchItems"), QStringLiteral("Count"), 0), 30);
  EXPECT_EQ(ini.readString(QStringLiteral("SearchItems"), QStringLiteral("Item0")), QStringLiteral("word31"));
  EXPECT_EQ(ini.readString(QStringLiteral("SearchItems"), QStringLiteral("Item29")), QStringLiteral("word2"));
  EXPECT_EQ(ini.readInteger(QStringLiteral("Options"), QStringLiteral("RegExp"), 0), 1);
  // A default of 1 is passed, so reading 0 proves the file holds FromCursor=0.
  EXPECT_EQ(ini.readInteger(QStringLiteral("Options"), QStringLiteral("FromCursor"), 1), 0);

  // Cancel writes nothing.
  const QByteArray before = ReadWholeFile(path);
  // Cancels after changing the text; the file's bytes must stay the same.
  bench.answers.onDialog = [](QDialog &dialog) {
    static_cast<SearchDialog &>(dialog).setSearchText(QStringLiteral("cancelled"));
    return int(QDialog::Rejected);
  };
  run("FindMenu");
  EXPECT_EQ(ReadWholeFile(path), before);

  // The next dialog offers the list and the options.
  ReplaceDialog dialog(&bench.window, path);
  auto *combo = dialog.findChild<QComboBox *>(QStringLiteral("cbSearchText"));
  // A dialog built from the same file reads back all 30 items, newest first, along with the saved
  // options.
  ASSERT_EQ(combo->count(), 30);
  EXPECT_EQ(combo->itemText(0), QStringLiteral("word31"));
  EXPECT_TRUE(dialog.findChild<QCheckBox *>(QStringLiteral("cbRegularExpression"))->isChecked());
  EXPECT_FALSE(dialog.findChild<QCheckBox *>(QStringLiteral("cbSearchFromCursor"))->isChecked());
  // The dialog is placed 180 pixels right and 40 down from the window frame's top-left corner.
  EXPECT_EQ(dialog.pos(), bench.window.frameGeometry().topLeft() + QPoint(180, 40));
}

// Enter in the text confirms the dialog; the text is taken as typed, whatever the list holds
// (neither completed from it nor replaced by an entry that differs only in case).
TEST_F(SearchCommands, EnterInTheTextConfirmsTheDialogWithTheTypedText) {
  // ALPHA is stored last and so heads the list, with alphabet below it; the typed "alpha" must
  // become neither.
  for (const char *item : {"alphabet", "ALPHA"})
    ASSERT_TRUE(StoreSearchSettings(bench.appSettings.SettingsFile, {}, QString::fromUtf8(item), nullptr));
  SearchDialog dialog(&bench.window, bench.appSettings.SettingsFile);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  auto *combo = dialog.findChild<QComboBox *>(QStringLiteral("cbSearchText"));
  // The search text has the keyboard when the dialog opens.
  EXPECT_TRUE(dialog.focusWidget() == combo || dialog.focusWidget() == combo->lineEdit());
  QTest::keyClicks(combo, QStringLiteral("alpha"));
  QTest::keyClick(combo, Qt::Key_Return);
  EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
  EXPECT_EQ(dialog.searchText(), QStringLiteral("alpha"));
}

} // namespace

// The keys a user fills the replace dialog with: the search text has the keyboard, Alt+R
// goes to the replacement, Alt+C switches the search from the caret, Tab goes on to the
// regular expression's box.
TEST_F(SearchCommands, TheReplaceDialogByItsKeys) {
  ReplaceDialog dialog(&bench.window, bench.appSettings.SettingsFile);
  dialog.show();
  dialog.activateWindow();
  // Key clicks below go to the focused widget, so the dialog must be active first.
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &dialog; }));
  // Typing and keys target whichever widget has focus, so each step also tests where focus moved.
  auto typeInto = [](const QString &text) { QTest::keyClicks(QApplication::focusWidget(), text); };
  auto key = [](int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(k), modifiers);
  };
  typeInto(QStringLiteral("a(b)"));
  key(Qt::Key_R, Qt::AltModifier);
  typeInto(QStringLiteral("\\1"));
  key(Qt::Key_C, Qt::AltModifier);
  QTest::qWait(300);   // a mnemonic clicks its box after the click's animation
  // From the from-cursor box, Tab reaches the regex box and Space checks it; Return then confirms.
  key(Qt::Key_Tab);
  key(Qt::Key_Space);
  key(Qt::Key_Return);
  EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
  EXPECT_EQ(dialog.searchText(), QStringLiteral("a(b)"));
  EXPECT_EQ(dialog.replaceText(), QStringLiteral("\\1"));
  EXPECT_FALSE(dialog.options().fromCursor);
  EXPECT_TRUE(dialog.options().regExp);
}

TEST_F(SearchCommands, TheReplaceQuestionByItsKeys) {
  // Each key, a mnemonic or Return or Escape, must close the question with its own result code.
  const std::pair<std::pair<Qt::Key, Qt::KeyboardModifiers>, int> cases[] = {
      {{Qt::Key_A, Qt::AltModifier}, ConfirmReplaceDialog::ReplaceAll},
      {{Qt::Key_N, Qt::AltModifier}, ConfirmReplaceDialog::Skip},
      {{Qt::Key_Y, Qt::AltModifier}, ConfirmReplaceDialog::Replace},
      {{Qt::Key_Return, Qt::NoModifier}, ConfirmReplaceDialog::Replace},
      {{Qt::Key_Escape, Qt::NoModifier}, ConfirmReplaceDialog::Cancel},
  };
  for (const auto &[key, answer] : cases) {
    // A fresh dialog per case, since each key closes the one shown.
    ConfirmReplaceDialog dialog(&bench.window, QStringLiteral("x"));
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &dialog; }));
    QTest::keyClick(QApplication::focusWidget(), key.first, key.second);
    // The dialog must hide in response to the key before its result is read.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }));
    EXPECT_EQ(dialog.result(), answer) << answer;
  }
}
