// The Window menu's split: a clone pane above or left of the document's editor.

#include "ScriptedPrompts.h"
#include "app/EditorPanes.h"
#include "app/MainWindow.h"
#include "document/DocumentController.h"
#include "editor/TextEditor.h"
#include "workbench/StatusPanels.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QPointer>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {
class SplitPanes : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    qputenv("QUORLIX_SETTINGS", dir.filePath("quorlix.Ini").toUtf8());
    window = std::make_unique<MainWindow>();
    window->setPrompts(std::make_unique<ScriptedPrompts>());
    window->resize(900, 700);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QString text;
    for (int i = 1; i <= 100; ++i)
      text += QStringLiteral("line %1\n").arg(i);
    editor()->setDocumentText(text);
    editor()->setFocus();
  }
  // The modified flag is cleared before the window is destroyed, so no save prompt can appear at
  // teardown.
  void TearDown() override {
    editor()->setDocumentModified(false);
    window.reset();
    qunsetenv("QUORLIX_SETTINGS");
  }

  TextEditor *editor() { return window->documentEditor(); }
  // Null while no split exists; the tests check it after splitting.
  TextEditor *clone() { return window->panes()->clone(); }
  // The split panel reads "オリジナル" while the document's editor is active, "クローン" while the clone is
  // active, and is empty without a split.
  QString panel4() { return window->statusPanels().panelText(StatusPanels::SplitPane); }
  // Processing events after the trigger lets the layout and any queued work finish before the
  // checks.
  void choose(const char *id) {
    window->action(id)->trigger();
    QCoreApplication::processEvents();
  }
  void click(TextEditor *pane) {
    // A click inside a pane's viewport is what makes that pane the active editor.
    QTest::mouseClick(pane->viewport(), Qt::LeftButton, {}, QPoint(60, 10));
    QCoreApplication::processEvents();
  }
  QPoint placeOf(QWidget *w) { return w->mapTo(window.get(), QPoint(0, 0)); }
  // True only when all five insertion menus are disabled, as the tests expect while the clone is
  // active.
  bool editingHeldBack() {
    return !window->action("TexTextMenu1")->isEnabled() && !window->action("TeXMathMenu1")->isEnabled() &&
           !window->action("TeXGreekMenu1")->isEnabled() && !window->action("UserMenu")->isEnabled() &&
           !window->action("ToolMenu")->isEnabled();
  }

  QTemporaryDir dir;
  std::unique_ptr<MainWindow> window;
};

TEST_F(SplitPanes, OneAboveTheOtherPutsTheCloneOnTopAtTheSameLine) {
  editor()->setTopLine(40);
  choose("WindowSplitHorizontal");
  ASSERT_NE(clone(), nullptr);
  EXPECT_TRUE(window->action("WindowSplitHorizontal")->isChecked());
  EXPECT_FALSE(window->action("WindowSplitVertical")->isChecked());
  EXPECT_LT(placeOf(clone()).y(), placeOf(editor()).y());
  EXPECT_EQ(placeOf(clone()).x(), placeOf(editor()).x());
  EXPECT_NEAR(clone()->height(), editor()->height(), 4);
  // The clone opens at the top line the editor was showing.
  EXPECT_EQ(clone()->topLine(), 40);
  EXPECT_EQ(panel4(), "オリジナル");
  EXPECT_EQ(window->activeEditor(), editor());
}

TEST_F(SplitPanes, TheCloneShowsTheCurrentTextAndNeverChangesIt) {
  choose("WindowSplitHorizontal");
  editor()->setCaret(1, 1);
  QTest::keyClicks(editor(), "typed below ");

  // Clicking the clone after typing in the editor makes it active; the clipboard check below shows
  // it already holds the new text.
  click(clone());
  EXPECT_EQ(window->activeEditor(), clone());
  EXPECT_EQ(panel4(), "クローン");
  EXPECT_TRUE(editingHeldBack());
  QTest::keyClick(clone(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(clone(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), editor()->documentText());
  EXPECT_TRUE(QApplication::clipboard()->text().startsWith("typed below line 1\n"));

  // Saved or not, the clone never shows old text; typing, pasting and Ctrl+D change nothing.
  const QString before = editor()->documentText();
  QTest::keyClicks(clone(), "in the clone");
  QTest::keyClick(clone(), Qt::Key_V, Qt::ControlModifier);
  QTest::keyClick(clone(), Qt::Key_D, Qt::ControlModifier);
  EXPECT_EQ(editor()->documentText(), before);

  click(editor());
  EXPECT_EQ(panel4(), "オリジナル");
  EXPECT_EQ(window->activeEditor(), editor());
  EXPECT_FALSE(editingHeldBack());
}

TEST_F(SplitPanes, ChoosingTheCheckedItemRemovesTheSplitAndFocusesTheDocument) {
  choose("WindowSplitHorizontal");
  editor()->setCaret(30, 2);
  click(clone());
  ASSERT_TRUE(editingHeldBack());
  // QPointer turns null once the clone is deleted, so the test can see that removal really
  // destroys it.
  QPointer<TextEditor> removed = clone();
  choose("WindowSplitHorizontal");
  // The clone is removed through deferred deletion, so those events are flushed before the pointer
  // is checked.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(removed.isNull());
  EXPECT_FALSE(window->action("WindowSplitHorizontal")->isChecked());
  EXPECT_EQ(QApplication::focusWidget(), editor());
  EXPECT_EQ(window->activeEditor(), editor());
  EXPECT_EQ(editor()->caretLine(), 30);
  EXPECT_EQ(panel4(), "");
  EXPECT_FALSE(editingHeldBack());
  // An item its subsystem keeps disabled stays so after the hold is lifted.
  EXPECT_FALSE(window->action("StopTypesetting")->isEnabled());
  QTest::keyClicks(editor(), "X");
  EXPECT_EQ(editor()->lineText(30), "lXine 30");
}

TEST_F(SplitPanes, SwitchingLayoutsKeepsTheClone) {
  choose("WindowSplitHorizontal");
  TextEditor *first = clone();
  first->setCaret(70, 1);
  choose("WindowSplitVertical");
  // The same clone object, with its caret, survives the change of layout.
  EXPECT_EQ(clone(), first);
  EXPECT_EQ(clone()->caretLine(), 70);
  EXPECT_FALSE(window->action("WindowSplitHorizontal")->isChecked());
  EXPECT_TRUE(window->action("WindowSplitVertical")->isChecked());
  EXPECT_LT(placeOf(clone()).x(), placeOf(editor()).x());
  EXPECT_EQ(placeOf(clone()).y(), placeOf(editor()).y());
  EXPECT_NEAR(clone()->width(), editor()->width(), 4);

  // Choosing the checked item again removes the split.
  choose("WindowSplitVertical");
  EXPECT_EQ(window->panes()->split(), EditorPanes::Split::None);
  EXPECT_FALSE(window->action("WindowSplitVertical")->isChecked());
}

TEST_F(SplitPanes, ClosingTheDocumentKeepsTheSplitWithTheEmptyText) {
  choose("WindowSplitVertical");
  editor()->setDocumentModified(false);
  // With the modified flag cleared, closing asks nothing; the clone stays and shows the now empty
  // text.
  ASSERT_TRUE(window->documentController()->closeFile());
  ASSERT_NE(clone(), nullptr);
  EXPECT_EQ(clone()->documentText(), "");
}
} // namespace
