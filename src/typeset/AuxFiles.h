#pragma once
// The auxiliary files a TeX run leaves beside its source, and their deletion when the main
// window closes.  Only known by-products of the source's own stem are touched: the source,
// bibliographies, packages, pictures, the PDF with its SyncTeX file and any file we do not
// recognise always stay.

#include <QString>
#include <QStringList>

// True when `extension` (with its dot, e.g. ".synctex.gz") names a TeX by-product; compared
// without case.
bool IsAuxExtension(const QString &extension);

// The existing files beside `source` named stem + an auxiliary extension, where stem is the
// source's file name without its last extension.  The stem is compared literally and with
// case ("*", "?" and "[" in it are plain characters); the extension without case.
QStringList AuxFilesToDelete(const QString &source);

struct AuxDeletion {
  QStringList deleted;        // full paths
  QStringList failures;       // one message per file that could not be removed
};

// The window's closing step: nothing unless `autoDeleteAux` is on and the document exists
// on disk; then the auxiliary files of the project file when one is set, else of the
// document.  A file that cannot be removed is reported and the others are still deleted.
AuxDeletion DeleteAuxFiles(const QString &documentName, const QString &projectName,
                           bool autoDeleteAux);
