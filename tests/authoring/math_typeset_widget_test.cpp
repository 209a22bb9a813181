// Every item of the 数式 and ギリシャ menus typesets: each is chosen in the window, a letter
// goes where the caret is left inside empty braces, and the result is set in a formula (the
// dot-fill cell in a table) by pdfLaTeX, and the letters and math fonts by pLaTeX as well.

#include "ScriptedPrompts.h"
#include "TeXRun.h"
#include "TestFiles.h"
#include "app/MainWindow.h"
#include "authoring/InsertionItem.h"
#include "editor/TextEditor.h"

#include <QAction>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class MathTypeset : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    qputenv("QUORLIX_SETTINGS", dir.filePath("quorlix.Ini").toUtf8());
    window = std::make_unique<MainWindow>();
    auto scripted = std::make_unique<ScriptedPrompts>();
    scripted->onDialog = [this](QDialog &d) {
      if (answers.isEmpty())
        return int(QDialog::Rejected);
      d.findChild<QLineEdit *>(QStringLiteral("Edit1"))->setText(answers.takeFirst());
      return int(QDialog::Accepted);
    };
    window->setPrompts(std::move(scripted));
    window->show();
  }
  void TearDown() override {
    window->documentEditor()->setDocumentModified(false);
    window.reset();
    qunsetenv("QUORLIX_SETTINGS");
  }

  // What the item leaves in an empty document, with "X" typed where the caret stands
  // between an opening and a closing brace.
  QString snippet(const char *name) {
    static const QMap<QString, QStringList> answersFor = {
        {"DotsFillMenu", {"2"}}, {"Matrix", {"2", "3", "{"}}, {"Case1", {"2"}}, {"nthroot1", {"3"}}};
    answers = answersFor.value(QString::fromLatin1(name));
    TextEditor *ed = window->documentEditor();
    ed->setDocumentText(QString());
    window->action(name)->trigger();
    EXPECT_TRUE(answers.isEmpty()) << name;
    const QString line = ed->lineText(ed->caretLine());
    const int at = ed->caretColumn() - 1;
    if (at > 0 && line.mid(at - 1, 2) == QLatin1String("{}"))
      ed->replaceSelection(QStringLiteral("X"));
    return ed->documentText();
  }

  // One formula per item, each named in a comment so a failure points at it.  A symbol is
  // followed at once by a letter, as the author would type it: its own trailing blank must
  // keep the two apart.  Greek letters have none by design (a sub- or superscript usually
  // follows), nor do the pairs of delimiters, which end in their closing one: a blank is put
  // after those.
  QString body(const QList<InsertionItem> &items, const std::function<bool(const InsertionItem &)> &wanted,
               bool blankAfterEach = false) {
    static const QStringList pairs = {"angles1", "bigangles1", "floor1", "ceil1"};
    QString out;
    for (const InsertionItem &item : items) {
      if ((item.row.flags & mfSubmenu) || !wanted(item))
        continue;
      const QString text = snippet(item.row.name);
      EXPECT_FALSE(text.isEmpty()) << item.row.name;
      out += QStringLiteral("% %1\n").arg(QString::fromLatin1(item.row.name));
      const bool blank = blankAfterEach || pairs.contains(QString::fromLatin1(item.row.name));
      if (qstrcmp(item.row.name, "DotsFillMenu") == 0)   // a cell of a table, not mathematics
        out += QStringLiteral("\\begin{tabular}{ll}\na & b \\\\\n%1\n\\end{tabular}\n\n").arg(text);
      else
        out += QStringLiteral("\\begin{equation}\na %1%2\n\\end{equation}\n").arg(text, blank ? " b" : "b");
    }
    return out;
  }

  void typeset(const QString &file, const QString &documentClass, const QString &body, const char *engine) {
    const QString path = dir.filePath(file);
    const QString source = QStringLiteral("\\documentclass{%1}\n"
                                          "\\usepackage{amsmath,amssymb,bm,mathrsfs}\n"
                                          "\\begin{document}\n%2\\end{document}\n")
                               .arg(documentClass, body);
    ASSERT_TRUE(WriteWholeFile(path, source.toUtf8()));
    QString output;
    EXPECT_TRUE(TypesetsToPdf(path, QString::fromLatin1(engine), &output)) << output.right(3000).toStdString();
  }

  QTemporaryDir dir;
  std::unique_ptr<MainWindow> window;
  QStringList answers;
};

bool Everything(const InsertionItem &) { return true; }

TEST_F(MathTypeset, EveryItemWithPdfLaTeX) {
  const QString all = body(MathMenuItems(), Everything) + body(GreekMenuItems(), Everything, true);
  EXPECT_EQ(all.count(QRegularExpression(QStringLiteral("^% "), QRegularExpression::MultilineOption)), 228 + 51);
  typeset(QStringLiteral("math_pdflatex.tex"), QStringLiteral("article"), all, "pdflatex");
}

TEST_F(MathTypeset, GreekAndMathFontsWithPLaTeX) {
  auto fonts = [](const InsertionItem &item) {
    const QByteArray text = item.text;
    return text.startsWith("\\math") || text.startsWith("\\bm") || text.startsWith("\\boldsymbol");
  };
  typeset(QStringLiteral("math_platex.tex"), QStringLiteral("jarticle"),
          body(MathMenuItems(), fonts) + body(GreekMenuItems(), Everything, true), "platex");
}

} // namespace
