#pragma once
#include <QByteArray>
#include <QString>

// Writes `bytes` to a temporary file beside `path` and renames it over the old file, which
// keeps its permissions (a symbolic link is followed).  On any failure the old file is left
// byte-identical and `reason` says why.
bool WriteFileAtomically(const QString &path, const QByteArray &bytes, QString *reason = nullptr);
