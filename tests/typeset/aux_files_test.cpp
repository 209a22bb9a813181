/*
 * Tests the helper that lists and removes a TeX document's by-product files. The fixture fills a
 * new temporary folder with files that share the stem "a": some must be removed, and decoys differ
 * in extension, case, extra dots or pattern characters. It also adds two folders. AuxFilesToDelete
 * is checked for the exact set of names it returns. DeleteAuxFiles is checked for what it removes
 * for a document and for a project file, and for removing nothing when it is switched off or the
 * document does not exist.
 */
#include "typeset/AuxFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

class AuxFilesTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Every later path is built inside this folder, so setup stops if it could not be created.
    ASSERT_TRUE(dir_.isValid());
    // By-products of a.tex, and decoys that must survive.
    for (const char *name :
         {"a.tex", "a.bib", "a.sty", "a.cls", "a.asy", "a.png", "a.pdf", "a.eps", "a.txt", "a.aux.bak",
          "a.unknown", "a.aux", "a.LOG", "a.dvi", "a.toc", "a.synctex.gz", "a.synctex", "a.synctex(busy)", "a.run.xml",
          "a.fdb_latexmk", "a.Fls", "a.bcf", "a.nav", "a.xdv", "a.b.aux", "a.b.tex", "ab.aux", "A.aux",
          "b.aux", "a[1].tex", "a[1].aux", "a*.tex", "a*.log", "a?.aux", "x.a.aux"})
      Touch(name);
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("a.toc.d")));
    // The deletion test later checks that a.out is still a folder, so only regular files may be
    // taken even when a folder's name looks like a by-product.
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("a.out")));  // a folder, not a file
  }

  // Opening for writing creates an empty file. A failing ASSERT here returns only from this
  // helper, and gtest still records the failure.
  void Touch(const char *name) {
    QFile file(dir_.filePath(QString::fromUtf8(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }

  // Paths are reduced to sorted bare file names, so the comparisons ignore the folder and the
  // order of listing.
  QStringList Names(const QStringList &paths) const {
    QStringList names;
    for (const QString &path : paths)
      names << QFileInfo(path).fileName();
    names.sort();
    return names;
  }

  QString Path(const char *name) const { return dir_.filePath(QString::fromUtf8(name)); }

  QTemporaryDir dir_;
};

TEST_F(AuxFilesTest, ListsOnlyKnownByProductsOfTheStem) {
  // The extension test ignores case, since a.LOG and a.Fls are listed. The stem must match
  // exactly, so A.aux, ab.aux and a.b.aux are left out. The entry a.synctex(busy) is listed, while
  // a.synctex and a.synctex.gz are not.
  EXPECT_EQ(Names(AuxFilesToDelete(Path("a.tex"))),
            (QStringList{"a.Fls", "a.LOG", "a.aux", "a.bcf", "a.dvi", "a.fdb_latexmk", "a.nav", "a.run.xml",
                         "a.synctex(busy)", "a.toc", "a.xdv"}));
}

// Brackets and stars in the stem match only themselves, so each call returns a single name. The
// stem runs to the last dot, so a.b.tex takes a.b.aux but not a.aux.
TEST_F(AuxFilesTest, PatternCharactersInTheStemAreLiteral) {
  EXPECT_EQ(Names(AuxFilesToDelete(Path("a[1].tex"))), QStringList{"a[1].aux"});
  EXPECT_EQ(Names(AuxFilesToDelete(Path("a*.tex"))), QStringList{"a*.log"});
  EXPECT_EQ(Names(AuxFilesToDelete(Path("a.b.tex"))), QStringList{"a.b.aux"});
}

TEST_F(AuxFilesTest, DeletesTheProjectsFilesAndKeepsTheRest) {
  Touch("main.tex");
  Touch("main.aux");
  Touch("main.bib");
  // When a project file is given, its stem decides what goes: main.aux is removed, while the
  // document's a.aux and main.bib (not a by-product) stay.
  const AuxDeletion done = DeleteAuxFiles(Path("a.tex"), Path("main.tex"), true);
  EXPECT_EQ(Names(done.deleted), QStringList{"main.aux"});
  EXPECT_TRUE(done.failures.isEmpty());
  EXPECT_FALSE(QFileInfo::exists(Path("main.aux")));
  EXPECT_TRUE(QFileInfo::exists(Path("main.bib")));
  EXPECT_TRUE(QFileInfo::exists(Path("a.aux")));

  // With an empty project path, the document's own stem is cleaned.
  DeleteAuxFiles(Path("a.tex"), QString(), true);
  // The PDF stays, and forward and inverse search on it need its SyncTeX file.
  for (const char *kept : {"a.tex", "a.bib", "a.sty", "a.cls", "a.asy", "a.png", "a.pdf", "a.synctex.gz",
                           "a.synctex", "a.aux.bak", "a.unknown", "a.b.aux", "ab.aux", "A.aux", "a[1].aux",
                           "a*.log", "main.tex"})
    EXPECT_TRUE(QFileInfo::exists(Path(kept))) << kept;
  EXPECT_TRUE(QFileInfo(Path("a.out")).isDir());
  EXPECT_FALSE(QFileInfo::exists(Path("a.aux")));
  EXPECT_FALSE(QFileInfo::exists(Path("a.synctex(busy)")));  // a stopped run's leftover
}

TEST_F(AuxFilesTest, NothingWhenSwitchedOffOrTheDocumentIsGone) {
  // Switched off, nothing is deleted even though a.aux exists.
  EXPECT_TRUE(DeleteAuxFiles(Path("a.tex"), QString(), false).deleted.isEmpty());
  // A document that does not exist stops all deletion, even when the project path names an
  // existing file.
  EXPECT_TRUE(DeleteAuxFiles(Path("gone.tex"), Path("a.tex"), true).deleted.isEmpty());
  EXPECT_TRUE(DeleteAuxFiles(QStringLiteral("新規ファイル"), QString(), true).deleted.isEmpty());
  // Confirms that none of the three calls above removed a.aux.
  EXPECT_TRUE(QFileInfo::exists(Path("a.aux")));
}

}  // namespace
