#include "editing/PersonalDictionary.h"

#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>

namespace {
void sortUnique(QStringList &words) {
  std::sort(words.begin(), words.end());
  words.erase(std::unique(words.begin(), words.end()), words.end());
}

// A line's word: without the blanks around it, and without the byte-order marks in front of it
// that a file joined from several (each with its mark) holds at the start of a line.  A mark
// left on a word would be dropped from the file's first line when it is written and read
// again, and no spelling matches it anyway.
QStringView wordOf(QStringView line) {
  QStringView word = line.trimmed();
  while (word.startsWith(QChar(0xFEFF)))
    word = word.sliced(1).trimmed();
  return word;
}
} // namespace

QStringList ParsePersonalDictionary(const QByteArray &bytes) {
  QString text = QString::fromUtf8(bytes);
  if (text.startsWith(QChar(0xFEFF)))
    text.remove(0, 1);
  QStringList words;
  for (QStringView line : QStringView(text).split(u'\n')) {
    const QStringView word = wordOf(line);   // takes the CR of a CR LF line end too
    if (!word.isEmpty())
      words.append(word.toString());
  }
  sortUnique(words);
  return words;
}

QByteArray SerializePersonalDictionary(QStringList words) {
  for (QString &word : words)
    word = wordOf(word).toString();
  words.removeAll(QString());
  sortUnique(words);
  QByteArray bytes;
  for (const QString &word : std::as_const(words))
    bytes += word.toUtf8() + '\n';
  return bytes;
}

QString PersonalDictionaryPath(const QString &tag) {
  const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  return QDir(data).filePath(QStringLiteral("quorlix/dictionaries/%1.user.dic").arg(tag));
}

QStringList ReadPersonalDictionary(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return {};
  return ParsePersonalDictionary(file.readAll());
}

bool AddToPersonalDictionary(const QString &path, const QString &word, QString *error) {
  QStringList words;
  QFile file(path);
  if (file.exists()) {
    // Words already there that cannot be read would be lost by writing the list anew.
    if (!file.open(QIODevice::ReadOnly)) {
      if (error)
        *error = file.errorString();
      return false;
    }
    words = ParsePersonalDictionary(file.readAll());
  }
  words.append(word);
  const QString folder = QFileInfo(path).absolutePath();
  if (!QDir().mkpath(folder)) {
    if (error)
      *error = QStringLiteral("フォルダー %1 を作成できません").arg(QDir::toNativeSeparators(folder));
    return false;
  }
  return WriteFileAtomically(path, SerializePersonalDictionary(words), error);
}
