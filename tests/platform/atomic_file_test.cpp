#include "FileSizeLimit.h"
#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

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

namespace {
struct stat statOf(const QString &path) {
  struct stat st {};
  EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
  return st;
}

// Some of these cases need to give files to another user, which only root can do: they must
// fail elsewhere, not pass without having looked.
void assertRoot() { ASSERT_EQ(::geteuid(), 0u) << "these tests give files to another user: run them as root"; }

// A folder made read-only for the length of a test, writable again afterwards so that it can
// be removed.
struct ReadOnlyFolder {
  explicit ReadOnlyFolder(const QString &path) : path(QFile::encodeName(path)) { ::chmod(this->path.constData(), 0555); }
  ~ReadOnlyFolder() { ::chmod(path.constData(), 0755); }
  QByteArray path;
};

QStringList filesIn(const QString &folder) { return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System); }

struct IdentityCase {
  const char *name;
  uid_t uid;
  gid_t gid;
  mode_t mode;
};

class KeepsIdentity : public ::testing::TestWithParam<IdentityCase> {};

TEST_P(KeepsIdentity, OwnerGroupAndModeStay) {
  assertRoot();
  const IdentityCase &c = GetParam();
  QTemporaryDir dir;
  const QString path = dir.filePath("a.tex");
  ASSERT_TRUE(WriteWholeFile(path, "old"));
  ASSERT_EQ(::chown(QFile::encodeName(path).constData(), c.uid, c.gid), 0);
  ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), c.mode), 0);

  SaveFailure failure;
  ASSERT_TRUE(ReplaceFileContents(path, "new contents", &failure)) << failure.reason.toStdString();
  const struct stat st = statOf(path);
  EXPECT_EQ(st.st_uid, c.uid);
  EXPECT_EQ(st.st_gid, c.gid);
  EXPECT_EQ(st.st_mode & 07777, c.mode);
  EXPECT_EQ(ReadWholeFile(path), "new contents");
  EXPECT_EQ(filesIn(dir.path()), QStringList{"a.tex"});
}

INSTANTIATE_TEST_SUITE_P(
    Files, KeepsIdentity,
    ::testing::Values(IdentityCase{"AnotherUsersGroupWritableFile", 65534, 65534, 0664},
                      IdentityCase{"OwnFileOfAnotherGroup", 0, 65534, 0640},
                      IdentityCase{"AnotherUsersFileOfOurGroup", 65534, 0, 0600},
                      IdentityCase{"ReadOnlyFileOfAnotherUser", 65534, 65534, 0444}),
    [](const auto &info) { return std::string(info.param.name); });

// The process acts as another user (nobody) for the length of a test.
struct ActingAs {
  ActingAs(uid_t uid, gid_t gid) {
    ok = ::setegid(gid) == 0 && ::seteuid(uid) == 0;
  }
  ~ActingAs() {
    ::seteuid(0);
    ::setegid(0);
  }
  bool ok = false;
};

// A user saving a file someone else owns but lets the group write: a new copy would be the
// saver's own, so the file is written where it is.
TEST(ReplaceFileContents, AnotherUsersGroupWritableFileIsWrittenInPlace) {
  assertRoot();
  QTemporaryDir dir;
  ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
  const QString path = dir.filePath("shared.tex");
  ASSERT_TRUE(WriteWholeFile(path, "old text"));
  ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 0, 65534), 0);
  ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0664), 0);
  const ino_t inode = statOf(path).st_ino;

  SaveFailure failure;
  bool saved = false;
  {
    ActingAs nobody(65534, 65534);
    ASSERT_TRUE(nobody.ok);
    saved = ReplaceFileContents(path, "new", &failure);
  }
  ASSERT_TRUE(saved) << failure.reason.toStdString();
  const struct stat st = statOf(path);
  EXPECT_EQ(st.st_ino, inode);
  EXPECT_EQ(st.st_uid, 0u);
  EXPECT_EQ(st.st_gid, 65534u);
  EXPECT_EQ(st.st_mode & 07777, 0664u);
  EXPECT_EQ(ReadWholeFile(path), "new");
  EXPECT_EQ(filesIn(dir.path()), QStringList{"shared.tex"});
}

TEST(ReplaceFileContents, BothNamesOfAHardLinkedFileShowTheNewText) {
  QTemporaryDir dir;
  const QString a = dir.filePath("a.tex"), b = dir.filePath("b.tex");
  ASSERT_TRUE(WriteWholeFile(a, "old"));
  ASSERT_EQ(::link(QFile::encodeName(a).constData(), QFile::encodeName(b).constData()), 0);
  const ino_t inode = statOf(a).st_ino;

  ASSERT_TRUE(ReplaceFileContents(a, "new"));
  EXPECT_EQ(ReadWholeFile(a), "new");
  EXPECT_EQ(ReadWholeFile(b), "new");
  EXPECT_EQ(statOf(a).st_ino, inode);
  EXPECT_EQ(statOf(b).st_ino, inode);
  EXPECT_EQ(statOf(a).st_nlink, 2u);
}

TEST(ReplaceFileContents, AWritableFileInAReadOnlyFolderIsWrittenInPlace) {
  QTemporaryDir dir;
  const QString folder = dir.filePath("sub");
  ASSERT_TRUE(QDir().mkdir(folder));
  const QString path = folder + "/a.tex";
  ASSERT_TRUE(WriteWholeFile(path, "a longer old text\n"));
  const ino_t inode = statOf(path).st_ino;
  ReadOnlyFolder readOnly(folder);

  // Shorter and then longer than the old text: the old tail must not survive either.
  for (const QByteArray &text : {QByteArray("short\n"), QByteArray("a text longer than any before it\n")}) {
    SaveFailure failure;
    ASSERT_TRUE(ReplaceFileContents(path, text, &failure)) << failure.reason.toStdString();
    EXPECT_EQ(ReadWholeFile(path), text);
    // Root could make a name in the folder anyway; the same inode shows it did not.
    EXPECT_EQ(statOf(path).st_ino, inode);
    EXPECT_EQ(filesIn(folder), QStringList{"a.tex"});
  }
}

TEST(ReplaceFileContents, ASymbolicLinkStaysALinkAndItsTargetIsWritten) {
  QTemporaryDir dir;
  ASSERT_TRUE(QDir().mkdir(dir.filePath("real")));
  const QString target = dir.filePath("real/doc.tex");
  ASSERT_TRUE(WriteWholeFile(target, "old"));
  // A relative link to a relative link to the file.
  const QString first = dir.filePath("first.tex"), second = dir.filePath("second.tex");
  ASSERT_EQ(::symlink("real/doc.tex", QFile::encodeName(first).constData()), 0);
  ASSERT_EQ(::symlink("first.tex", QFile::encodeName(second).constData()), 0);

  ASSERT_TRUE(ReplaceFileContents(second, "new"));
  EXPECT_EQ(ReadWholeFile(target), "new");
  EXPECT_TRUE(QFileInfo(first).isSymLink());
  EXPECT_TRUE(QFileInfo(second).isSymLink());
  EXPECT_EQ(QFileInfo(second).symLinkTarget(), QFileInfo(first).absoluteFilePath());
  EXPECT_EQ(filesIn(dir.filePath("real")), QStringList{"doc.tex"});
}

TEST(ReplaceFileContents, ALinkToNothingGetsItsFileCreated) {
  QTemporaryDir dir;
  const QString link = dir.filePath("link.tex");
  ASSERT_EQ(::symlink("made.tex", QFile::encodeName(link).constData()), 0);
  ASSERT_TRUE(ReplaceFileContents(link, "new"));
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  EXPECT_EQ(ReadWholeFile(dir.filePath("made.tex")), "new");
}

// An own file with one name in a writable folder is replaced by a complete new copy: a reader
// that opened the old file before the save still reads all of the old text.
TEST(ReplaceFileContents, AnOwnSingleLinkFileIsReplacedByANewCopy) {
  QTemporaryDir dir;
  const QString path = dir.filePath("a.tex");
  const QByteArray old = QByteArray("old line\n").repeated(1000);
  ASSERT_TRUE(WriteWholeFile(path, old));
  ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
  const ino_t inode = statOf(path).st_ino;
  QFile reader(path);
  ASSERT_TRUE(reader.open(QIODevice::ReadOnly));

  ASSERT_TRUE(ReplaceFileContents(path, "new\n"));
  EXPECT_NE(statOf(path).st_ino, inode);
  EXPECT_EQ(statOf(path).st_mode & 07777, 0640u);
  EXPECT_EQ(reader.readAll(), old);
  EXPECT_EQ(ReadWholeFile(path), "new\n");
  EXPECT_EQ(filesIn(dir.path()), QStringList{"a.tex"});
}

TEST(ReplaceFileContents, ANewFileGetsTheModeTheUmaskAllows) {
  QTemporaryDir dir;
  const mode_t oldMask = ::umask(027);
  const bool saved = ReplaceFileContents(dir.filePath("new.tex"), "text");
  ::umask(oldMask);
  ASSERT_TRUE(saved);
  EXPECT_EQ(ReadWholeFile(dir.filePath("new.tex")), "text");
  EXPECT_EQ(statOf(dir.filePath("new.tex")).st_mode & 07777, 0640u);
}

TEST(ReplaceFileContents, AFolderInPlaceOfTheFileIsNotTouched) {
  QTemporaryDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkdir("x.tex"));
  SaveFailure failure;
  EXPECT_FALSE(ReplaceFileContents(dir.filePath("x.tex"), "data", &failure));
  EXPECT_FALSE(failure.reason.isEmpty());
  EXPECT_TRUE(failure.fileUnchanged);
  EXPECT_TRUE(QFileInfo(dir.filePath("x.tex")).isDir());
}

struct StoppedWriteCase {
  const char *name;
  bool readOnlyFolder;  // forces the in-place write
  bool fileUnchanged;
};

class StoppedWrite : public ::testing::TestWithParam<StoppedWriteCase> {};

// A write cut short (here by a limit on file sizes) is reported, and the report says truly
// whether the old file survived: the new copy is dropped, while an in-place write has
// already overwritten the start of the file.
TEST_P(StoppedWrite, SaysWhetherTheOldFileSurvived) {
  const StoppedWriteCase &c = GetParam();
  QTemporaryDir dir;
  const QString folder = dir.filePath("sub");
  ASSERT_TRUE(QDir().mkdir(folder));
  const QString path = folder + "/a.tex";
  const QByteArray old(4096, 'o');
  ASSERT_TRUE(WriteWholeFile(path, old));
  std::optional<ReadOnlyFolder> readOnly;
  if (c.readOnlyFolder)
    readOnly.emplace(folder);

  SaveFailure failure;
  const QByteArray text(64 * 1024, 'n');
  bool saved = true;
  {
    FileSizeLimit limit(16 * 1024);
    saved = ReplaceFileContents(path, text, &failure);
  }
  EXPECT_FALSE(saved);
  EXPECT_FALSE(failure.reason.isEmpty());
  EXPECT_EQ(failure.fileUnchanged, c.fileUnchanged);
  const QByteArray now = ReadWholeFile(path);
  if (c.fileUnchanged) {
    EXPECT_EQ(now, old);
  } else {
    EXPECT_TRUE(now.startsWith(text.left(old.size())));
  }
  EXPECT_EQ(filesIn(folder), QStringList{"a.tex"});
}

INSTANTIATE_TEST_SUITE_P(Ways, StoppedWrite,
                         ::testing::Values(StoppedWriteCase{"NewCopy", false, true},
                                           StoppedWriteCase{"InPlace", true, false}),
                         [](const auto &info) { return std::string(info.param.name); });
} // namespace
