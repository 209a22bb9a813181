/*
 * Tests the history functions that work without a window. Each entry is stored as text of the form
 * path=/jLINE,COLUMN. AddToHistory and MoveToTop keep the order and kHistoryLimit. WriteHistory
 * and ReadHistory are checked through IniFile, and ShortenPath through its display width.
 */
#include "config/IniFile.h"
#include "document/FileHistory.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(FileHistory, EntriesReadAsTheyWereWritten) {
  // The path ends at the last "=/j", so '=' or even "=/j" earlier in the path stays part of it. A
  // missing column reads as 0. Numbers that do not parse give 0,0, but the path is still split
  // off.
  const struct { const char *entry; const char *path; int line, column; } cases[] = {
      {"/home/u/a.tex=/j12,5", "/home/u/a.tex", 12, 5},
      {"/home/u/x=y/論文.tex=/j3,1", "/home/u/x=y/論文.tex", 3, 1},   // "=" in the path
      {"/home/u/a=/jb.tex=/j7,2", "/home/u/a=/jb.tex", 7, 2},
      {"/home/u/a.tex=/j9", "/home/u/a.tex", 9, 0},
      {"/home/u/bare.tex", "/home/u/bare.tex", 0, 0},                   // no position stored
      {"/home/u/a.tex=/jx,y", "/home/u/a.tex", 0, 0},                   // numbers that do not read
  };
  for (const auto &c : cases) {
    const HistoryEntry e = ParseHistoryEntry(QString::fromUtf8(c.entry));
    EXPECT_EQ(e.path, QString::fromUtf8(c.path)) << c.entry;
    EXPECT_EQ(e.line, c.line) << c.entry;
    EXPECT_EQ(e.column, c.column) << c.entry;
  }
  EXPECT_EQ(HistoryEntryText("/a=b.tex", 4, 2), "/a=b.tex=/j4,2");
  EXPECT_EQ(ParseHistoryEntry(HistoryEntryText("/a=b.tex", 4, 2)).path, "/a=b.tex");
}

TEST(FileHistory, AddingKeepsPlacesAndTheLimit) {
  QStringList h;
  // Each new file goes on top, so after 30 additions /f29 is first and /fN sits at index 29 - N,
  // which puts /f10 at index 19.
  for (int i = 0; i < kHistoryLimit; ++i)
    h = AddToHistory(h, QStringLiteral("/f%1.tex").arg(i), 1, 1);
  ASSERT_EQ(h.size(), kHistoryLimit);
  EXPECT_EQ(h.first(), "/f29.tex=/j1,1");
  // A file already listed keeps its place; its position is replaced.
  h = AddToHistory(h, "/f10.tex", 8, 3);
  EXPECT_EQ(h.at(19), "/f10.tex=/j8,3");
  EXPECT_EQ(h.size(), kHistoryLimit);
  // The 31st distinct file pushes the oldest out.
  h = AddToHistory(h, "/new.tex", 2, 2);
  EXPECT_EQ(h.size(), kHistoryLimit);
  EXPECT_EQ(h.first(), "/new.tex=/j2,2");
  EXPECT_FALSE(h.join('|').contains("/f0.tex"));
  // After /new is added, /f0 has dropped out and index k holds /f(30 - k), so index 24 is /f6.
  h = MoveToTop(h, 24);
  EXPECT_EQ(ParseHistoryEntry(h.first()).path, "/f6.tex");
}

TEST(FileHistory, TheSettingsSectionHoldsTheListAndNothingStale) {
  QTemporaryDir dir;
  const QString path = dir.filePath("q.Ini");
  const QStringList six = {"/a=/j1,1", "/b=/j1,1", "/c=/j1,1", "/d=/j1,1", "/e=/j1,1", "/f=/j1,1"};
  ASSERT_TRUE(IniFile::update(path, [&](IniFile &ini) { WriteHistory(ini, six); }));
  // Writing two entries over six must remove the keys of the third entry onward, not just
  // overwrite the first two.
  ASSERT_TRUE(IniFile::update(path, [&](IniFile &ini) { WriteHistory(ini, six.mid(0, 2)); }));
  IniFile ini;
  ASSERT_TRUE(ini.load(path));
  EXPECT_EQ(ReadHistory(ini), six.mid(0, 2));
  EXPECT_FALSE(ini.hasKey("Histories", "HisList2"));
}

TEST(FileHistory, LongPathsGiveWayFolderByFolder) {
  // Width is counted in characters here. Folders give way to "..." one at a time from the left,
  // then the leading slash goes. Below that only the name is shown, even when it is wider than
  // allowed.
  auto chars = [](const QString &s) { return int(s.size()); };
  const QString path = QStringLiteral("/home/a/b/c/name.tex");
  const struct { int width; const char *shown; } cases[] = {
      {100, "/home/a/b/c/name.tex"}, {19, "/.../a/b/c/name.tex"}, {18, "/.../b/c/name.tex"}, {15, "/.../c/name.tex"},
      {13, "/.../name.tex"}, {12, ".../name.tex"}, {9, "name.tex"}, {3, "name.tex"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(ShortenPath(path, c.width, chars), QString::fromUtf8(c.shown)) << c.width;
}

} // namespace
