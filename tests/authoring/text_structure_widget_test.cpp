// The テキスト menu's text-structure items in the main window: what each inserts, where the
// caret goes, the questions the headings, lists, picture and line break ask, the outline and
// the input method.

#include "ScriptedPrompts.h"
#include "app/MainWindow.h"
#include "authoring/Authoring.h"
#include "authoring/AuthoringCommands.h"
#include "authoring/InsertionItem.h"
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

namespace {

// The open flag lives in a shared_ptr so the fixture can still read and set it after the object
// itself has been moved into the MainWindow.
class FakeInputMethod : public InputMethod {
public:
  bool isOpen() const override { return *open; }
  void setOpen(bool on) override { *open = on; }
  std::shared_ptr<bool> open = std::make_shared<bool>(false);
};

// %1 appears twice, so a single arg() fills both the \begin and the \end. The "@" line marks the
// caret on the empty row between them.
QString Environment(const char *name) {
  return QStringLiteral("\\begin{%1}\n@\n\\end{%1}\n").arg(QLatin1String(name));
}

// Where the caret goes after each fixed item: "@" marks it in the inserted text.  Items not
// listed leave the caret behind their text.
const QMap<QString, QString> &CaretMarks() {
  // The map is built once, on the first call, by an immediately invoked lambda, and is then shared
  // by all tests.
  static const QMap<QString, QString> marks = [] {
    QMap<QString, QString> m;
    const struct { const char *item, *environment; } environments[] = {
        {"LemmaMenu", "lem"},      {"PropositionMenu", "prop"}, {"TheoremMenu", "thm"},
        {"ColollaryMenu", "cor"},  {"DefinitionMenu", "df"},    {"RemarkMenu", "rem"},
        {"ExampleMenu", "ex"},     {"FactMenu", "fact"},        {"ExerciseMenu", "exer"},
        {"tikzpictureK1", "tikzpicture"}, {"Quotation1", "quote"}, {"Quotation2", "quotation"},
        {"centering", "center"},   {"flushright", "flushright"}, {"flushleft", "flushleft"},
        {"Verbatim", "verbatim"},  {"Verse", "verse"},
    };
    for (const auto &e : environments)
      m[e.item] = Environment(e.environment);
    const struct { const char *item, *marked; } others[] = {
        {"Bold1", R"(\textbf{@})"},      {"Italic1", R"(\textit{@})"},   {"Roman1", R"(\textrm{@})"},
        {"Slanterd1", R"(\textsl{@})"},  {"SmallCaps1", R"(\textsc{@})"}, {"ypewriter1", R"(\texttt{@})"},
        {"SansSeriF1", R"(\textsf{@})"}, {"M1", R"(\textmc{@})"},        {"G1", R"(\textgt{@})"},
        {"Normal1", R"(\textnormal{@})"},
        {"Huge1", R"({\Huge @})"},       {"huge2074pt1", R"({\huge @})"}, {"LARGE1728pt1", R"({\LARGE @})"},
        {"Large144pt1", R"({\Large @})"}, {"large12pt1", R"({\large @})"},
        {"normalsize10pt1", R"({\normalsize @})"}, {"small9pt1", R"({\small @})"},
        {"footnotesize8pt1", R"({\footnotesize @})"}, {"scriptsize1", R"({\scriptsize @})"},
        {"tiny1", R"({\tiny @})"},
        {"underline", R"(\underline{@})"}, {"footnote", R"(\footnote{@})"},
        {"Vspace", R"(\vspace{@})"},     {"Hspace", R"(\hspace{@})"},
        {"Baselineskip", R"(\setlength{\baselineskip}{@pt})"},
        {"Grave", R"(\`{@})"},  {"Acute", R"(\'{@})"}, {"Hat", R"(\^{@})"},  {"Umlaut", R"(\"{@})"},
        {"ilde1", R"(\~{@})"},  {"Bar1", R"(\={@})"},  {"Dot1", R"(\.{@})"}, {"Check", R"(\v{@})"},
        {"cEdillac", R"(\c{@})"},
        {"ProofQedMenu", "\\Proof\n@\n\\qed\n"},
        {"FigureMenu", "\\begin{figure}[htbp]\n\\centering\n\\includegraphics[width=@cm,clip]{}\n"
                       "\\caption{}\\label{fig:}\n\\end{figure}%\n"},
        {"TableMenu", "\\begin{table}\n\\centering\n\\caption{@}\\label{table:}\n\n\\end{table}%\n"},
    };
    for (const auto &o : others)
      m[o.item] = QString::fromUtf8(o.marked);
    return m;
  }();
  return marks;
}

// Each test gets a fresh, shown and active window whose dialogs are answered from answers and
// whose input method is the fake one.
class TextMenu : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    // The settings variable is pointed at a file in the temporary directory before the window is
    // built, and TearDown removes it again.
    qputenv("QUORLIX_SETTINGS", dir.filePath("quorlix.Ini").toUtf8());
    auto im = std::make_unique<FakeInputMethod>();
    // The shared flag is copied before im is moved into the window, which takes ownership.
    imOpen = im->open;
    window = std::make_unique<MainWindow>(nullptr, std::move(im));
    auto scripted = std::make_unique<ScriptedPrompts>();
    prompts = scripted.get();
    // Each dialog takes the next answer; none (or no more) cancels it.
    prompts->onDialog = [this](QDialog &d) {
      asked << d.windowTitle() + u'|' + d.findChild<QLabel *>(QStringLiteral("Label1"))->text();
      imOpenInDialog << *imOpen;
      const std::optional<QString> answer = answers.isEmpty() ? std::nullopt : answers.takeFirst();
      if (!answer)
        return int(QDialog::Rejected);
      d.findChild<QLineEdit *>(QStringLiteral("Edit1"))->setText(*answer);
      return int(QDialog::Accepted);
    };
    window->setPrompts(std::move(scripted));
    // Automatic control is on, so questions are expected to close the input method;
    // QuestionsKeepTheInputMethodOutOfTheWay relies on this.
    window->settings().Editor.IMEAutoCtrl = true;
    window->resize(900, 700);
    window->show();
    window->activateWindow();
    // The window must be active before the editor can take focus and receive the key clicks in
    // TheMenuAndItsShortcuts.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    editor()->setFocus();
  }
  void TearDown() override {
    editor()->setDocumentModified(false);
    window.reset();
    qunsetenv("QUORLIX_SETTINGS");
  }
  TextEditor *editor() { return window->documentEditor(); }
  // This clears the answers and records left by the previous choice, then triggers the action. A
  // failing ASSERT returns only from this helper, not from the calling test.
  void choose(const char *id, QList<std::optional<QString>> given = {}, QList<bool> yesNo = {}) {
    answers = std::move(given);
    prompts->yesNo = std::move(yesNo);
    prompts->texts.clear();
    asked.clear();
    imOpenInDialog.clear();
    QAction *a = window->action(id);
    ASSERT_NE(a, nullptr) << id;
    ASSERT_TRUE(a->isEnabled()) << id;
    a->trigger();
  }
  // A document of one comment line with the caret on the empty row below it.
  void start(const QString &lineBreak) {
    editor()->setDocumentText(QStringLiteral("%") + lineBreak);
    // Line and column are 1-based: this is column 1 of the empty row after "%".
    editor()->setCaret(2, 1);
  }
  // After start(): the document holds `marked` without its "@", and the caret is at the "@";
  // one undo takes it all back.
  void expectInserted(const QString &marked, const QString &lineBreak, const QString &what) {
    QString text = marked;
    const int at = text.indexOf(u'@');
    ASSERT_GE(at, 0) << what.toStdString();
    text.remove(at, 1);
    const QString before = marked.left(at);
    // Newlines in the marked text are expanded to the document's style, so the CRLF pass expects
    // "\r\n" throughout.
    EXPECT_EQ(editor()->documentText(), QStringLiteral("%") + lineBreak + QString(text).replace(u'\n', lineBreak))
        << what.toStdString();
    EXPECT_EQ(editor()->caretLine(), 2 + before.count(u'\n')) << what.toStdString();
    EXPECT_EQ(editor()->caretColumn(), at - (before.lastIndexOf(u'\n') + 1) + 1) << what.toStdString();
    // A single undo must restore the starting text, which shows the whole insertion is one undo
    // step.
    editor()->undo();
    EXPECT_EQ(editor()->documentText(), QStringLiteral("%") + lineBreak) << what.toStdString();
  }
  const QString lf = QStringLiteral("\n"), crlf = QStringLiteral("\r\n");

  QTemporaryDir dir;
  std::unique_ptr<MainWindow> window;
  ScriptedPrompts *prompts = nullptr;
  std::shared_ptr<bool> imOpen;
  QList<std::optional<QString>> answers;
  QStringList asked;
  QList<bool> imOpenInDialog;
};

TEST_F(TextMenu, EveryFixedItemInsertsItsTextAsOneUndoStepInBothLineBreakStyles) {
  QList<InsertionItem> fixed;
  for (const InsertionItem &item : TextMenuItems())
    if (item.text)
      fixed << item;
  // The fixed items number 71 in total.
  ASSERT_EQ(fixed.size(), 12 + 1 + 2 + 10 + 10 + 11 + 9 + 16);
  int moved = 0;
  for (const QString &lineBreak : {lf, crlf})
    for (const InsertionItem &item : fixed) {
      const QString name = QString::fromLatin1(item.row.name);
      QString marked = CaretMarks().value(name);
      if (marked.isEmpty()) {
        // Items without a mark must not move the caret, so the caret is expected just after their
        // text.
        EXPECT_TRUE(item.caretRows == 0 && item.caretColumns == 0) << item.row.name << " moves the caret";
        marked = QString::fromUtf8(item.text) + u'@';
      } else {
        ++moved;
        // Removing the "@" must give the item's own text, which keeps CaretMarks in step with the
        // table.
        EXPECT_EQ(QString(marked).remove(u'@'), QString::fromUtf8(item.text)) << item.row.name;
      }
      start(lineBreak);
      choose(item.row.name);
      expectInserted(marked, lineBreak, name);
    }
  // Each mark is matched once per line-break style, so every key of CaretMarks names a real fixed
  // item.
  EXPECT_EQ(moved, 2 * CaretMarks().size());
  EXPECT_TRUE(asked.isEmpty());
}

TEST_F(TextMenu, AnItemReplacesTheSelectionWithoutWrappingIt) {
  editor()->setDocumentText(QStringLiteral("a xyz b\n"));
  // Columns 3 to 6, end exclusive, select "xyz". The 10 characters of "a \textbf{" put the caret
  // at column 11, inside the braces.
  editor()->select(1, 3, 1, 6);
  choose("Bold1");
  EXPECT_EQ(editor()->documentText(), QStringLiteral("a \\textbf{} b\n"));
  EXPECT_EQ(editor()->caretColumn(), 11);
  // Only the "a" is selected, and the heading's question replaces it.
  editor()->select(1, 1, 1, 2);
  choose("SectionMenu", {QStringLiteral("T")});
  EXPECT_EQ(editor()->documentText(), QStringLiteral("\\section{T} \\textbf{} b\n"));
}

TEST_F(TextMenu, HeadingsAskForTheTitle) {
  const struct { const char *item, *answer, *question, *text; } cases[] = {
      {"SectionMenu", "はじめに", "章. 節. 小節等の見出し|節の見出しを入力ください", "\\section{はじめに}"},
      {"SectionNoNumberMenu", "A", "章. 節. 小節等の見出し|節(番号なし)の見出しを入力ください", "\\section*{A}"},
      {"SubSectionMenu", "B", "章. 節. 小節等の見出し|小節の見出しを入力ください", "\\subsection{B}"},
      {"SubsubSectionMenu", "C", "章. 節. 小節等の見出し|小小節の見出しを入力ください", "\\subsubsection{C}"},
      {"ParagraphMenu", "D", "章. 節. 小節等の見出し|段落の見出しを入力ください", "\\paragraph{D}"},
      {"ChapterMenu", " E ", "章. 節. 小節等の見出し|章の見出しを入力ください", "\\chapter{ E }"},
  };
  for (const QString &lineBreak : {lf, crlf})
    for (const auto &c : cases) {
      start(lineBreak);
      choose(c.item, {QString::fromUtf8(c.answer)});
      // Each heading asks exactly one question, under a shared title with its own label.
      EXPECT_EQ(asked, QStringList({QString::fromUtf8(c.question)}));
      expectInserted(QString::fromUtf8(c.text) + u'@', lineBreak, QString::fromLatin1(c.item));
    }
  // An empty title or Cancel inserts nothing.
  for (const std::optional<QString> &answer : {std::optional<QString>(QString()), std::optional<QString>()}) {
    start(lf);
    choose("SectionMenu", {answer});
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(editor()->documentText(), QStringLiteral("%\n"));
    EXPECT_FALSE(editor()->isUndoAvailable());
  }
}

// The outline hears of each heading with the line it stands on; of none when nothing was
// inserted.
TEST_F(TextMenu, HeadingsGoToTheOutline) {
  // A second Authoring on the same window runs the heading command directly by tag, bypassing the
  // menu, so its listener can be observed.
  FakeInputMethod im;
  Authoring authoring(*window, im);
  QStringList heard;
  authoring.setHeadingListener([&heard](const QString &command, const QString &title, int line) {
    heard << QStringLiteral("%1|%2|%3").arg(command, title).arg(line);
  });
  std::function<void(int)> heading;
  // The heading command is the one registered under the submenu id TeXHeadMenu, and it takes the
  // tag as an argument.
  for (const Command &c : TextStructureCommands(authoring))
    if (qstrcmp(c.id, "TeXHeadMenu") == 0)
      heading = c.runWithTag;
  ASSERT_TRUE(heading);
  editor()->setDocumentText(QStringLiteral("one\r\ntwo\r\nthree\r\n"));
  editor()->setCaret(2, 4);
  answers = {QStringLiteral("Intro")};
  heading(1);
  editor()->select(1, 4, 3, 6);   // the caret at the lower end of the selection
  answers = {QStringLiteral("Ch")};
  heading(5);
  // An empty title, a cancel and a tag with no kind are each heard as nothing and insert nothing.
  answers = {QString()};
  heading(0);
  answers = {};
  heading(2);
  answers = {QStringLiteral("x")};
  heading(6);   // no such item
  EXPECT_EQ(heard, QStringList({"\\section*|Intro|2", "\\chapter|Ch|1"}));
  EXPECT_EQ(editor()->documentText(), QStringLiteral("one\\chapter{Ch}\r\n"));
}

TEST_F(TextMenu, ListsAskHowManyItems) {
  const struct { const char *item, *answer, *question, *marked; } cases[] = {
      {"imemizeMenu", "3", "・付き箇条書|項目数はいくつですか？",
       "\\begin{itemize} \n \\item @\n \\item \n \\item \n\\end{itemize} \n"},
      {"enumerateMenu", " 1", "番号付き箇条書|項目数はいくつですか？",
       "\\begin{enumerate} \n \\item @\n\\end{enumerate} \n"},
      {"descriptionMenu", "2", "見出し付き箇条書|項目数はいくつですか？",
       "\\begin{description} \n \\item[@] \n \\item[] \n\\end{description} \n"},
      {"imemizeMenu", "0", "・付き箇条書|項目数はいくつですか？", "\\begin{itemize} \n\\end{it@emize} \n"},
      // Fewer than none is none: the caret stays in the environment.
      {"enumerateMenu", "-3", "番号付き箇条書|項目数はいくつですか？", "\\begin{enumerate} \n\\end{en@umerate} \n"},
  };
  for (const QString &lineBreak : {lf, crlf})
    for (const auto &c : cases) {
      start(lineBreak);
      choose(c.item, {QString::fromUtf8(c.answer)});
      EXPECT_EQ(asked, QStringList({QString::fromUtf8(c.question)}));
      expectInserted(QString::fromUtf8(c.marked), lineBreak, QString::fromLatin1(c.item) + c.answer);
    }
  // Not a whole number, Cancel, or an absurd count: nothing.
  for (const std::optional<QString> &answer :
       {std::optional<QString>(QStringLiteral("x")), std::optional<QString>(QString()),
        std::optional<QString>(QStringLiteral("2.5")), std::optional<QString>(QStringLiteral("10001")),
        std::optional<QString>()}) {
    start(lf);
    choose("imemizeMenu", {answer});
    EXPECT_EQ(editor()->documentText(), QStringLiteral("%\n")) << answer.value_or("cancel").toStdString();
  }
}

TEST_F(TextMenu, PictureAsksWidthAndHeight) {
  for (const QString &lineBreak : {lf, crlf}) {
    start(lineBreak);
    choose("PictureMenu", {QStringLiteral("100"), QStringLiteral("1/2")});
    EXPECT_EQ(asked, QStringList({"図の幅|横の長さはいくつですか？", "図の高さ|縦の長さはいくつですか？"}));
    expectInserted(QStringLiteral("\\setlength{\\unitlength}{}\n\\begin{picture}(100,1/2)\n@\n\\end{picture}\n"),
                   lineBreak, QStringLiteral("picture"));
  }
  // Both questions are asked even when the first is cancelled; empty fields are left to fill.
  start(lf);
  // The width dialog is cancelled but the height is still asked for; the empty width field stays
  // blank.
  choose("PictureMenu", {std::nullopt, QStringLiteral("5")});
  EXPECT_EQ(asked.size(), 2);
  expectInserted(QStringLiteral("\\setlength{\\unitlength}{}\n\\begin{picture}(,5)\n@\n\\end{picture}\n"), lf,
                 QStringLiteral("picture cancelled"));
}

// Neither item asks anything; the caret goes into the empty title braces.
TEST_F(TextMenu, SlideAndFrameTitlesTakeTheCaret) {
  for (const QString &lineBreak : {lf, crlf}) {
    start(lineBreak);
    choose("SlideMenu");
    expectInserted(QStringLiteral("\\begin{slide}{@}\n\n\\end{slide}\n"), lineBreak, QStringLiteral("slide"));
    EXPECT_TRUE(asked.isEmpty());
    start(lineBreak);
    choose("FrameMenu");
    expectInserted(QStringLiteral("\\begin{frame}\\frametitle{@}\n\n\\end{frame}\n"), lineBreak,
                   QStringLiteral("frame"));
  }
  // Begun in the middle of a row, the caret is still inside the braces.
  editor()->setDocumentText(QStringLiteral("ab\n"));
  // Column 2 lies between "a" and "b", so the inserted text splits the row.
  editor()->setCaret(1, 2);
  choose("FrameMenu");
  EXPECT_EQ(editor()->documentText(), QStringLiteral("a\\begin{frame}\\frametitle{}\n\n\\end{frame}\nb\n"));
  EXPECT_EQ(editor()->caretLine(), 1);
  // "a\begin{frame}\frametitle{" is 26 characters, so column 27 is inside the title braces.
  EXPECT_EQ(editor()->caretColumn(), 27);
}

TEST_F(TextMenu, LineBreakWithOrWithoutSpace) {
  for (const QString &lineBreak : {lf, crlf}) {
    start(lineBreak);
    // The yes/no question is recorded in prompts->texts. Answering no gives a plain break without
    // opening the spacing dialog.
    choose("Break", {}, {false});
    EXPECT_EQ(prompts->texts, QStringList({"行間を指定しますか？"}));
    EXPECT_TRUE(asked.isEmpty());
    expectInserted(QStringLiteral("\\\\\n@"), lineBreak, QStringLiteral("plain break"));
    start(lineBreak);
    choose("Break", {QStringLiteral(" 6")}, {true});
    EXPECT_EQ(asked, QStringList({"行間の指定|行間のポイント数はいくつですか"}));
    expectInserted(QStringLiteral("\\\\[ 6pt]\n@"), lineBreak, QStringLiteral("spaced break"));
  }
  // With yes, a negative size, "6pt", an empty answer or Cancel inserts nothing.
  for (const std::optional<QString> &answer :
       {std::optional<QString>(QStringLiteral("-1")), std::optional<QString>(QStringLiteral("6pt")),
        std::optional<QString>(QString()), std::optional<QString>()}) {
    start(lf);
    choose("Break", {answer}, {true});
    EXPECT_EQ(editor()->documentText(), QStringLiteral("%\n")) << answer.value_or("cancel").toStdString();
  }
}

// Each question closes an open input method and the command opens it again, whatever the
// answer; without the automatic control it is left alone.
TEST_F(TextMenu, QuestionsKeepTheInputMethodOutOfTheWay) {
  const struct { const char *item; QList<std::optional<QString>> answers; bool yes; } cases[] = {
      {"SectionMenu", {QStringLiteral("T")}, true},  {"SectionMenu", {std::nullopt}, true},
      {"imemizeMenu", {QStringLiteral("2")}, true},  {"imemizeMenu", {QStringLiteral("x")}, true},
      {"PictureMenu", {QStringLiteral("1"), QStringLiteral("2")}, true},
      {"Break", {QStringLiteral("3")}, true},        {"Break", {std::nullopt}, true},
  };
  for (const auto &c : cases) {
    *imOpen = true;
    start(lf);
    choose(c.item, c.answers, {c.yes});
    EXPECT_FALSE(imOpenInDialog.isEmpty()) << c.item;
    EXPECT_FALSE(imOpenInDialog.contains(true)) << c.item;
    EXPECT_TRUE(*imOpen) << c.item;
  }
  // With automatic control off, the dialog sees the input method still open.
  window->settings().Editor.IMEAutoCtrl = false;
  *imOpen = true;
  choose("ChapterMenu", {QStringLiteral("T")});
  EXPECT_EQ(imOpenInDialog, QList<bool>({true}));
  EXPECT_TRUE(*imOpen);
}

TEST_F(TextMenu, TheMenuAndItsShortcuts) {
  for (const InsertionItem &item : TextMenuItems())
    if (item.row.name) {
      // Each named item becomes exactly one QAction carrying that object name, which is how
      // window->action() finds it.
      EXPECT_EQ(window->findChildren<QAction *>(QString::fromLatin1(item.row.name)).size(), 1) << item.row.name;
    }
  auto *text = window->menuBar()->findChild<QMenu *>(QStringLiteral("TexTextMenu1"));
  ASSERT_NE(text, nullptr);
  QStringList top;
  for (QAction *a : text->actions())
    if (!a->isSeparator())
      top << a->objectName();
  // Top-level entries are compared by object name in menu order, with separators left out.
  EXPECT_EQ(top, QStringList({"DocClassMenu", "TeXHeadMenu", "BeginEnvMenu", "ProofQedMenu", "ItemizeMenu", "Q1",
                              "TextFontMenu", "TextFontSizeMenu", "O1", "LabelMenu", "LabelReferMenu",
                              "CitationMenu", "BibListMenu", "IndexMenu", "EquationMenu", "MultEquations",
                              "MakeTableMenu", "DrawPictureMenu", "DrawTikzMenu"}));
  auto *other = text->findChild<QMenu *>(QStringLiteral("O1"));
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->actions().size(), 14);
  EXPECT_EQ(other->findChild<QMenu *>(QStringLiteral("Special"))->actions().size(), 16);
  EXPECT_EQ(window->action("Break")->data().toInt(), 4);

  const struct { const char *name; QKeySequence keys; } shortcuts[] = {
      {"Bold1", QKeySequence(Qt::CTRL | Qt::Key_T)},
      {"Italic1", QKeySequence(Qt::CTRL | Qt::Key_I)},
      {"IndexMenu", QKeySequence(Qt::ALT | Qt::Key_I)},
  };
  for (const auto &s : shortcuts)
    EXPECT_EQ(window->action(s.name)->shortcut(), s.keys) << s.name;
  editor()->setDocumentText(QStringLiteral("\n"));
  editor()->setFocus();
  // Ctrl+T inserts "\textbf{}" with the caret inside the braces, so the typed "x" lands there.
  QTest::keyClick(editor(), Qt::Key_T, Qt::ControlModifier);
  QTest::keyClicks(editor(), QStringLiteral("x"));
  EXPECT_EQ(editor()->documentText(), QStringLiteral("\\textbf{x}\n"));
}

} // namespace
