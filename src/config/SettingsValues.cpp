// The small value rules of the settings file: Yes/No readings, font style words, colours,
// the language identifier and the start-up placement.

#include "config/AppSettings.h"

#include <algorithm>
#include <array>
#include <utility>

bool OnUnlessNo(const QString &value) { return value != QLatin1String("No"); }
bool OnlyIfYes(const QString &value) { return value == QLatin1String("Yes"); }

namespace {

struct StyleWord {
  const char *word;
  bool bold, italic, underline;
};

// The words are compared exactly: "bold italic" is not a style word and reads as Regular.
constexpr std::array<StyleWord, 8> kStyleWords{{
    {"Regular", false, false, false},
    {"Bold", true, false, false},
    {"Italic", false, true, false},
    {"Bold Italic", true, true, false},
    {"Underline", false, false, true},
    {"Bold Underline", true, false, true},
    {"Italic Underline", false, true, true},
    {"Bold Italic Underline", true, true, true},
}};

} // namespace

FontStyleSet StrtoStyles(const QString &word) {
  for (const StyleWord &w : kStyleWords)
    if (word == QLatin1String(w.word))
      return FontStyleSet{w.bold, w.italic, w.underline, false};
  return {};
}

QString StylestoStr(const FontStyleSet &style) {
  if (style.strikeOut)
    return QStringLiteral("Regular");
  for (const StyleWord &w : kStyleWords)
    if (w.bold == style.bold && w.italic == style.italic && w.underline == style.underline)
      return QLatin1String(w.word);
  return QStringLiteral("Regular");
}

ColorRef DecodeTColor(int value) {
  ColorRef c;
  if (value < 0) {
    // A system colour is 0xFF000000 | index, which is negative as a signed integer.
    c.system = true;
    c.systemIndex = value & 0xFF;
    return c;
  }
  c.red = value & 0xFF;
  c.green = (value >> 8) & 0xFF;
  c.blue = (value >> 16) & 0xFF;
  return c;
}

int LanguageIdentifier(const QString &language) {
  static const std::pair<const char16_t *, int> kLanguages[] = {
      {u"英語", 1033},       {u"英語(US)", 2057},   {u"ドイツ語", 1031},
      {u"フランス語", 1036}, {u"スペイン語", 1034}, {u"イタリア語", 1040},
      {u"ロシア語", 1049},   {u"韓国語", 1042},     {u"中国語", 2052},
  };
  for (const auto &[name, id] : kLanguages)
    if (language == QStringView(name))
      return id;
  return 1041;
}

QRect StartupPlacement(const QRect &saved, int instances, const QSize &screen) {
  const int dx = 40 * instances;
  const int dy = 30 * instances;
  int left = saved.x() + dx;
  int top = saved.y() + dy;
  int width = saved.width();
  int height = saved.height();
  if (left > screen.width())
    left = 0;
  if (top > screen.height())
    top = 1;
  // With very many instances the shrunk size would reach zero or below; a window keeps at
  // least one pixel so the geometry stays valid.
  if (width > screen.width())
    width = std::max(1, screen.width() - dx);
  if (height > screen.height())
    height = std::max(1, screen.height() - dy);
  return QRect(left, top, width, height);
}
