/*
 * Runs one locked read, change and write cycle of the settings file.
 */
#include "config/IniFile.h"
#include "config/SettingsFileAccess.h"

bool IniFile::update(const QString &path, const std::function<void(IniFile &)> &change,
                     QString *error) {
  SettingsFileLock lock(path, error);
  if (!lock.locked())
    return false;
  // Loaded under the lock, so edits saved by other writers are kept.
  IniFile ini;
  if (!ini.load(path, error))
    return false;
  change(ini);
  return SaveSettingsFileBytes(path, ini.toBytes(), error);
}
