#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "TestFiles.h"

namespace {
TEST(AtomicFile, ReplacesTheFileAndKeepsItsPermissions) {
  QTemporaryDir dir;
  const QString path = dir.filePath("a.tex");
  ASSERT_TRUE(WriteFileAtomically(path, "old"));
  const auto perms = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
  ASSERT_TRUE(QFile::setPermissions(path, perms));
  ASSERT_TRUE(WriteFileAtomically(path, "new"));
  EXPECT_EQ(ReadWholeFile(path), "new");
  EXPECT_EQ(QFile::permissions(path) & 0x7077, perms); // owner, group, other
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.tex"}); // no temporary left
}

TEST(AtomicFile, WritesThroughASymbolicLink) {
  QTemporaryDir dir;
  const QString target = dir.filePath("real.tex");
  const QString link = dir.filePath("link.tex");
  ASSERT_TRUE(WriteFileAtomically(target, "old"));
  ASSERT_TRUE(QFile::link(target, link));
  ASSERT_TRUE(WriteFileAtomically(link, "new"));
  EXPECT_EQ(ReadWholeFile(target), "new");
  EXPECT_TRUE(QFileInfo(link).isSymLink());
}

TEST(AtomicFile, AFailedWriteLeavesTheOldFileAndSaysWhy) {
  QTemporaryDir dir;
  // A folder where the file should be cannot be replaced by a file.
  ASSERT_TRUE(QDir(dir.path()).mkdir("x.tex"));
  QString reason;
  EXPECT_FALSE(WriteFileAtomically(dir.filePath("x.tex"), "data", &reason));
  EXPECT_FALSE(reason.isEmpty());
  EXPECT_TRUE(QFileInfo(dir.filePath("x.tex")).isDir());
}
} // namespace
