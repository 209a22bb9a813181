// The shape of the source tree: subsystems reach the program through the workbench, never
// through the main window's folder, and nothing but the entry point knows the main window.

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {
struct Include {
  QString file;     // relative to src/
  QString target;   // as written between the quotes
};

QList<Include> projectIncludes() {
  QList<Include> out;
  const QString root = QStringLiteral(QX_SOURCE_DIR);
  static const QRegularExpression include(QStringLiteral(R"re(^\s*#\s*include\s+"([^"]+)")re"),
                                          QRegularExpression::MultilineOption);
  QDirIterator it(root, {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
      continue;
    const QString text = QString::fromUtf8(f.readAll());
    for (auto m = include.globalMatch(text); m.hasNext();)
      out.append({path.mid(root.size() + 1), m.next().captured(1)});
  }
  return out;
}

TEST(IncludeRules, OnlyTheAppFolderIncludesTheAppFolder) {
  const QList<Include> includes = projectIncludes();
  ASSERT_GT(includes.size(), 50);
  for (const Include &i : includes) {
    if (!i.file.startsWith("app/")) {
      EXPECT_FALSE(i.target.startsWith("app/")) << i.file.toStdString() << " includes " << i.target.toStdString();
    }
  }
}

TEST(IncludeRules, OnlyTheEntryPointKnowsTheMainWindow) {
  for (const Include &i : projectIncludes()) {
    if (i.target.endsWith("MainWindow.h")) {
      EXPECT_TRUE(i.file == "app/main.cpp" || i.file == "app/MainWindow.cpp") << i.file.toStdString();
    }
  }
}
} // namespace
