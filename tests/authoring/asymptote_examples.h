#pragma once
// The Asy menu's snippets filled in with the examples their prompts offer, completed into whole
// files on their template, and run through the real asy.  A missing asy fails the test.

#include "authoring/AsymptoteItems.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

struct AsymptoteExample {
  const char *name;
  QMap<int, QString> answers = {}; // by the number of the question (from 0): in place of its example
  bool plain = false;              // the width and option questions cancelled
};

// The example a prompt offers (after "eg." on its first row), else the offered answer.
inline QString OfferedExample(const QString &prompt, const QString &offered) {
  const QString first = prompt.section(u'\n', 0, 0);
  const qsizetype at = first.indexOf(QLatin1String("eg. "));
  return at < 0 ? offered : first.mid(at + 4);
}

// The item's code with every question answered by its example (or its offered answer) and every
// path closed.
inline QString ExampleCode(const AsymptoteExample &example) {
  const AsymptoteItem *item = FindAsymptoteItem(QString::fromLatin1(example.name));
  EXPECT_NE(item, nullptr) << example.name;
  if (!item)
    return {};
  int asked = 0;
  const AsymptoteResult result = AnswerAsymptote(
      *item,
      [&](const QString &, const QString &prompt, QString &answer) {
        const int number = asked++;
        if (example.plain && prompt.endsWith(QLatin1String("のときはキャンセル)")))
          return false;
        answer = example.answers.value(number, OfferedExample(prompt, answer));
        return !answer.isEmpty(); // nothing offered (the plane arrow): passed over with Cancel
      },
      [](const QString &, const QString &) { return true; });
  EXPECT_TRUE(result.ok) << example.name << ": " << result.error.toStdString();
  return result.text;
}

// A whole file: the template of the item's menu, with the imports it needs uncommented, and the
// code made into statements where it is a fragment.
inline QString ExampleFile(const AsymptoteExample &example) {
  const QString name = QString::fromLatin1(example.name);
  const AsymptoteItem *item = FindAsymptoteItem(name);
  QString header = FindAsymptoteItem(QLatin1String(item && item->inSpace ? "Asy3DTemplate" : "AsyTemplate"))
                       ->text(AsymptoteAnswers{});
  QString code = ExampleCode(example);
  // The notices of the implicit items ask for these; the curves and surfaces of graph3 need it too.
  if (name == QLatin1String("AsyImplicitFunctionGraph"))
    header.replace(QLatin1String("// import contour;"), QLatin1String("import contour;"));
  if (name == QLatin1String("Asy3DImplicitFunctionGraph"))
    header.replace(QLatin1String("// import smoothcontour3;"), QLatin1String("import smoothcontour3;"));
  for (const char *graph3 :
       {"AsySpaceCurve", "Asy3DRevolute", "Asy3DExtrude", "Asy3DFunctionGraph", "Asy3DSurfaceMenu"})
    if (name == QLatin1String(graph3))
      header.replace(QLatin1String("// import graph3;"), QLatin1String("import graph3;"));
  // Transformations go in front of a path; the fill takes the path the author names.
  if (code.endsWith(u'*'))
    code = QStringLiteral("draw(%1unitsquare);\n").arg(code);
  code.replace(QStringLiteral("定義済みの閉じたpathの名前"), QStringLiteral("domain"));
  if (name == QLatin1String("AsyFillDomain"))
    code.prepend(QStringLiteral("path domain = unitcircle;\n"));
  return header + code + u'\n';
}

// Every item of one menu (the plane or the 3D submenu) with its examples; again with its width
// and options cancelled where it has them; and once for each choice of its arrow, solid or kind.
inline QList<AsymptoteExample> AsymptoteExamples(bool inSpace) {
  QList<AsymptoteExample> examples;
  for (const AsymptoteItem &item : AsymptoteItems()) {
    if (item.inSpace != inSpace || item.questions.isEmpty())
      continue;
    AsymptoteExample example{item.name};
    const QString name = QString::fromLatin1(item.name);
    // The offered region holds no point of the offered curve, and asy writes no file for an
    // empty picture.
    if (name == QLatin1String("AsyImplicitFunctionGraph"))
      example.answers = {{3, QStringLiteral("-2,-2")}, {4, QStringLiteral("2,2")}};
    // The offered normal (1,1,1) is not perpendicular to the arc's plane, which asy refuses.
    if (name == QLatin1String("Asy3DArc"))
      example.answers = {{3, QStringLiteral("0,0,1")}};
    examples << example;
    bool hasPlainForm = false;
    for (int i = 0; i < item.questions.size(); ++i) {
      const AsymptoteAsk ask = item.questions[i].ask;
      hasPlainForm |= ask == AsymptoteAsk::Width || ask == AsymptoteAsk::Option;
      const int count = ask == AsymptoteAsk::Arrow         ? 7
                        : ask == AsymptoteAsk::Arrow3      ? 5
                        : ask == AsymptoteAsk::Solid       ? 8
                        : ask == AsymptoteAsk::ExtrudeKind ? 2
                                                           : 0;
      for (int n = 1; n < count; ++n) {
        AsymptoteExample chosen = example;
        chosen.answers.insert(i, QString::number(n)); // these come before any point list
        examples << chosen;
      }
    }
    if (hasPlainForm) {
      example.plain = true;
      examples << example;
    }
  }
  return examples;
}

// Writes `source` as `stem`.asy in `dir` and runs asy on it there; true when asy ended well
// and wrote a non-empty PDF.  `output` receives what asy printed.
inline bool AsymptoteMakesPdf(const QString &dir, const QString &stem, const QString &source,
                              const QProcessEnvironment &environment, QString *output) {
  const QString asy = QStandardPaths::findExecutable(QStringLiteral("asy"));
  if (asy.isEmpty()) {
    ADD_FAILURE() << "asy is not installed (the test command installs the asymptote package)";
    return false;
  }
  QFile file(QDir(dir).filePath(stem + QStringLiteral(".asy")));
  if (!file.open(QIODevice::WriteOnly) || file.write(source.toUtf8()) < 0)
    return false;
  file.close();
  QProcess p;
  p.setWorkingDirectory(dir);
  p.setProcessEnvironment(environment);
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(asy, {QStringLiteral("-noV"), QStringLiteral("-f"), QStringLiteral("pdf"), stem + QStringLiteral(".asy"),
                QStringLiteral("-o"), stem});
  const bool done = p.waitForFinished(120000);
  *output = QString::fromUtf8(p.readAll());
  const QFileInfo pdf(QDir(dir).filePath(stem + QStringLiteral(".pdf")));
  return done && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 && pdf.exists() && pdf.size() > 0;
}

// Runs every example in its own file and reports the ones asy refuses.
inline void ExpectExamplesCompile(const QList<AsymptoteExample> &examples, const QProcessEnvironment &environment) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  int n = 0;
  for (const AsymptoteExample &example : examples) {
    const QString source = ExampleFile(example);
    QString output;
    const QString stem = QStringLiteral("snippet%1").arg(++n);
    EXPECT_TRUE(AsymptoteMakesPdf(dir.path(), stem, source, environment, &output))
        << example.name << (example.plain ? " (plain)" : "") << "\n"
        << source.toStdString() << "asy said:\n"
        << output.toStdString();
  }
}
