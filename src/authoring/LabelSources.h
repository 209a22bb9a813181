#pragma once
// The files the label browser offers beside the document: the ".tex" files of its folder,
// read with the encoding the detector finds, as the editor reads a file it opens.

#include <QString>
#include <QStringList>

// The names of the ".tex" files directly in the folder of `documentPath` (not in subfolders),
// by name, letter case ignored.  The document's own name is always among them, first when it
// is not a ".tex" file, so the list can show which file's labels are listed.
QStringList TeXFilesBeside(const QString &documentPath);

// The text of a file, decoded with the detected encoding; empty when it cannot be read.
QString ReadTeXSource(const QString &path);
