#pragma once
// Writing a whole file so that a failure or a crash cannot leave it half old, half new, while
// the file stays the one it was: its owner, group, mode and hard links.

#include <QByteArray>
#include <QString>

// Writes `bytes` to a temporary file beside `path` and renames it over the old file, which
// keeps its mode (a symbolic link is followed).  On any failure the old file is left
// byte-identical and `reason` says why.  For the program's own files (settings), which are
// the saver's own.
bool WriteFileAtomically(const QString &path, const QByteArray &bytes, QString *reason = nullptr);

struct SaveFailure {
  QString reason;
  // True when the file is as it was before the save (or still absent); false when the write
  // stopped part-way through the old file, which may now be damaged.
  bool fileUnchanged = true;
};

// Gives the file at `path` the contents `bytes` without changing what the file is: a
// symbolic link is followed and stays a link, and the file keeps its owner, group, mode and
// hard links.
//
// The file is replaced by a complete new copy (written beside it, synced, renamed over it,
// the folder synced) when that copy can be the same file in all these respects: an existing
// regular file with one link, owned by the saver (or the saver is root and gives the copy
// the old owner), whose group and mode the copy can take, in a folder that lets names be
// added.  New files are created that way too.  Otherwise the file is written in place:
// opened, overwritten from its start, cut to the new length and synced.  Before that, the
// space it grows by is reserved, so a full disk is found before a byte changes.
bool ReplaceFileContents(const QString &path, const QByteArray &bytes, SaveFailure *failure = nullptr);
