// The Asy menu in the main window: its snippets go into the document's editor even while the
// clone pane is the active one, the closure question with No preselected, cancelled questions,
// the reminder after the implicit curve, the error that stops an item, and the input method
// closed while the questions are up.

#include "InsertionWindow.h"
#include "app/EditorPanes.h"
#include "app/MainWindow.h"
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

class AsymptoteMenu : public InsertionWindowTest {
protected:
  // Runs `id` in the document `before`, the caret at its "@".
  void run(const char *id, const QString &before, Answers answers) {
    editor()->setDocumentText(QString(before).remove(u'@'));
    editor()->setCaretIndex(int(before.indexOf(u'@')));
    prompts->texts.clear();
    *imOpen = true;
    imOpenWhileAsked = false;
    titles.clear();
    prompts->onDialog = [this, answers](QDialog &d) mutable {
      titles << d.windowTitle();
      imOpenWhileAsked |= *imOpen;
      const std::optional<QString> next = answers.isEmpty() ? std::nullopt : answers.takeFirst();
      if (!next)
        return int(QDialog::Rejected);
      d.findChild<QLineEdit *>(QStringLiteral("Edit1"))->setText(*next);
      return int(QDialog::Accepted);
    };
    window->action(id)->trigger();
    QCoreApplication::processEvents();
  }

  QStringList titles; // the window title of each question asked
};

TEST_F(AsymptoteMenu, TheMenuAndItsSubmenuHoldEveryItem) {
  QAction *menu = window->action("AsymptoteMenu");
  ASSERT_TRUE(menu && menu->menu());
  QStringList plane;
  for (QAction *a : menu->menu()->actions())
    if (!a->isSeparator())
      plane << a->objectName();
  EXPECT_EQ(plane.first(), QStringLiteral("AsyTemplate"));
  EXPECT_EQ(plane.last(), QStringLiteral("Asy3DMenus"));
  EXPECT_EQ(plane.size(), 20);
  QAction *space = window->action("Asy3DMenus");
  ASSERT_TRUE(space && space->menu());
  EXPECT_EQ(space->text(), QStringLiteral("&3D"));
  EXPECT_EQ(space->menu()->actions().first()->objectName(), QStringLiteral("Asy3DTemplate"));
}

TEST_F(AsymptoteMenu, GoesIntoTheDocumentWhileTheClonePaneIsActive) {
  editor()->setDocumentText(QStringLiteral("x\n"));
  window->action("WindowSplitHorizontal")->trigger();
  QCoreApplication::processEvents();
  TextEditor *clone = window->panes()->clone();
  ASSERT_NE(clone, nullptr);
  QTest::mouseClick(clone->viewport(), Qt::LeftButton, {}, QPoint(60, 10));
  QCoreApplication::processEvents();
  ASSERT_EQ(window->activeEditor(), clone);
  editor()->setCaretIndex(1);
  for (const char *id : {"AsymptoteMenu", "Asy3DMenus", "AsySegMenu", "Asy3DTemplate"})
    EXPECT_TRUE(window->action(id)->isEnabled()) << id;

  QStringList answers = {"0,0", "1,1"}; // then the width as offered
  prompts->onDialog = [answers](QDialog &d) mutable {
    if (!answers.isEmpty())
      d.findChild<QLineEdit *>(QStringLiteral("Edit1"))->setText(answers.takeFirst());
    return int(QDialog::Accepted);
  };
  window->action("AsySegMenu")->trigger();
  QCoreApplication::processEvents();
  EXPECT_EQ(marked(), QStringLiteral("xdraw((0,0)--(1,1), linewidth(0.7pt));@\n"));
  EXPECT_EQ(clone->documentText(), editor()->documentText());
}

TEST_F(AsymptoteMenu, APolylineClosedWithYes) {
  prompts->yesNoCancel = QMessageBox::Yes;
  run("AsyPolyLine", "a@b\r\n", {"3", "0,0", "1,0", "1,1", std::nullopt});
  EXPECT_EQ(marked(), QStringLiteral("adraw((0,0) -- (1,0) -- (1,1) -- cycle);@b\r\n"));
  EXPECT_EQ(prompts->texts, QStringList({"終点と始点を結んで閉じた折線にしますか？"}));
  EXPECT_EQ(prompts->yesNoCancelDefault, QMessageBox::No);
  EXPECT_EQ(titles, QStringList(5, QStringLiteral("点を折線で結ぶ")));
  EXPECT_FALSE(imOpenWhileAsked);
  EXPECT_TRUE(*imOpen);

  // Cancel leaves it open, as No does.
  prompts->yesNoCancel = QMessageBox::Cancel;
  run("AsyConnectPoints", "@", {"2", "0,0", "1,1", std::nullopt});
  EXPECT_EQ(marked(), QStringLiteral("draw((0,0) .. (1,1));@"));
  // A bad count: no closure question, nothing inserted, no message.
  run("Asy3DPolyLine", "a@b", {"1"});
  EXPECT_EQ(marked(), QStringLiteral("a@b"));
  EXPECT_TRUE(prompts->texts.isEmpty());
  EXPECT_TRUE(*imOpen);
}

TEST_F(AsymptoteMenu, EveryQuestionCancelledStillInsertsInTheDocumentsLineBreaks) {
  run("AsyParametricCurve", "a@b\r\n", {});
  EXPECT_EQ(marked(), QStringLiteral("apair (real ) {return (,);}\r\npath =graph(,);\r\ndraw();@b\r\n"));
  EXPECT_EQ(titles.size(), 7);
  EXPECT_FALSE(imOpenWhileAsked);
  EXPECT_TRUE(*imOpen);
  editor()->undo();
  EXPECT_EQ(editor()->documentText(), QStringLiteral("ab\r\n"));

  // The templates ask nothing and leave the input method alone.
  run("Asy3DTemplate", "@\n", {});
  EXPECT_TRUE(titles.isEmpty());
  EXPECT_TRUE(marked().startsWith(QStringLiteral("settings.outformat = \"pdf\";\nsize(8cm,0);\n")));
  EXPECT_TRUE(marked().endsWith(QStringLiteral("orthographic((5,2,3));\n@\n")));
}

TEST_F(AsymptoteMenu, TheImplicitCurveRemindsOfTheCommentedImportOnceInserted) {
  run("AsyImplicitFunctionGraph", "@", {"f", "x^2+y^2-1", "c", "-2,-2", "2,2", std::nullopt});
  EXPECT_EQ(marked(), QStringLiteral("real f(real x, real y) {return x^2+y^2-1;}\n"
                                     "guide [] [] c = contour(f,(-2,-2),(2,2),new real[] {0});\ndraw(c[0]);@"));
  EXPECT_EQ(prompts->texts,
            QStringList({"テンプレートで入力した//import contour のコメントマーク//を削除してください。"}));
}

TEST_F(AsymptoteMenu, ANonIntegerArrowShowsTheErrorAndInsertsNothing) {
  run("AsyVectorMenu", "a@b", {"0,0", "1,1", "Hook"});
  EXPECT_EQ(marked(), QStringLiteral("a@b"));
  EXPECT_EQ(prompts->texts, QStringList({"'Hook' は整数ではありません"}));
  EXPECT_EQ(titles.size(), 3); // the width is never asked
  EXPECT_TRUE(*imOpen);
  EXPECT_FALSE(editor()->isDocumentModified());
}

} // namespace
