// Where the settings file lives, the conversion of older non-UTF-8 files, and the search
// for Asymptote.

#include "config/AppSettings.h"
#include "config/SettingsFileAccess.h"
#include "document/TextEncoding.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

QString SettingsFilePath(const QString &executablePath) {
  const QString fromEnvironment = qEnvironmentVariable("QUORLIX_SETTINGS");
  if (!fromEnvironment.isEmpty())
    return fromEnvironment;
  const QFileInfo exe(executablePath);
  const QString folder = exe.absolutePath();
  if (QFileInfo(folder).isWritable())
    return QDir(folder).filePath(exe.completeBaseName() + QStringLiteral(".Ini"));
  const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                         QStringLiteral("/quorlix");
  QDir().mkpath(config);
  return config + QStringLiteral("/quorlix.Ini");
}

namespace {

// Older versions wrote the file in the Windows code page of a Japanese system (932).  An
// encoding the detector recognises with certainty (EUC-JP, ISO-2022-JP, a UTF-16 mark) is
// taken as detected; reading those bytes as Shift-JIS would garble every Japanese value.
int legacyEncoding(int detected) {
  switch (detected) {
  case teEUCJP:
  case teJIS:
  case teUTF16LE:
  case teUTF16BE:
    return detected;
  default:
    return teShiftJIS;
  }
}

} // namespace

bool ConvertLegacySettingsFile(const QString &path, QString *error) {
  if (!QFileInfo::exists(path))
    return true;
  const auto isUtf8 = [](int e) { return e == teUTF8 || e == teUTF8BOM; };
  if (isUtf8(DetectFileEncoding(path)))
    return true;

  SettingsFileLock lock(path, error);
  if (!lock.locked())
    return false;
  // Another instance starting at the same moment may have converted it meanwhile.
  const int detected = DetectFileEncoding(path);
  if (isUtf8(detected))
    return true;
  QFile in(path);
  if (!in.open(QIODevice::ReadOnly)) {
    if (error)
      *error = QStringLiteral("設定ファイル %1 を読み込めません: %2").arg(path, in.errorString());
    return false;
  }
  const QByteArray bytes = in.readAll();
  in.close();
  const QString text = CreateEncoding(legacyEncoding(detected))->decode(bytes);
  return SaveSettingsFileBytes(path, text.toUtf8(), error);
}

QString FindAsymptote(const QString &texBinPath) {
  if (!texBinPath.isEmpty()) {
    const QFileInfo beside(QDir(texBinPath).filePath(QStringLiteral("asy")));
    if (beside.isFile() && beside.isExecutable())
      return beside.absoluteFilePath();
  }
  return QStandardPaths::findExecutable(QStringLiteral("asy"));
}
