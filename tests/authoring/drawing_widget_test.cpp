// The picture and TikZ drawing items in the main window: every item of both submenus runs,
// what it inserts at the caret and where the caret goes, one undo step, the error that
// stops an item, and the input method closed while the questions are up.

#include "InsertionWindow.h"
#include "app/MainWindow.h"
#include "authoring/DrawingItems.h"
#include "editor/TextEditor.h"
#include "platform/InputMethod.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

namespace {

class DrawingCommands : public InsertionWindowTest {
protected:
  // Runs `id` in the document `before`, the caret at its "@".
  void run(const char *id, const QString &before, Answers answers) {
    // The "@" is removed from the text, but its index is kept as the caret index on the next line.
    // Nothing before the "@" is removed, so its index in `before` is also the caret's position in
    // the text that goes in. For example, "x@\n" gives the document "x\n" with the caret at index
    // 1, just after the x.
    editor()->setDocumentText(QString(before).remove(u'@'));
    editor()->setCaretIndex(int(before.indexOf(u'@')));
    // Every per-run record is reset here, so the counts, messages and flags checked afterwards
    // come from this one trigger alone. The input method is marked open first, so a close while a
    // question is up can be seen.
    prompts->texts.clear();
    *imOpen = true;
    imOpenWhileAsked = false;
    questions = 0;
    // This runs for each dialog shown. It counts the question and notes whether the input method
    // was open. It then takes the next answer in order: a std::nullopt entry, or no answers left,
    // rejects the dialog like Cancel. Any other answer is typed into "Edit1" and the dialog is
    // accepted.
    prompts->onDialog = [this, answers](QDialog &d) mutable {
      ++questions;
      imOpenWhileAsked |= *imOpen;
      // Running out of answers is not a failure here. An empty list answers every question with
      // Cancel, which the first test relies on.
      const std::optional<QString> next = answers.isEmpty() ? std::nullopt : answers.takeFirst();
      if (!next)
        return int(QDialog::Rejected);
      d.findChild<QLineEdit *>(QStringLiteral("Edit1"))->setText(*next);
      return int(QDialog::Accepted);
    };
    // The events queued by the trigger are processed before any check reads the document or the
    // flags.
    window->action(id)->trigger();
    QCoreApplication::processEvents();
  }

  // The number of dialogs shown in the latest run; it is compared with each item's own question
  // list.
  int questions = 0;
};

TEST_F(DrawingCommands, EveryItemIsInItsSubmenuAndInsertsOneRow) {
  QStringList inMenus;
  // Separators are skipped, so only the object names of real menu items are collected from the two
  // submenus.
  for (const char *submenu : {"DrawPictureMenu", "DrawTikzMenu"}) {
    QAction *menu = window->action(submenu);
    ASSERT_TRUE(menu && menu->menu()) << submenu;
    for (QAction *a : menu->menu()->actions())
      if (!a->isSeparator())
        inMenus << a->objectName();
  }
  // Each drawing item must sit in one of the submenus, be enabled, and insert something even when
  // every question is cancelled.
  for (const DrawingItem &item : DrawingItems()) {
    EXPECT_TRUE(inMenus.contains(QLatin1String(item.name))) << item.name;
    QAction *action = window->action(item.name);
    ASSERT_NE(action, nullptr) << item.name;
    EXPECT_TRUE(action->isEnabled()) << item.name;
    // Offered answers (or Cancel) everywhere: one row goes in, once, and one undo takes it out.
    run(item.name, "x@\n", {});
    const QString text = editor()->documentText();
    // "x\n" is two characters. So size > 3 means at least two characters went in, and the single
    // '\n' means the insertion added no line break.
    EXPECT_TRUE(text.startsWith(u'x') && text.endsWith(u'\n') && text.count(u'\n') == 1 && text.size() > 3)
        << item.name << ": " << text.toStdString();
    // Each item asks exactly as many questions as its list names. None may be skipped or repeated
    // after a Cancel.
    EXPECT_EQ(questions, item.questions.size()) << item.name;
    EXPECT_FALSE(imOpenWhileAsked) << item.name;
    EXPECT_TRUE(*imOpen) << item.name;
    editor()->undo();
    EXPECT_EQ(editor()->documentText(), QStringLiteral("x\n")) << item.name;
  }
}

// The expected texts show what cancelled or empty answers do: a cancelled answer leaves its slot
// empty, as in makebox. Empty answers in tikzcircle leave empty parentheses.
TEST_F(DrawingCommands, TextAndCaret) {
  const struct {
    const char *id;
    Answers answers;
    const char *before, *after;   // "@" marks the caret
  } cases[] = {
      {"put1", {}, "a@b", "a\\put(@,){}b"},
      {"thicklines1", {}, "@", "\\thicklines@"},
      {"thinlines1", {}, "@", "\\thinlines@"},
      {"makebox1", {std::nullopt, std::nullopt}, "@", "\\makebox(,){@}"},
      {"framebox1", {"20", "10"}, "@\n", "\\framebox(20,10){@}\n"},
      {"dashbox1", {"20", "10"}, "@", "\\dashbox(20,10){@}"},
      {"multiput1", {"0,0", "5,5", "3"}, "@", "\\multiput(0,0)(5,5){3}{@}"},
      {"line1", {"1", "2", "10"}, "@", "\\line(1,2){10}@"},
      {"qbezier1", {"5", "0,0", "1,1", "2,0"}, "@", "\\qbezier[5](0,0)(1,1)(2,0)@"},
      {"tikzline", {"0,0", "1,1", "2"}, "@", "\\draw[line width=2pt]  (0,0)--(1,1);@"},
      {"tikzvector", {"0,0", "1,1", "7", std::nullopt}, "@", "\\draw[->] (0,0)--(1,1);@"},
      {"tikzcircle", {"", "", "1"}, "@", "\\fill[black!20] () circle ();@"},
      {"tikzarc", {std::nullopt, std::nullopt, "45", std::nullopt, std::nullopt}, "@",
       "\\draw (0,0) arc [start angle = 45, end angle = 75, radius = 1];@"},
      {"tikzplot", {"0:2", "\\t", "\\t*\\t", "la", "1pt"}, "@",
       "\\draw [line width=1pt] plot[domain = 0:2,variable=\\t,samples=200,smooth] ({\\t},{\\t*\\t}) node[above left] {@};"},
      {"tikznode", {"2,3", "b"}, "@", "\\draw (2,3) node[below] {@};"},
      {"tikzfor", {"\\i", "1,2,3"}, "@\n", "\\foreach \\i in {1,2,3} @繰り返す命令;\n"},
  };
  // Every case runs in an LF document and again in a CR LF one. Where `before` ends in a break,
  // the same break must still end the text afterwards.
  for (const char *breaks : {"\n", "\r\n"})
    for (const auto &c : cases) {
      const QString lineBreak = QString::fromLatin1(breaks);
      run(c.id, QString::fromUtf8(c.before).replace(u'\n', lineBreak), c.answers);
      // marked() is the document with "@" at the caret, so this one comparison checks both the
      // inserted text and where the caret went.
      EXPECT_EQ(marked(), QString::fromUtf8(c.after).replace(u'\n', lineBreak)) << c.id;
    }
}

// When the third answer is not a whole number, the document and caret stay exactly as they were.
// Exactly one message quoting the answer is shown, and the input method is open again.
TEST_F(DrawingCommands, AnAnswerThatMustBeWholeStopsTheItemWithAMessage) {
  run("tikzarc", "a@b", {"0,0", "1", "thirty"});
  EXPECT_EQ(marked(), QStringLiteral("a@b"));
  EXPECT_EQ(prompts->texts, QStringList({"'thirty' は整数ではありません"}));
  EXPECT_TRUE(*imOpen);
  run("tikzvector", "a@b", {"0,0", "1,1", "arrow"});
  EXPECT_EQ(marked(), QStringLiteral("a@b"));
  EXPECT_EQ(prompts->texts, QStringList({"'arrow' は整数ではありません"}));
}

} // namespace
