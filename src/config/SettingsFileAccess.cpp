#include "config/SettingsFileAccess.h"

#include <QMutex>
#include "platform/AtomicFile.h"

namespace {

// A lock file only tells processes apart, and QLockFile polls with growing sleeps; threads
// of this process queue on a mutex instead.
QMutex &processWriters() {
  static QMutex mutex;
  return mutex;
}

// A save takes milliseconds; a lock this old belongs to a writer that hung or died on
// another host (a dead writer on this host is recognised at once by its process id).
constexpr int kStaleLockMs = 10000;
constexpr int kWaitMs = 20000;

QString lockErrorText(QLockFile::LockError e) {
  switch (e) {
  case QLockFile::LockFailedError:
    return QStringLiteral("他のプログラムが使用中です");
  case QLockFile::PermissionError:
    return QStringLiteral("ロックファイルを作成する権限がありません");
  default:
    return QStringLiteral("ロックファイルを作成できません");
  }
}

} // namespace

SettingsFileLock::SettingsFileLock(const QString &path, QString *error) {
  processWriters().lock();
  m_lock = std::make_unique<QLockFile>(path + QStringLiteral(".lock"));
  m_lock->setStaleLockTime(kStaleLockMs);
  m_locked = m_lock->tryLock(kWaitMs);
  if (!m_locked) {
    if (error)
      *error = QStringLiteral("設定ファイル %1 に書き込めません: %2").arg(path, lockErrorText(m_lock->error()));
    m_lock.reset();
    processWriters().unlock();
  }
}

SettingsFileLock::~SettingsFileLock() {
  if (!m_locked)
    return;
  m_lock->unlock();
  processWriters().unlock();
}

bool SaveSettingsFileBytes(const QString &path, const QByteArray &bytes, QString *error) {
  QString reason;
  if (WriteFileAtomically(path, bytes, &reason))
    return true;
  if (error)
    *error = QStringLiteral("設定ファイル %1 に書き込めません: %2").arg(path, reason);
  return false;
}
