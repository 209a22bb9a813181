/*
 * Finds the ".tex" files beside a document and reads one of them as text with its detected
 * encoding.
 */
#include "authoring/LabelSources.h"

#include "document/TextEncoding.h"
#include "document/TextStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QStringList TeXFilesBeside(const QString &documentPath) {
  const QFileInfo document(documentPath);
  QStringList names = document.dir().entryList({QStringLiteral("*.tex")}, QDir::Files | QDir::Readable,
                                          QDir::Name | QDir::IgnoreCase);
  // Covers a document that the filter leaves out, such as one without the ".tex" suffix.
  if (!names.contains(document.fileName()))
    names.prepend(document.fileName());
  return names;
}

QString ReadTeXSource(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return {};
  const QByteArray bytes = file.readAll();
  return DecodeDocument(bytes, DetectFileEncoding(path)).text;
}
