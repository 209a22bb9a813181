/*
 * Drives the outline side panel in a shown window next to a text editor. The fixture loads an
 * 80-line CRLF document into the editor. Each test has the panel build its tree from the editor,
 * then reads the tree back as a flat string of "title;line" node texts with one dot per depth.
 * Clicks, Return and the panel's buttons are sent through QTest. The panel's headingChosen signal
 * is wired to JumpToHeading, so the editor's caret, top line and focus can be checked.
 */
#include "editor/TextEditor.h"
#include "extensions/OutlinePanel.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

// Lets gtest print QString values in failure messages as quoted UTF-8 text.
static void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Headings on lines 3, 10, 20, 30 and 50 of 80.
QString Document() {
  QString text;
  for (int line = 1; line <= 80; ++line) {
    switch (line) {
    case 1: text += u"\\documentclass{jbook}"; break;
    case 3: text += u"\\chapter{序章}"; break;
    case 10: text += u"\\section{背景}"; break;
    case 20: text += u"\\subsection{先行研究}"; break;
    case 30: text += u"\\section{目的}"; break;
    case 50: text += u"\\chapter{方法}"; break;
    default: text += QStringLiteral("本文 %1 行目").arg(line);
    }
    // Every line, the last included, ends in CRLF, so the heading line numbers only hold if a
    // CR-LF pair counts as one line break.
    text += u"\r\n";
  }
  return text;
}

// The tree expected from Document(): chapters at depth 0, sections at 1 and the subsection at 2.
const char16_t kShape[] = u"序章;3|.背景;10|..先行研究;20|.目的;30|方法;50";

class OutlinePanelTest : public testing::Test {
protected:
  OutlinePanelTest() : panel(new OutlinePanel), editor(new TextEditor) {
    auto *layout = new QHBoxLayout(&window);
    layout->addWidget(panel);
    layout->addWidget(editor, 1);
    window.resize(700, 300);
    window.show();
    window.activateWindow();
    // The window must be active before any test checks keyboard focus on the editor.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    editor->setDocumentText(Document());
    // The panel only reports a line number; moving the editor is done by this connection, so every
    // click and Return test goes through JumpToHeading.
    QObject::connect(panel, &OutlinePanel::headingChosen, editor,
                     [this](int line) { JumpToHeading(*editor, line); });
  }

  // The tree as "|"-separated node texts with one "." per level, and whether every node with
  // children is expanded (or every one collapsed).
  QString shape() const {
    QStringList parts;
    walk([&](QTreeWidgetItem *item, int depth) { parts << QString(depth, u'.') + item->text(0); });
    return parts.join(u'|');
  }
  bool allExpanded(bool expanded) const {
    bool all = true;
    walk([&](QTreeWidgetItem *item, int) {
      // Leaves are skipped, because a node without children has no expanded state for the buttons
      // to change.
      if (item->childCount() > 0 && item->isExpanded() != expanded)
        all = false;
    });
    return all;
  }
  template <typename F> void walk(F visit) const {
    // std::function is needed because a lambda cannot call itself; the walk visits parents before
    // their children, which is the order shape() relies on.
    std::function<void(QTreeWidgetItem *, int)> go = [&](QTreeWidgetItem *item, int depth) {
      visit(item, depth);
      for (int i = 0; i < item->childCount(); ++i)
        go(item->child(i), depth + 1);
    };
    for (int i = 0; i < panel->tree()->topLevelItemCount(); ++i)
      go(panel->tree()->topLevelItem(i), 0);
  }
  QTreeWidgetItem *item(const QString &text) const {
    // Node texts carry their line number, so an exact recursive match picks out one node even when
    // titles repeat.
    const auto found = panel->tree()->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
  }
  void click(const char *button) {
    QTest::mouseClick(panel->findChild<QPushButton *>(QString::fromLatin1(button)), Qt::LeftButton);
  }

  QWidget window;
  OutlinePanel *panel;
  TextEditor *editor;
};

TEST_F(OutlinePanelTest, ShowsTheHeadingsWithoutMovingTheEditor) {
  // Caret and scroll position are set before the build so the test can show the build leaves them
  // where they were.
  editor->setCaret(40, 3);
  editor->setTopLine(35);
  panel->showOutlineOf(*editor);
  EXPECT_EQ(shape(), QString::fromUtf16(kShape));
  EXPECT_TRUE(allExpanded(true));
  EXPECT_EQ(editor->caretLine(), 40);
  EXPECT_EQ(editor->caretColumn(), 3);
  EXPECT_EQ(editor->topLine(), 35);

  // A second build replaces the first.
  editor->setDocumentText(QStringLiteral("\\section{A}\n\\subsection{B}\n"));
  panel->showOutlineOf(*editor);
  // In this LF-only document the section is the highest heading, so it sits at depth 0.
  EXPECT_EQ(shape(), QStringLiteral("A;1|.B;2"));
}

TEST_F(OutlinePanelTest, ClickOrEnterOnANodeJumpsToItsLine) {
  panel->showOutlineOf(*editor);
  editor->setCaret(5, 3);
  QSignalSpy chosen(panel, &OutlinePanel::headingChosen);
  QTreeWidgetItem *target = item(QStringLiteral("目的;30"));
  ASSERT_NE(target, nullptr);
  const QRect rect = panel->tree()->visualItemRect(target);
  // visualItemRect is in viewport coordinates, so the click is sent to the viewport, not to the
  // tree widget.
  QTest::mouseClick(panel->tree()->viewport(), Qt::LeftButton, {}, rect.center());
  ASSERT_EQ(chosen.size(), 1);
  EXPECT_EQ(chosen.takeFirst().at(0).toInt(), 30);
  EXPECT_EQ(editor->topLine(), 30);
  EXPECT_EQ(editor->caretLine(), 30);
  // The caret moves to the heading's line, but the test expects it to keep the column it had
  // before, 3.
  EXPECT_EQ(editor->caretColumn(), 3);
  EXPECT_TRUE(editor->hasFocus());

  panel->tree()->setFocus();
  panel->tree()->setCurrentItem(item(QStringLiteral("先行研究;20")));
  // takeFirst emptied the spy above, so a count of 1 here is the signal from the Return key alone.
  QTest::keyClick(panel->tree(), Qt::Key_Return);
  ASSERT_EQ(chosen.size(), 1);
  EXPECT_EQ(chosen.takeFirst().at(0).toInt(), 20);
  EXPECT_EQ(editor->caretLine(), 20);
}

TEST_F(OutlinePanelTest, CollapseExpandAndCloseButtons) {
  panel->showOutlineOf(*editor);
  click("CollapseButton");
  EXPECT_TRUE(allExpanded(false));
  click("ExpandButton");
  EXPECT_TRUE(allExpanded(true));
  QSignalSpy closing(panel, &OutlinePanel::closeRequested);
  click("SidePanelCloseButton");
  EXPECT_EQ(closing.size(), 1);
}

TEST_F(OutlinePanelTest, AddedHeadingTakesItsPlaceInTheTree) {
  const struct {
    const char16_t *command;
    int line;
    const char16_t *shape;
  } cases[] = {
      {u"\\section", 25, u"序章;3|.背景;10|..先行研究;20|.新;25|.目的;30|方法;50"},
      // The subsection after the new section is now its own.
      {u"\\section", 15, u"序章;3|.背景;10|.新;15|..先行研究;20|.目的;30|方法;50"},
      {u"\\subsection", 35, u"序章;3|.背景;10|..先行研究;20|.目的;30|..新;35|方法;50"},
      {u"\\chapter", 25, u"序章;3|.背景;10|..先行研究;20|新;25|.目的;30|方法;50"},
      {u"\\chapter", 2, u"新;2|序章;3|.背景;10|..先行研究;20|.目的;30|方法;50"},
      {u"\\section", 60, u"序章;3|.背景;10|..先行研究;20|.目的;30|方法;50|.新;60"},
      {u"\\paragraph", 25, kShape},
  };
  for (const auto &c : cases) {
    // Rebuilt on each pass so every case inserts into the unchanged tree of kShape, not into the
    // previous case's result.
    panel->showOutlineOf(*editor);
    panel->addHeading(QString::fromUtf16(c.command), QStringLiteral("新"), c.line);
    EXPECT_EQ(shape(), QString::fromUtf16(c.shape)) << QString::fromUtf16(c.command).toStdString() << c.line;
    // Inserting a node must leave every branch expanded, including the one the new node joins.
    EXPECT_TRUE(allExpanded(true));
  }
}

}  // namespace
