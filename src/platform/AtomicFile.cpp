#include "AtomicFile.h"

#include <QSaveFile>

bool WriteFileAtomically(const QString &path, const QByteArray &bytes, QString *reason) {
  QSaveFile out(path);
  // Unbuffered, so that a short write (a full disk, a file size limit) is seen here: a
  // buffered QSaveFile flushes on commit, drops the short count and renames a truncated file
  // over the old one.
  QString why;
  if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    why = out.errorString();
  } else if (out.write(bytes) != bytes.size()) {
    why = out.error() != QFileDevice::NoError ? out.errorString() : QStringLiteral("書き込みが途中で終わりました");
    out.cancelWriting();
  } else if (!out.commit()) {
    why = out.errorString();
  }
  if (why.isEmpty())
    return true;
  if (reason)
    *reason = why;
  return false;
}
