#pragma once
// The character locale the program's children (TeX engines, viewers, tools) run with.
// Started with no LANG (a service, `env -i`, a minimal container), they would read their
// arguments as ASCII: zathura then rejects a Japanese path ("Invalid byte sequence in
// conversion input") and pTeX mangles file names.  Our own text is UTF-8 throughout.

#include <QByteArray>
#include <QList>
#include <utility>

// The variables to set so that the character locale is UTF-8, given LC_ALL, LC_CTYPE and
// LANG as inherited (empty when unset); nothing when it already is.  Only the character
// type changes: messages, dates and numbers stay as the user has them.
QList<std::pair<QByteArray, QByteArray>> Utf8LocaleVariables(const QByteArray &lcAll, const QByteArray &lcCtype,
                                                            const QByteArray &lang);

// Sets them in this process, so every child inherits them.
void UseUtf8CharacterLocale();
