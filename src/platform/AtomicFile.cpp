#include "AtomicFile.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

QString systemError(const char *what, int err) {
  return QStringLiteral("%1: %2").arg(QString::fromUtf8(what), qt_error_string(err));
}

void fail(SaveFailure *failure, const QString &reason, bool fileUnchanged) {
  if (failure) {
    failure->reason = reason;
    failure->fileUnchanged = fileUnchanged;
  }
}

QByteArray folderOf(const QByteArray &path) {
  const qsizetype slash = path.lastIndexOf('/');
  if (slash < 0)
    return QByteArrayLiteral(".");
  return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

// The file a path names once every symbolic link on it is followed, so that the file is
// written and the link stays a link.  A link to nothing names the file it would point to.
bool followLinks(const QString &path, QByteArray *file, QString *reason) {
  QByteArray p = QFile::encodeName(path);
  for (int hops = 0;; ++hops) {
    struct stat st;
    if (::lstat(p.constData(), &st) != 0) {
      if (errno == ENOENT)
        break;
      *reason = systemError("ファイルの情報を読めません", errno);
      return false;
    }
    if (!S_ISLNK(st.st_mode))
      break;
    if (hops == 40) {
      *reason = systemError("シンボリックリンクを読めません", ELOOP);
      return false;
    }
    QByteArray target(st.st_size > 0 ? st.st_size + 1 : 4096, Qt::Uninitialized);
    const ssize_t n = ::readlink(p.constData(), target.data(), size_t(target.size()));
    if (n < 0) {
      *reason = systemError("シンボリックリンクを読めません", errno);
      return false;
    }
    target.truncate(n);
    p = target.startsWith('/') ? target : folderOf(p) + '/' + target;
  }
  *file = p;
  return true;
}

bool writeAll(int fd, const QByteArray &bytes, qsizetype *written) {
  *written = 0;
  while (*written < bytes.size()) {
    const ssize_t n = ::pwrite(fd, bytes.constData() + *written, size_t(bytes.size() - *written), off_t(*written));
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0) {
      if (n == 0)
        errno = ENOSPC;
      return false;
    }
    *written += n;
  }
  return true;
}

// Whether a new name may be made in the folder.  Root may write anywhere, but a folder with
// no write bit at all is one someone meant to keep as it is: root gets the in-place write
// there, as anyone else would.
bool folderTakesNewNames(const QByteArray &folder) {
  if (::faccessat(AT_FDCWD, folder.constData(), W_OK | X_OK, AT_EACCESS) != 0)
    return false;
  if (::geteuid() != 0)
    return true;
  struct stat st;
  return ::stat(folder.constData(), &st) == 0 && (st.st_mode & 0222) != 0;
}

enum class Replaced { Done, Failed, CannotKeepIdentity };

// The atomic way: a complete, synced copy beside the file, renamed over it.  With `old`, the
// copy first takes the old file's owner, group and mode; when `mustKeepIdentity` and it
// cannot, nothing is written and the caller may write in place instead.
Replaced replaceByRename(const QByteArray &file, const QByteArray &bytes, const struct stat *old,
                         bool mustKeepIdentity, SaveFailure *failure) {
  const QByteArray folder = folderOf(file);
  // Shortened so that the temporary name stays within the length a name may have.
  const QByteArray base = file.mid(file.lastIndexOf('/') + 1).left(128);
  QByteArray temp;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    temp = folder + "/." + base + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36) + ".tmp";
    // 0666 so that a new file gets the mode the umask gives; an old file's mode is copied.
    fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST)
      break;
  }
  if (fd < 0) {
    const int err = errno;
    if (mustKeepIdentity && (err == EACCES || err == EPERM))
      return Replaced::CannotKeepIdentity;
    fail(failure, systemError("一時ファイルを作れません", err), true);
    return Replaced::Failed;
  }
  auto discard = [&](const char *what, int err) {
    ::close(fd);
    ::unlink(temp.constData());
    fail(failure, systemError(what, err), true);
    return Replaced::Failed;
  };

  if (old) {
    struct stat now;
    if (::fstat(fd, &now) != 0)
      return discard("一時ファイルの情報を読めません", errno);
    // chown clears the set-user-ID and set-group-ID bits, so the mode comes after it.
    const bool ownerKept = (now.st_uid == old->st_uid && now.st_gid == old->st_gid) ||
                           ::fchown(fd, old->st_uid, old->st_gid) == 0;
    const bool modeKept = ::fchmod(fd, old->st_mode & 07777) == 0;
    if (mustKeepIdentity && !(ownerKept && modeKept)) {
      ::close(fd);
      ::unlink(temp.constData());
      return Replaced::CannotKeepIdentity;
    }
  }

  qsizetype written = 0;
  if (!writeAll(fd, bytes, &written))
    return discard("書き込みが途中で終わりました", errno);
  if (::fsync(fd) != 0)
    return discard("ディスクに書き込めません", errno);
  if (::close(fd) != 0) {
    const int err = errno;
    ::unlink(temp.constData());
    fail(failure, systemError("ディスクに書き込めません", err), true);
    return Replaced::Failed;
  }
  if (::rename(temp.constData(), file.constData()) != 0) {
    const int err = errno;
    ::unlink(temp.constData());
    fail(failure, systemError("ファイルを置き換えられません", err), true);
    return Replaced::Failed;
  }
  // Makes the new name survive a crash.  The new contents are in place whatever this
  // returns, so an error here is not reported as a failed save.
  const int dirFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return Replaced::Done;
}

// Whether the file can grow from `oldSize` to `newSize` bytes; the space is reserved when the
// file system can.  False only when there is surely not enough: a file system that can
// neither reserve nor count space is left to the write itself.
bool roomToGrow(int fd, off_t oldSize, qsizetype newSize, int *err) {
  if (newSize <= oldSize)
    return true;
  if (::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, off_t(newSize)) == 0)
    return true;
  *err = errno;
  if (*err == ENOSPC || *err == EDQUOT || *err == EFBIG)
    return false;
  struct statvfs fs;
  if (::fstatvfs(fd, &fs) != 0)
    return true;
  const auto blocks = ::geteuid() == 0 ? fs.f_bfree : fs.f_bavail;
  *err = ENOSPC;
  return static_cast<unsigned long long>(blocks) * fs.f_frsize >= static_cast<unsigned long long>(newSize - oldSize);
}

bool writeInPlace(const QByteArray &file, const QByteArray &bytes, off_t oldSize, SaveFailure *failure) {
  const int fd = ::open(file.constData(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) {
    fail(failure, systemError("ファイルを書き込み用に開けません", errno), true);
    return false;
  }
  int err = 0;
  if (!roomToGrow(fd, oldSize, bytes.size(), &err)) {
    ::close(fd);
    fail(failure, systemError("空き容量が足りません", err), true);
    return false;
  }
  qsizetype written = 0;
  bool cut = false;
  const char *what = nullptr;
  if (!writeAll(fd, bytes, &written)) {
    what = "書き込みが途中で終わりました";
  } else if (::ftruncate(fd, off_t(bytes.size())) != 0) {
    what = "ファイルの長さを変えられません";
  } else {
    cut = true;
    if (::fsync(fd) != 0)
      what = "ディスクに書き込めません";
  }
  err = errno;
  if (::close(fd) != 0 && !what) {
    what = "ディスクに書き込めません";
    err = errno;
  }
  if (!what)
    return true;
  // Once a byte is written or the length changed, the old contents are gone in part.
  fail(failure, systemError(what, err), written == 0 && !cut);
  return false;
}

} // namespace

bool ReplaceFileContents(const QString &path, const QByteArray &bytes, SaveFailure *failure) {
  QByteArray file;
  QString reason;
  if (!followLinks(path, &file, &reason)) {
    fail(failure, reason, true);
    return false;
  }
  struct stat st;
  if (::stat(file.constData(), &st) != 0) {
    if (errno != ENOENT) {
      fail(failure, systemError("ファイルの情報を読めません", errno), true);
      return false;
    }
    return replaceByRename(file, bytes, nullptr, false, failure) == Replaced::Done;
  }
  if (!S_ISREG(st.st_mode)) {
    fail(failure, QStringLiteral("通常のファイルではありません"), true);
    return false;
  }
  // A file the saver may not write is not replaced behind its back either.
  if (::faccessat(AT_FDCWD, file.constData(), W_OK, AT_EACCESS) != 0) {
    fail(failure, systemError("ファイルに書き込めません", errno), true);
    return false;
  }
  const bool mayRename = st.st_nlink == 1 && (st.st_uid == ::geteuid() || ::geteuid() == 0) &&
                         folderTakesNewNames(folderOf(file));
  if (mayRename) {
    switch (replaceByRename(file, bytes, &st, true, failure)) {
    case Replaced::Done: return true;
    case Replaced::Failed: return false;
    case Replaced::CannotKeepIdentity: break;
    }
  }
  return writeInPlace(file, bytes, st.st_size, failure);
}

bool WriteFileAtomically(const QString &path, const QByteArray &bytes, QString *reason) {
  SaveFailure failure;
  QByteArray file;
  bool ok = followLinks(path, &file, &failure.reason);
  if (ok) {
    struct stat st;
    if (::stat(file.constData(), &st) == 0) {
      if (S_ISREG(st.st_mode)) {
        // The settings are the saver's own file; an owner the copy cannot take is not a
        // reason to leave them unsaved.
        ok = replaceByRename(file, bytes, &st, false, &failure) == Replaced::Done;
      } else {
        failure.reason = QStringLiteral("通常のファイルではありません");
        ok = false;
      }
    } else if (errno == ENOENT) {
      ok = replaceByRename(file, bytes, nullptr, false, &failure) == Replaced::Done;
    } else {
      failure.reason = systemError("ファイルの情報を読めません", errno);
      ok = false;
    }
  }
  if (!ok && reason)
    *reason = failure.reason;
  return ok;
}
