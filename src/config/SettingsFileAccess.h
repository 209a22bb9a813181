#pragma once
// How the settings file is written: under a lock that every writer takes, so that instances
// (and threads) saving at the same moment re-read and write the file one after the other,
// and atomically, so that a failed write leaves the old file as it was.

#include <QByteArray>
#include <QLockFile>
#include <QString>
#include <memory>

class SettingsFileLock {
public:
  // Waits for the lock file path + ".lock".  A lock left by a writer that died is taken
  // over once it is stale.  On failure locked() is false and `error` says why.
  explicit SettingsFileLock(const QString &path, QString *error = nullptr);
  ~SettingsFileLock();
  SettingsFileLock(const SettingsFileLock &) = delete;
  SettingsFileLock &operator=(const SettingsFileLock &) = delete;

  bool locked() const { return m_locked; }

private:
  std::unique_ptr<QLockFile> m_lock;
  bool m_locked = false;
};

// Writes `bytes` to a temporary file beside `path` and renames it over the old file, which
// keeps its permissions.  False with a message in `error` when any step fails.
bool SaveSettingsFileBytes(const QString &path, const QByteArray &bytes, QString *error = nullptr);
