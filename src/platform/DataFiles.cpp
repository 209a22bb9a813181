/*
 * Checks beside the executable first, then ../share/quorlix/, and returns the first path that
 * exists with "..", resolved by cleanPath.
 */
#include "platform/DataFiles.h"

#include <QDir>
#include <QFileInfo>

QString DataFilePath(const QString &relative, const QString &programFolder) {
  const QDir dir(programFolder);
  for (const QString &candidate : {dir.filePath(relative), dir.filePath(QStringLiteral("../share/quorlix/") + relative)})
    if (QFileInfo::exists(candidate))
      return QDir::cleanPath(candidate);
  return {};
}
