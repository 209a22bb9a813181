/*
 * Picks the locale variables that make the inherited character locale UTF-8, and sets them in this
 * process.
 */
#include "platform/ChildLocale.h"

#include <QtGlobal>

namespace {
bool isUtf8(const QByteArray &locale) {
  const QByteArray lower = locale.toLower();
  // The match ignores case, so both "ja_JP.UTF-8" and "en_US.utf8" already count as UTF-8.
  return lower.contains("utf-8") || lower.contains("utf8");
}
} // namespace

QList<std::pair<QByteArray, QByteArray>> Utf8LocaleVariables(const QByteArray &lcAll, const QByteArray &lcCtype,
                                                            const QByteArray &lang) {
  // LC_ALL overrides the others, then LC_CTYPE, then LANG.
  const QByteArray effective = !lcAll.isEmpty() ? lcAll : !lcCtype.isEmpty() ? lcCtype : lang;
  if (isUtf8(effective))
    return {};
  // A set LC_ALL would override LC_CTYPE, so LC_ALL is the one replaced.
  if (!lcAll.isEmpty())
    return {{"LC_ALL", "C.UTF-8"}};
  // LANG=ja_JP.eucJP alone gives LC_CTYPE=C.UTF-8 and keeps LANG for messages.
  return {{"LC_CTYPE", "C.UTF-8"}};
}

void UseUtf8CharacterLocale() {
  for (const auto &[name, value] : Utf8LocaleVariables(qgetenv("LC_ALL"), qgetenv("LC_CTYPE"), qgetenv("LANG")))
    qputenv(name.constData(), value);
}
