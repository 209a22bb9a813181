/*
 * Maps a fixed set of ten language identifiers to Japanese display names through one switch; any
 * other identifier gives an empty string.
 */
#include "LanguageNames.h"

QString LanguageDisplayName(int identifier) {
  switch (identifier) {
  case 1033: return QStringLiteral("英語 (米国)");
  case 2057: return QStringLiteral("英語 (英国)");
  case 1031: return QStringLiteral("ドイツ語 (ドイツ)");
  case 1036: return QStringLiteral("フランス語 (フランス)");
  case 1034: return QStringLiteral("スペイン語 (スペイン、インターナショナル ソート)");
  case 1040: return QStringLiteral("イタリア語 (イタリア)");
  case 1049: return QStringLiteral("ロシア語 (ロシア)");
  case 1042: return QStringLiteral("韓国語 (韓国)");
  case 2052: return QStringLiteral("中国語 (簡体字、中国)");
  case 1041: return QStringLiteral("日本語 (日本)");
  default: return {};
  }
}
