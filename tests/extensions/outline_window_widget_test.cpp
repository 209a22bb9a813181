// The structure panel in the main window: opened from its menu item on a .tex document, a
// click on a heading moves the editor there, and the panel and the split panes exclude each other.

#include "ScriptedPrompts.h"
#include "TestFiles.h"
#include "app/MainWindow.h"
#include "document/DocumentController.h"
#include "editor/TextEditor.h"
#include "extensions/OutlineController.h"
#include "extensions/OutlinePanel.h"

#include <QAction>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

QStringList Shape(const QTreeWidgetItem *item, const QString &indent = QString()) {
  QStringList lines;
  for (int i = 0; i < item->childCount(); ++i) {
    lines << indent + item->child(i)->text(0);
    lines << Shape(item->child(i), indent + "  ");
  }
  return lines;
}

TEST(OutlineWindow, TheTreeOfTheDocumentAndAClickOnAHeading) {
  QTemporaryDir dir;
  qputenv("QUORLIX_SETTINGS", dir.filePath("q.Ini").toUtf8());
  const QString path = dir.filePath("book.tex");
  ASSERT_TRUE(WriteWholeFile(path, "\\documentclass{jbook}\r\n\\begin{document}\r\n\\chapter{序章}\r\ntext\r\n"
                                   "\\section{Aim; scope}\r\n\\subsection{Detail}\r\n\\section{Plan}\r\n"
                                   "\\chapter{End}\r\n\\end{document}\r\n"));
  MainWindow window;
  window.setPrompts(std::make_unique<ScriptedPrompts>());
  window.resize(900, 600);
  window.show();
  ASSERT_TRUE(window.documentController()->openFile(path));
  TextEditor *ed = window.documentEditor();
  ed->setCaret(4, 3);

  window.action("DisplayDocStr")->trigger();
  ASSERT_TRUE(window.outline()->isOpen());
  EXPECT_TRUE(window.action("DisplayDocStr")->isChecked());
  EXPECT_FALSE(window.action("WindowSplitHorizontal")->isEnabled());
  EXPECT_EQ(ed->caretLine(), 4);   // opening leaves the caret alone
  QTreeWidget *tree = window.findChild<QTreeWidget *>("TreeView1");
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(Shape(tree->invisibleRootItem()),
            QStringList({"序章;3", "  Aim; scope;5", "    Detail;6", "  Plan;7", "End;8"}));

  QTreeWidgetItem *aim = tree->topLevelItem(0)->child(0);
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(aim).center());
  EXPECT_EQ(ed->caretLine(), 5);   // after the last ";", whatever the title holds

  window.findChild<QPushButton *>("SidePanelCloseButton")->click();
  EXPECT_FALSE(window.outline()->isOpen());
  EXPECT_FALSE(window.action("DisplayDocStr")->isChecked());
  EXPECT_TRUE(window.action("WindowSplitHorizontal")->isEnabled());
  ed->setDocumentModified(false);
  qunsetenv("QUORLIX_SETTINGS");
}

} // namespace
