#pragma once
// The personal dictionary: the words the user has added for one language, kept in a file of
// its own per language tag ("en-us.user.dic"): UTF-8 without a byte-order mark, one word a
// line, LF line ends, sorted (case-sensitive) with no word twice.

#include <QByteArray>
#include <QString>
#include <QStringList>

// The words of a file's contents: each line trimmed, empty lines skipped, CR LF accepted
// as well as LF, a byte-order mark ignored; sorted, each word once.
QStringList ParsePersonalDictionary(const QByteArray &bytes);
// The file's contents for `words` (any order, repeats allowed).
QByteArray SerializePersonalDictionary(QStringList words);

// Where the personal dictionary of a language tag lies: in the user's data folder
// (quorlix/dictionaries/<tag>.user.dic).
QString PersonalDictionaryPath(const QString &tag);

// The words of the file at `path`; none when it does not exist or cannot be read.
QStringList ReadPersonalDictionary(const QString &path);

// Adds `word` to the file at `path` (creating it and its folder), together with the words
// another window may have written there meanwhile.  The file is replaced as a whole, so a
// crash leaves either the old list or the new one.  False with `error` set when it cannot
// be written.
bool AddToPersonalDictionary(const QString &path, const QString &word, QString *error = nullptr);
