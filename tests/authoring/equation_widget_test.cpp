// The equation arrays and the tabular maker in the main window: the questions, what goes in
// at the caret, where the caret ends, one undo step, the document's own line breaks, the
// answers that insert nothing, and the input method closed while the questions are up.

#include "InsertionWindow.h"
#include "app/MainWindow.h"
#include "editor/TextEditor.h"
#include "platform/InputMethod.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

namespace {

class EquationCommands : public InsertionWindowTest {
protected:
  // Answers the one-line questions in order, noting each as "title|prompt" and whether the
  // input method was open while it was up.
  void answer(Answers answers) {
    // Each question is recorded as window title, "|" and the text of "Label1". Unlike the drawing
    // tests, a question beyond the given answers fails the test instead of being cancelled
    // quietly.
    prompts->onDialog = [this, answers](QDialog &d) mutable {
      asked << d.windowTitle() + u'|' + d.findChild<QLabel *>(QStringLiteral("Label1"))->text();
      imOpenWhileAsked |= *imOpen;
      if (answers.isEmpty()) {
        ADD_FAILURE() << "an unexpected question: " << asked.last().toStdString();
        return int(QDialog::Rejected);
      }
      const std::optional<QString> next = answers.takeFirst();
      if (!next)
        return int(QDialog::Rejected);
      d.findChild<QLineEdit *>(QStringLiteral("Edit1"))->setText(*next);
      return int(QDialog::Accepted);
    };
  }

  // The document with "@" where the caret is.
  // Runs `id` in a document "ab" with the caret between a and b.
  void run(const char *id, const QString &lineBreak, const Answers &answers, const QList<bool> &yesNo = {}) {
    // Each run starts from the document "ab" plus the given line break. setCaret(1, 2) is row 1,
    // column 2, counted from 1, so the caret sits between a and b.
    editor()->setDocumentText(QStringLiteral("ab") + lineBreak);
    editor()->setCaret(1, 2);
    asked.clear();
    prompts->texts.clear();
    // These are the queued yes/no answers. The checks afterwards expect the list to be empty, so
    // each queued answer must have been used.
    prompts->yesNo = yesNo;
    *imOpen = true;
    imOpenWhileAsked = false;
    answer(answers);
    window->action(id)->trigger();
    QCoreApplication::processEvents();
  }

  QStringList asked;
};

struct InsertCase {
  const char *id;
  Answers answers;
  QList<bool> yesNo;
  const char *marked;   // the document afterwards, "@" at the caret, "\n" for its line breaks
};

// The inserted block starts right after "a" and ends in a break before "b". It must use the
// document's own breaks and come out with one undo.
TEST_F(EquationCommands, InsertAtTheCaretAsOneStepInTheDocumentsLineBreaks) {
  const InsertCase cases[] = {
      {"EquationMenu", {}, {}, "a\\begin{equation}\n@\n\\end{equation}\nb\n"},
      {"align1", {"3"}, {false, true}, "a\\begin{align}\n@ &= \\\\\n &= \\nonumber \\\\\n &= \\nonumber\n\\end{align}\nb\n"},
      {"align1", {"2"}, {true, false}, "a\\begin{align*}\n\\lefteqn{@} \\\\\n &=\n\\end{align*}\nb\n"},
      {"align1", {" 1"}, {true, true}, "a\\begin{align}\n@ &= \\nonumber\n\\end{align}\nb\n"},
      {"alignat1", {"2", "2"}, {false},
       "a\\begin{alignat*}{2}\n@  &=  & \\quad  &=  \\\\\n  &=  & \\quad  &= \n\\end{alignat*}\nb\n"},
      {"s1", {"1"}, {}, "a\\begin{equation}\n\\begin{split}\n@ &=\n\\end{split}\n\\end{equation}\nb\n"},
      {"gather1", {"2"}, {true}, "a\\begin{gather}\n@ = \\\\\n = \\notag\n\\end{gather}\nb\n"},
      {"alignintertext1", {"4", "2"}, {false},
       "a\\begin{align*}\n@ &= \\\\\n &= \\\\\n\\intertext{}\n &= \\\\\n &=\n\\end{align*}\nb\n"},
      {"multiline1", {"3"}, {false}, "a\\begin{multline*}\n@  \\\\\n  \\\\\n \n\\end{multline*}\nb\n"},
      {"MakeTableMenu", {"2", "3"}, {},
       "a\\begin{tabular}{|c|c|c|} \\hline\n@ & & \\\\ \\hline\n & & \\\\ \\hline\n\\end{tabular}b\n"},
  };
  for (const char *breaks : {"\n", "\r\n"})
    for (const InsertCase &c : cases) {
      const QString lineBreak = QString::fromLatin1(breaks);
      // Failures are labelled with the item and the line break in use, since every case runs
      // twice.
      const std::string what = std::string(c.id) + (lineBreak.size() == 2 ? " CR LF" : " LF");
      run(c.id, lineBreak, c.answers, c.yesNo);
      EXPECT_EQ(marked(), QString::fromUtf8(c.marked).replace(u'\n', lineBreak)) << what;
      // Any yes/no answer still queued after the run means a question was skipped.
      EXPECT_TRUE(prompts->yesNo.isEmpty()) << what << ": a yes/no question was not asked";
      EXPECT_FALSE(imOpenWhileAsked) << what;
      EXPECT_TRUE(*imOpen) << what << ": the input method was not opened again";
      editor()->undo();
      EXPECT_EQ(editor()->documentText(), QStringLiteral("ab") + lineBreak) << what << ": not one undo step";
    }
}

// The titles and prompts must come in this order. s1 asks no yes/no question at all, so its prompt
// texts stay empty.
TEST_F(EquationCommands, AskTheirQuestions) {
  run("align1", "\n", {"2"}, {false, false});
  EXPECT_EQ(asked, QStringList({"複数行の数式|何行にわたる数式ですか？"}));
  EXPECT_EQ(prompts->texts, QStringList({"1行目を左寄せしますか？", "番号を付けますか？"}));
  run("alignat1", "\n", {"2", "3"}, {true});
  EXPECT_EQ(asked, QStringList({"複数行の数式|何行にわたる数式ですか？", "複数行の数式|1行中の数式の個数？"}));
  run("alignintertext1", "\n", {"3", "1"}, {true});
  EXPECT_EQ(asked, QStringList({"複数行の数式の途中に文章を入れる|何行にわたる数式ですか？",
                                "文章を入れる位置|何行目の後文章を割り込ませますか？"}));
  run("s1", "\n", {"2"});
  EXPECT_EQ(asked, QStringList({"複数行の数式全体の中央に番号をふる|何行にわたる数式ですか？"}));
  EXPECT_TRUE(prompts->texts.isEmpty());
  run("gather1", "\n", {"2"}, {true});
  EXPECT_EQ(asked, QStringList({"複数行の数式を並べる|何行にわたる数式ですか？"}));
  run("multiline1", "\n", {"2"}, {true});
  EXPECT_EQ(asked, QStringList({"複数行にわたる1つの数式|何行にわたる数式ですか？"}));
  run("MakeTableMenu", "\n", {"2", "2"});
  EXPECT_EQ(asked, QStringList({"表組|行の数はいくつですか？", "表組み|列の数はいくつですか？"}));
}

// Cancel, non-numbers, zero, negatives, fractions, trailing blanks and counts that are too large
// each leave "a@b\n" untouched. No yes/no question may follow the bad answer.
TEST_F(EquationCommands, InvalidAnswersInsertNothing) {
  const struct {
    const char *id;
    Answers answers;
  } cases[] = {
      {"align1", {std::nullopt}},
      {"align1", {"x"}},
      {"align1", {"0"}},
      {"align1", {"-2"}},
      {"align1", {"10001"}},          // counts are bounded
      {"align1", {"1.5"}},
      {"alignat1", {"2", "0"}},
      {"alignat1", {"x", "2"}},       // both questions come before the check
      {"alignat1", {"2", std::nullopt}},
      {"s1", {"0"}},
      {"gather1", {""}},
      {"multiline1", {"2 "}},
      {"alignintertext1", {"4", "4"}},   // the text goes between two formula rows
      {"alignintertext1", {"4", "0"}},
      {"alignintertext1", {"1", "1"}},
      {"alignintertext1", {"x", "1"}},
      {"MakeTableMenu", {"2", "0"}},     // no columns: no preamble
      {"MakeTableMenu", {"-1", "2"}},
      {"MakeTableMenu", {"2", "abc"}},
      {"MakeTableMenu", {std::nullopt, "2"}},
  };
  for (const auto &c : cases) {
    run(c.id, "\n", c.answers);
    // The label shows the first answer, or "Cancel" when that answer was std::nullopt.
    EXPECT_EQ(marked(), QStringLiteral("a@b\n")) << c.id << ' ' << (c.answers[0] ? c.answers[0]->toStdString() : "Cancel");
    EXPECT_TRUE(prompts->texts.isEmpty()) << c.id << ": asked more after an invalid count";
    EXPECT_TRUE(*imOpen) << c.id;
  }
}

// Zero rows are accepted for a table, unlike formulas. The result is the opening row with its rule
// and the caret at the start of \end{tabular}.
TEST_F(EquationCommands, ATableWithoutRowsIsItsRules) {
  run("MakeTableMenu", "\n", {"0", "1"});
  EXPECT_EQ(marked(), QStringLiteral("a\\begin{tabular}{|c|} \\hline\n@\\end{tabular}b\n"));
}

// With the automatic control setting off, the input method stays open while the question is up and
// is still open afterwards.
TEST_F(EquationCommands, TheInputMethodIsLeftAloneWhenTheControlIsOff) {
  window->settings().Editor.IMEAutoCtrl = false;
  run("gather1", "\n", {"1"}, {true});
  EXPECT_TRUE(imOpenWhileAsked);
  EXPECT_TRUE(*imOpen);
}

} // namespace
