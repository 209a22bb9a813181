// Every text-structure item's text, inserted by the window as the author would choose it and
// filled in where the author types, typesets: a Japanese report with platex, the slide and
// frame environments in their own classes with pdflatex.

#include "ScriptedPrompts.h"
#include "TeXRun.h"
#include "app/MainWindow.h"
#include "authoring/InsertionItem.h"
#include "editor/TextEditor.h"
#include "platform/InputMethod.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// What the author does around one item: the text before it, the answers, what is typed at
// the caret afterwards and the blanks filled in elsewhere.
struct Authored {
  QStringList answers = {};
  bool yes = false;
  QString before = {};
  QString typed = {};
  QList<std::pair<QString, QString>> filled = {};
};

const QMap<QString, Authored> &AuthoredItems() {
  static const QMap<QString, Authored> items = [] {
    QMap<QString, Authored> m;
    for (const char *heading : {"SectionMenu", "SectionNoNumberMenu", "SubSectionMenu", "SubsubSectionMenu",
                                "ParagraphMenu", "ChapterMenu"})
      m[heading] = {{QStringLiteral("見出し")}};
    for (const char *list : {"imemizeMenu", "enumerateMenu", "descriptionMenu"})
      m[list] = {{QStringLiteral("2")}, false, {}, QStringLiteral("項目")};
    // The unit length is left for the author to fill in.
    m["PictureMenu"] = {{QStringLiteral("20"), QStringLiteral("10")}, false, {}, QStringLiteral("\\put(0,0){x}"),
                        {{QStringLiteral("\\unitlength}{}"), QStringLiteral("\\unitlength}{1mm}")}}};
    m["SlideMenu"] = {{}, false, {}, QStringLiteral("Title")};
    m["FrameMenu"] = {{}, false, {}, QStringLiteral("Title")};
    // A line break ends a line of text.
    m["Break"] = {{}, false, QStringLiteral("行")};
    m["Break+"] = {{QStringLiteral("6")}, true, QStringLiteral("行")};
    m["FigureMenu"] = {{}, false, {}, QStringLiteral("5"),
                       {{QStringLiteral("clip]{}"), QStringLiteral("clip]{example-image}")}}};
    m["tikzpictureK1"] = {{}, false, {}, QStringLiteral("\\draw (0,0)--(1,1);")};
    m["Vspace"] = {{}, false, {}, QStringLiteral("1em")};
    m["Hspace"] = {{}, false, {}, QStringLiteral("1em")};
    m["Baselineskip"] = {{}, false, {}, QStringLiteral("18")};
    return m;
  }();
  return items;
}

class TextTypesetting : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    qputenv("QUORLIX_SETTINGS", dir.filePath("quorlix.Ini").toUtf8());
    window = std::make_unique<MainWindow>(nullptr, std::make_unique<InertInputMethod>());
    auto scripted = std::make_unique<ScriptedPrompts>();
    prompts = scripted.get();
    prompts->onDialog = [this](QDialog &d) {
      if (answers.isEmpty())
        return int(QDialog::Rejected);
      d.findChild<QLineEdit *>(QStringLiteral("Edit1"))->setText(answers.takeFirst());
      return int(QDialog::Accepted);
    };
    window->setPrompts(std::move(scripted));
    window->show();
  }
  void TearDown() override {
    editor()->setDocumentModified(false);
    window.reset();
    qunsetenv("QUORLIX_SETTINGS");
  }
  TextEditor *editor() { return window->documentEditor(); }

  // The item chosen in an otherwise empty document and completed by the author, who types a
  // word where an item leaves the caret inside its text.
  QString authored(const InsertionItem &item, const QString &key) {
    const char *name = item.row.name;
    Authored a = AuthoredItems().value(key, Authored{});
    if (!AuthoredItems().contains(key) && (item.caretRows || item.caretColumns))
      a.typed = QStringLiteral("Word");
    editor()->setDocumentText(a.before);
    editor()->setCaret(1, int(a.before.size()) + 1);
    answers = a.answers;
    prompts->yesNo = {a.yes};
    window->action(name)->trigger();
    editor()->replaceSelection(a.typed);
    QString text = editor()->documentText();
    for (const auto &[blank, value] : a.filled)
      text.replace(blank, value);
    EXPECT_NE(text, a.before) << name;
    return text;
  }

  bool typesets(const QString &name, const QString &engine, const QString &preamble, const QString &body,
                QString *log) {
    const QString path = dir.filePath(name + QStringLiteral(".tex"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
      return false;
    file.write(
        (preamble + QStringLiteral("\\begin{document}\n") + body + QStringLiteral("\\end{document}\n")).toUtf8());
    file.close();
    return TypesetsToPdf(path, engine, log);
  }

  QTemporaryDir dir;
  std::unique_ptr<MainWindow> window;
  ScriptedPrompts *prompts = nullptr;
  QStringList answers;
};

TEST_F(TextTypesetting, EveryItemTypesets) {
  // The items whose commands ask or place the caret themselves; all the others have a text.
  const QStringList asking = {"SectionMenu", "SectionNoNumberMenu", "SubSectionMenu", "SubsubSectionMenu",
                              "ParagraphMenu", "ChapterMenu", "PictureMenu", "SlideMenu", "FrameMenu",
                              "imemizeMenu", "enumerateMenu", "descriptionMenu", "Break"};
  QString report, slide, frame;
  int items = 0;
  bool inside = false;   // from the headings to the last item of その他
  for (const InsertionItem &item : TextMenuItems()) {
    if (!item.row.name || (item.row.flags & mfSubmenu)) {
      if (item.row.name && qstrcmp(item.row.name, "TeXHeadMenu") == 0)
        inside = true;
      continue;
    }
    const QString name = QString::fromLatin1(item.row.name);
    if (!item.text && !asking.contains(name)) {
      EXPECT_FALSE(inside) << item.row.name << " is neither fixed nor asking";
      continue;
    }
    EXPECT_TRUE(inside) << item.row.name;
    if (name == QLatin1String("Baselineskip"))
      inside = false;
    ++items;
    QString authoredText = authored(item, name);
    if (!item.text && !AuthoredItems().contains(name))
      ADD_FAILURE() << item.row.name << " asks, but the test gives it no answers";
    if (name == QLatin1String("SlideMenu"))
      slide += authoredText + u'\n';
    else if (name == QLatin1String("FrameMenu"))
      frame += authoredText + u'\n';
    else
      report += authoredText + QStringLiteral("\n\n");
    if (name == QLatin1String("Break"))
      report += authored(item, QStringLiteral("Break+")) + QStringLiteral("\n\n");
  }
  EXPECT_EQ(items, 71 + asking.size());

  // The theorem-like environments and \Proof are the author's own: a document defines them.
  const QString japanese = QStringLiteral(
      "\\documentclass[dvipdfmx]{jreport}\n\\usepackage{graphicx}\n\\usepackage{amsthm}\n\\usepackage{tikz}\n"
      "\\newtheorem{thm}{定理}\n\\newtheorem{lem}[thm]{補題}\n\\newtheorem{prop}[thm]{命題}\n"
      "\\newtheorem{cor}[thm]{系}\n\\newtheorem{df}[thm]{定義}\n\\newtheorem{rem}[thm]{注意}\n"
      "\\newtheorem{ex}[thm]{例}\n\\newtheorem{fact}[thm]{事実}\n\\newtheorem{exer}[thm]{練習問題}\n"
      "\\newcommand{\\Proof}{\\noindent\\textbf{証明}\\quad}\n");
  QString log;
  EXPECT_TRUE(typesets(QStringLiteral("report"), QStringLiteral("platex"), japanese, report, &log))
      << report.toStdString() << log.right(3000).toStdString();
  log.clear();
  EXPECT_TRUE(typesets(QStringLiteral("slides"), QStringLiteral("pdflatex"),
                       QStringLiteral("\\documentclass{slides}\n"), slide, &log))
      << slide.toStdString() << log.right(3000).toStdString();
  log.clear();
  EXPECT_TRUE(typesets(QStringLiteral("frames"), QStringLiteral("pdflatex"),
                       QStringLiteral("\\documentclass{beamer}\n"), frame, &log))
      << frame.toStdString() << log.right(3000).toStdString();
}

} // namespace
