// The 数式 and ギリシャ menus in the main window: what each item inserts, where the caret
// goes, the questions the matrix, case, dot-fill and root items ask, and the input method.

#include "ScriptedPrompts.h"
#include "app/EditorPanes.h"
#include "app/MainWindow.h"
#include "authoring/InsertionItem.h"
#include "authoring/MathText.h"
#include "editor/TextEditor.h"
#include "platform/InputMethod.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

// Readable failures: the text, not its UTF-16 units.
static void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Keeps the open state behind a shared_ptr so the fixture can still read and set it after the
// window has taken ownership of this object. SetUp copies the pointer out before the move.
class FakeInputMethod : public InputMethod {
public:
  bool isOpen() const override { return *open; }
  void setOpen(bool on) override { *open = on; }
  std::shared_ptr<bool> open = std::make_shared<bool>(false);
};

// Where the caret goes after the items that move it: "@" marks it in the inserted text.
const QMap<QString, QString> &CaretMarks() {
  // Keys are action names. With its "@" removed, each value must equal the item's text exactly
  // (checked in the fixed-item test). Any fixed item missing from this map must report zero caret
  // rows and columns, and its caret is expected right after the inserted text.
  static const QMap<QString, QString> marks = {
      {"xrightarrow1", R"(\xrightarrow{@} )"},
      {"xleftarrow1", R"(\xleftarrow{@} )"},
      {"hat1", R"(\hat{@})"},
      {"vcheck1", R"(\check{@})"},
      {"breve1", R"(\breve{@})"},
      {"acute1", R"(\acute{@})"},
      {"grave1", R"(\grave{@})"},
      {"tilde1", R"(\tilde{@})"},
      {"bar2", R"(\bar{@})"},
      {"vector2", R"(\vec{@})"},
      {"dot2", R"(\dot{@})"},
      {"ddot1", R"(\ddot{@})"},
      {"overbrace1", R"(\overbrace{@}^{})"},
      {"underbrace1", R"(\underbrace{@}_{})"},
      {"overline1", R"(\overline{@})"},
      {"underline1", R"(\underline{@})"},
      {"overrightarrow1", R"(\overrightarrow{@})"},
      {"widetilde1", R"(\widetilde{@})"},
      {"stackrel1", R"(\stackrel{@}{})"},
      {"widehat1", R"(\widehat{@})"},
      {"mathring1", R"(\mathring{@})"},
      {"overset1", R"(\overset{@}{})"},
      {"underset1", R"(\underset{@}{})"},
      {"sum2", R"(\sum_{\substack{@ \\ }} )"},
      {"prod2", R"(\prod_{\substack{@ \\ }} )"},
      {"boldsymbol1", R"(\boldsymbol{@})"},
      {"mathcal1", R"(\mathcal{@})"},
      {"mathfrak1", R"(\mathfrak{@})"},
      {"mathbb1", R"(\mathbb{@})"},
      {"boldmath1", R"(\bm{@})"},
      {"mathroman1", R"(\mathrm{@})"},
      {"mathit1", R"(\mathit{@})"},
      {"mathsf1", R"(\mathsf{@})"},
      {"mathtt1", R"(\mathtt{@})"},
      {"Omathbf1", R"(\mathbf{@})"},
      {"mathscr1", R"(\mathscr{@})"},
      {"fraction1", R"(\frac{@}{})"},
      {"dfraction1", R"(\dfrac{@}{})"},
      // Inserted at the start of a row, the continued fractions leave the caret at its start.
      {"contfraction1", "@\\cfrac{}{ +\n\\cfrac{}{ +\n\\cfrac{}{ +\n\\cfrac{}{ + \\cdots}}}}"},
      {"contfraction2", "@\\frac{}{}\n{\\genfrac{}{}{0pt}{}{}{+}}\n\\frac{}{} {\\genfrac{}{}{0pt}{}{}{+}}\n"
                        "\\frac{}{} {\\genfrac{}{}{0pt}{}{}{+}}\n\\frac{}{} {\\genfrac{}{}{0pt}{}{}{+\\dotsb}}"},
      {"squreroot1", R"(\sqrt{@})"},
      {"bigparentheses1", R"(\left(@ \right))"},
      {"bigbrackets1", R"(\left[@ \right])"},
      {"bigbraces1", R"(\left\{@ \right\})"},
      {"bigabsolutevalue1", R"(\left|@ \right|)"},
      {"angles1", R"(\langle @ \rangle)"},
      {"bigangles1", R"(\left\langle@ \right\rangle)"},
      {"modulo1", R"(\pmod{@})"},
      {"diff1", R"(\frac{\partial @}{\partial })"},
      {"ordinarydiff1", R"(\frac{d@}{d})"},
      {"binomialcoeff1", R"(\binom{@}{})"},
      {"floor1", R"(\lfloor @ \rfloor)"},
      {"ceil1", R"(\lceil @ \rceil)"},
  };
  return marks;
}

// Each test gets a fresh window over a settings file in its own temporary directory, a fake input
// method and scripted prompts. The prompts log every dialog's "title|label" and whether the input
// method was open while that dialog was up.
class MathMenus : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    // Set before the window is built, so the settings path points into this test's temporary
    // directory.
    qputenv("QUORLIX_SETTINGS", dir.filePath("quorlix.Ini").toUtf8());
    auto im = std::make_unique<FakeInputMethod>();
    // Taken before the move, because `im` is empty once the window owns the object.
    imOpen = im->open;
    window = std::make_unique<MainWindow>(nullptr, std::move(im));
    auto scripted = std::make_unique<ScriptedPrompts>();
    prompts = scripted.get();
    // Each dialog takes the next answer; none (or no more) cancels it.
    prompts->onDialog = [this](QDialog &d) {
      // For example, the matrix row-count dialog logs "行列|行の数？".
      asked << d.windowTitle() + u'|' + d.findChild<QLabel *>(QStringLiteral("Label1"))->text();
      imOpenInDialog << *imOpen;
      // Answers are consumed in order. A nullopt entry, or running out of answers, rejects the
      // dialog, which is how the tests model Cancel.
      const std::optional<QString> answer = answers.isEmpty() ? std::nullopt : answers.takeFirst();
      if (!answer)
        return int(QDialog::Rejected);
      d.findChild<QLineEdit *>(QStringLiteral("Edit1"))->setText(*answer);
      return int(QDialog::Accepted);
    };
    window->setPrompts(std::move(scripted));
    // Turned on so that dot items and dialogs switch the input method. The input-method test turns
    // it off partway through.
    window->settings().Editor.IMEAutoCtrl = true;
    window->resize(900, 700);
    window->show();
    window->activateWindow();
    // Waiting for activation lets key shortcuts and focus reach the editor in the shortcut test.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    editor()->setFocus();
  }
  void TearDown() override {
    editor()->setDocumentModified(false);
    window.reset();
    qunsetenv("QUORLIX_SETTINGS");
  }
  TextEditor *editor() { return window->documentEditor(); }
  // Resets the answers and both logs, then triggers the action. A failed ASSERT here returns only
  // from this helper, so the calling test carries on.
  void choose(const char *id, QList<std::optional<QString>> given = {}) {
    answers = std::move(given);
    asked.clear();
    imOpenInDialog.clear();
    QAction *a = window->action(id);
    ASSERT_NE(a, nullptr) << id;
    ASSERT_TRUE(a->isEnabled()) << id;
    a->trigger();
  }
  // Starts a document of one comment line with the caret on the empty row below it.
  void start(const QString &lineBreak) {
    editor()->setDocumentText(QStringLiteral("%") + lineBreak);
    editor()->setCaret(2, 1);
  }
  // After start(): the document holds `marked` without its "@", and the caret is at the "@".
  void expectInserted(const QString &marked, const QString &lineBreak, const char *what) {
    // Worked example: for "\hat{@}", at is 5 and the text becomes "\hat{}". `before` holds no
    // "\n", so lastIndexOf gives -1, the line is 2 and the column is 5-0+1 = 6.
    QString text = marked;
    const int at = text.indexOf(u'@');
    ASSERT_GE(at, 0) << what;
    text.remove(at, 1);
    const QString before = marked.left(at);
    // The "\n" line breaks in `marked` become the document's own line break. The caret's line and
    // column do not depend on that break, because they count rows, not characters.
    EXPECT_EQ(editor()->documentText(), QStringLiteral("%") + lineBreak + QString(text).replace(u'\n', lineBreak))
        << what;
    EXPECT_EQ(editor()->caretLine(), 2 + before.count(u'\n')) << what;
    // For the 2x3 matrix, `before` ends with "\n" right before the "@", so the column is 1 and the
    // line is 2 plus the two breaks, which is 4.
    EXPECT_EQ(editor()->caretColumn(), at - (before.lastIndexOf(u'\n') + 1) + 1) << what;
  }

  QTemporaryDir dir;
  std::unique_ptr<MainWindow> window;
  ScriptedPrompts *prompts = nullptr;
  std::shared_ptr<bool> imOpen;
  QList<std::optional<QString>> answers;
  QStringList asked;
  QList<bool> imOpenInDialog;
};

// Only items with text are checked; the dialog items have none. Every one is inserted in both
// line-break styles, and a single undo must restore the document.
TEST_F(MathMenus, EveryFixedItemInsertsItsTextAsOneUndoStepInBothLineBreakStyles) {
  QList<InsertionItem> fixed;
  for (const QList<InsertionItem> *items : {&MathMenuItems(), &MathDotItems(), &GreekMenuItems()})
    for (const InsertionItem &item : *items)
      if (item.text)
        fixed << item;
  // Pins the combined size of the three tables, so adding or dropping an item fails here first.
  ASSERT_EQ(fixed.size(), 224 + 51);
  int moved = 0;
  for (const QString &lineBreak : {QStringLiteral("\n"), QStringLiteral("\r\n")})
    for (const InsertionItem &item : fixed) {
      const QString name = QString::fromLatin1(item.row.name);
      QString marked = CaretMarks().value(name);
      if (marked.isEmpty()) {
        // An unmapped item must not move the caret, so its "@" goes at the end of its text.
        EXPECT_TRUE(item.caretRows == 0 && item.caretColumns == 0) << item.row.name << " moves the caret";
        marked = QString::fromUtf8(item.text) + u'@';
      } else {
        ++moved;
        EXPECT_EQ(QString(marked).remove(u'@'), QString::fromUtf8(item.text)) << item.row.name;
      }
      start(lineBreak);
      choose(item.row.name);
      expectInserted(marked, lineBreak, item.row.name);
      editor()->undo();
      EXPECT_EQ(editor()->documentText(), QStringLiteral("%") + lineBreak) << item.row.name;
    }
  // Counted once per line-break pass, so this equals twice the map size only if matched items add
  // up to one per map entry in each pass.
  EXPECT_EQ(moved, 2 * CaretMarks().size());
  EXPECT_TRUE(asked.isEmpty());
}

TEST_F(MathMenus, AnItemReplacesTheSelectionWithoutWrappingIt) {
  editor()->setDocumentText(QStringLiteral("a xyz b\n"));
  // Selects "xyz" (columns 3 to 6, end exclusive). The item replaces it with "\hat{}", and the
  // caret lands inside the braces at column 8, after the seven characters of "a \hat{".
  editor()->select(1, 3, 1, 6);
  choose("hat1");
  EXPECT_EQ(editor()->documentText(), QStringLiteral("a \\hat{} b\n"));
  EXPECT_EQ(editor()->caretColumn(), 8);
  // In the middle of a row the continued fraction's caret lands left of where it began.
  editor()->setDocumentText(QStringLiteral("x = \n"));
  editor()->setCaret(1, 5);
  // The caret stood at column 5, after "x = ", and ends at column 1 of the same row.
  choose("contfraction1");
  EXPECT_EQ(editor()->caretLine(), 1);
  EXPECT_EQ(editor()->caretColumn(), 1);
}

TEST_F(MathMenus, MatrixAsksRowsColumnsAndType) {
  for (const QString &lineBreak : {QStringLiteral("\n"), QStringLiteral("\r\n")}) {
    start(lineBreak);
    // Two rows, three columns, "[" delimiters. Cells are separated by " & ", rows end in " \\",
    // and the last row has no row break.
    choose("Matrix", {"2", "3", "["});
    expectInserted(QStringLiteral("\\left[\n\\begin{array}{ccc}\n@ & &  \\\\\n & & \n\\end{array}\n\\right]\n"), lineBreak,
                   "2 x 3 [");
    EXPECT_EQ(asked, QStringList({"行列|行の数？", "行列|列の数？", "行列|行列のタイプ ( [ { |"}));
    editor()->undo();
    EXPECT_EQ(editor()->documentText(), QStringLiteral("%") + lineBreak);
  }
  // In the middle of a row: the rest of the row follows the closing delimiter.
  editor()->setDocumentText(QStringLiteral("A = B\n"));
  editor()->setCaret(1, 5);
  choose("Matrix", {"1", "1", "|"});
  EXPECT_EQ(editor()->documentText(), QStringLiteral("A = \\left|\n\\begin{array}{c}\n \n\\end{array}\n\\right|\nB\n"));
  EXPECT_EQ(editor()->caretLine(), 3);
  EXPECT_EQ(editor()->caretColumn(), 1);

  // Each case lists the answers, the expected opening delimiter (nullptr means nothing is
  // inserted) and how many questions are asked. A bad row count stops after the first question and
  // a bad column count after the second. "]" and "}" still give the matching opening delimiter,
  // and "()" gives "(".
  const struct { QList<std::optional<QString>> answers; const char *opening; int questions; } cases[] = {
      {{"1", "1", "]"}, "\\left[", 3},
      {{"1", "1", "}"}, "\\left\\{", 3},
      {{"1", "1", "()"}, "\\left(", 3},
      {{"1", "1", std::nullopt}, "\\left(", 3},   // Cancel keeps the offered "("
      {{"1", "1", ")("}, nullptr, 3},
      {{"1", "1", ""}, nullptr, 3},
      {{"0"}, nullptr, 1},
      {{"x"}, nullptr, 1},
      {{"10001"}, nullptr, 1},
      {{std::nullopt}, nullptr, 1},
      {{"2", "-1"}, nullptr, 2},
      {{"2", std::nullopt}, nullptr, 2},
      {{"10000", "100"}, nullptr, 2},   // a million cells
  };
  for (const auto &c : cases) {
    // A document of one empty row, so "nothing inserted" means it is still exactly "\n".
    editor()->setDocumentText(QStringLiteral("\n"));
    choose("Matrix", c.answers);
    if (c.opening) {
      EXPECT_TRUE(editor()->documentText().startsWith(QString::fromUtf8(c.opening) + u'\n')) << c.opening;
    } else {
      EXPECT_EQ(editor()->documentText(), QStringLiteral("\n")) << asked.join(u',').toStdString();
    }
    EXPECT_EQ(asked.size(), c.questions) << c.opening;
  }
}

TEST_F(MathMenus, CasesAskHowMany) {
  for (const QString &lineBreak : {QStringLiteral("\n"), QStringLiteral("\r\n")}) {
    start(lineBreak);
    // Three cases give an array of two left-aligned columns with three rows, and only the last row
    // lacks the "\\" break.
    choose("Case1", {"3"});
    expectInserted(QStringLiteral("\\left\\{\n\\begin{array}{ll}\n@ , &\\quad  \\\\\n , &\\quad  \\\\\n , &\\quad\n"
                                  "\\end{array}\n\\right.\n"),
                   lineBreak, "three cases");
    EXPECT_EQ(asked, QStringList({"場合分け|いくつの場合がありますか？"}));
    editor()->undo();
    EXPECT_EQ(editor()->documentText(), QStringLiteral("%") + lineBreak);
  }
  // Zero, negative, above 10000, cancelled and non-numeric counts must each leave the document
  // untouched.
  for (const std::optional<QString> &invalid : {std::optional<QString>("0"), std::optional<QString>("-2"),
                                                std::optional<QString>("10001"), std::optional<QString>(),
                                                std::optional<QString>("two")}) {
    editor()->setDocumentText(QStringLiteral("\n"));
    choose("Case1", {invalid});
    EXPECT_EQ(editor()->documentText(), QStringLiteral("\n")) << invalid.value_or("(cancel)").toStdString();
  }
}

TEST_F(MathMenus, DotsFillAndTheNthRoot) {
  start(QStringLiteral("\n"));
  // The caret lands after the trailing blank of the \multicolumn cell.
  choose("DotsFillMenu", {"3"});
  expectInserted(QStringLiteral("\\multicolumn{3}{c}{\\dotfill} @"), QStringLiteral("\n"), "three columns");
  EXPECT_EQ(asked, QStringList({"点で埋める列数|何個の列を埋めますか？"}));
  for (const std::optional<QString> &invalid :
       {std::optional<QString>("0"), std::optional<QString>(), std::optional<QString>("x")}) {
    start(QStringLiteral("\n"));
    choose("DotsFillMenu", {invalid});
    // Zero, Cancel and "x" each insert nothing.
    EXPECT_EQ(editor()->documentText(), QStringLiteral("%\n"));
  }

  start(QStringLiteral("\n"));
  choose("nthroot1", {"3"});
  expectInserted(QStringLiteral("\\sqrt[3]{@}"), QStringLiteral("\n"), "cube root");
  EXPECT_EQ(asked, QStringList({"n乗根|何乗根ですか？"}));
  editor()->undo();
  EXPECT_EQ(editor()->documentText(), QStringLiteral("%\n"));
  start(QStringLiteral("\n"));
  choose("nthroot1", {std::nullopt});   // Cancel: an empty index, inserted all the same
  expectInserted(QStringLiteral("\\sqrt[]{@}"), QStringLiteral("\n"), "cancelled root");
}

TEST_F(MathMenus, DotsSwitchTheInputMethodOffAndDialogsGiveItBack) {
  *imOpen = true;
  start(QStringLiteral("\n"));
  // A plain symbol leaves the input method open. The dot item that follows closes it and inserts
  // "\cdot " after "\infty ".
  choose("infty1");
  EXPECT_TRUE(*imOpen);
  choose("CDotMenu");
  EXPECT_FALSE(*imOpen);   // mathematics follows a dot
  EXPECT_EQ(editor()->documentText(), QStringLiteral("%\n\\infty \\cdot "));

  // One answer list serves all four items: the matrix uses all three answers, and the others take
  // only the first.
  for (const char *item : {"Matrix", "Case1", "DotsFillMenu", "nthroot1"}) {
    *imOpen = true;
    start(QStringLiteral("\n"));
    choose(item, {"1", "1", "("});
    // value(0, true) defaults to true, so an item that opened no dialog fails here as well.
    EXPECT_EQ(imOpenInDialog.value(0, true), false) << item;
    EXPECT_TRUE(*imOpen) << item;
    // Cancelled too.
    choose(item, {std::nullopt});
    EXPECT_EQ(imOpenInDialog.value(0, true), false) << item;
    EXPECT_TRUE(*imOpen) << item;
  }

  // Without the automatic control the input method is left alone.
  window->settings().Editor.IMEAutoCtrl = false;
  *imOpen = true;
  // With the control off, a dot keeps the input method open and the dialog is shown with it still
  // open.
  choose("DDotsMenu");
  EXPECT_TRUE(*imOpen);
  choose("Case1", {"1"});
  EXPECT_EQ(imOpenInDialog, QList<bool>({true}));
  EXPECT_TRUE(*imOpen);
}

TEST_F(MathMenus, TheMenusAndTheirShortcuts) {
  // Every name once in the window.
  for (const QList<InsertionItem> *items : {&MathMenuItems(), &GreekMenuItems()})
    for (const InsertionItem &item : *items)
      EXPECT_EQ(window->findChildren<QAction *>(QString::fromLatin1(item.row.name)).size(), 1) << item.row.name;

  auto *math = window->menuBar()->findChild<QMenu *>(QStringLiteral("TeXMathMenu1"));
  ASSERT_NE(math, nullptr);
  QStringList top;
  for (QAction *a : math->actions())
    top << a->objectName();
  // The object names as the window uses them, including the spelling "Rrlation".
  EXPECT_EQ(top, QStringList({"Arrow", "Dot", "Matrix", "Case1", "Brace1", "Space1", "Symbol", "Operation", "Rrlation",
                              "LogFunction", "MathFont", "MathExtra"}));
  auto *fonts = math->findChild<QMenu *>(QStringLiteral("MathFont"));
  ASSERT_NE(fonts, nullptr);
  EXPECT_EQ(fonts->actions().size(), 11);
  EXPECT_EQ(fonts->actions().at(1)->objectName(), QStringLiteral("mathcal1"));
  EXPECT_EQ(fonts->actions().at(1)->text(), QStringLiteral("筆記体(&C)"));
  auto *greek = window->menuBar()->findChild<QMenu *>(QStringLiteral("TeXGreekMenu1"));
  ASSERT_NE(greek, nullptr);
  EXPECT_EQ(greek->actions().size(), 41);
  // The Greek menu's last action opens a submenu of 11 actions.
  EXPECT_EQ(greek->actions().last()->menu()->actions().size(), 11);

  // Ctrl+Alt with a letter inserts an empty font wrapper. Alt alone with a letter inserts a filled
  // \mathbb letter.
  const struct { const char *name; QKeySequence keys; const char *text; } cases[] = {
      {"mathcal1", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C), "\\mathcal{}"},
      {"mathfrak1", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_F), "\\mathfrak{}"},
      {"mathbb1", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_B), "\\mathbb{}"},
      {"mathscr1", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S), "\\mathscr{}"},
      {"boldmath1", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_M), "\\bm{}"},
      {"Omathbf1", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_O), "\\mathbf{}"},
      {"mathbbZ1", QKeySequence(Qt::ALT | Qt::Key_Z), "\\mathbb{Z}"},
      {"mathbbQ1", QKeySequence(Qt::ALT | Qt::Key_Q), "\\mathbb{Q}"},
      {"mathbbR1", QKeySequence(Qt::ALT | Qt::Key_R), "\\mathbb{R}"},
      {"mathbbC1", QKeySequence(Qt::ALT | Qt::Key_C), "\\mathbb{C}"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(window->action(c.name)->shortcut(), c.keys) << c.name;
    editor()->setDocumentText(QStringLiteral("\n"));
    editor()->setFocus();
    // Sent as real key events to the editor, so the shortcut must be bound and dispatched, not
    // just set on the action.
    QTest::keySequence(editor(), c.keys);
    EXPECT_EQ(editor()->documentText(), QString::fromUtf8(c.text) + u'\n') << c.name;
  }
}

// The pane of a split window that only shows the document: its shortcuts reach the items, but
// nothing is asked, inserted or switched.
TEST_F(MathMenus, TheViewOnlyPaneGetsNothing) {
  editor()->setDocumentText(QStringLiteral("one\ntwo\n"));
  // Splits the window so a second, view-only pane appears beside the document editor.
  window->action("WindowSplitHorizontal")->trigger();
  TextEditor *clone = window->panes()->clone();
  ASSERT_NE(clone, nullptr);
  // A click inside the clone makes it the active editor. processEvents lets the focus change
  // settle before the check.
  QTest::mouseClick(clone->viewport(), Qt::LeftButton, {}, QPoint(60, 10));
  QCoreApplication::processEvents();
  ASSERT_EQ(window->activeEditor(), clone);
  // While the clone is active, the math menu action is disabled.
  EXPECT_FALSE(window->action("TeXMathMenu1")->isEnabled());
  *imOpen = true;
  // Triggered directly rather than through the menu. Each item must ask nothing, leave the text as
  // it was and leave the input method open.
  for (const char *item : {"CDotMenu", "Matrix", "Case1", "DotsFillMenu", "nthroot1", "infty1", "alpha1"}) {
    answers = {"1", "1", "("};
    asked.clear();
    window->action(item)->trigger();
    EXPECT_TRUE(asked.isEmpty()) << item;
    EXPECT_EQ(editor()->documentText(), QStringLiteral("one\ntwo\n")) << item;
    EXPECT_TRUE(*imOpen) << item;
  }
}

} // namespace
