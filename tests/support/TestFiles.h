/*
 * Both helpers report failure without detail: a read that cannot open gives an empty array, and a
 * write gives false.
 */
#pragma once
// Reading and writing whole files in tests.

#include <QByteArray>
#include <QFile>
#include <QString>

inline QByteArray ReadWholeFile(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool WriteWholeFile(const QString &path, const QByteArray &bytes) {
  QFile f(path);
  // True only when every byte was written; a short write counts as failure even though the file is
  // already changed.
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}
