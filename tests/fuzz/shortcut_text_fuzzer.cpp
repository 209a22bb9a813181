// Shortcut texts, font styles and colours as the settings file stores them (a user may have
// edited it by hand).  Input: shortcut texts separated by NUL bytes, in menu order.

#include "FuzzInput.h"

#include "config/AppSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const QList<QString> texts = fuzz::SplitTextOnNul(QByteArrayView(data, qsizetype(size)));

  for (const QString &text : texts) {
    // Either form is read, so converting twice or from the other form changes nothing.
    const QString settings = SettingsShortcutText(text);
    const QString portable = PortableShortcutText(text);
    FUZZ_CHECK(SettingsShortcutText(settings) == settings);
    FUZZ_CHECK(PortableShortcutText(portable) == portable);
    FUZZ_CHECK(SettingsShortcutText(portable) == settings);
    FUZZ_CHECK(PortableShortcutText(settings) == portable);

    const FontStyleSet style = StrtoStyles(text);
    FUZZ_CHECK(StrtoStyles(StylestoStr(style)) == style);
  }

  const QList<bool> fires = ShortcutsThatFire(texts);
  FUZZ_CHECK(fires.size() == texts.size());
  const qsizetype checked = qMin<qsizetype>(texts.size(), 200);
  for (qsizetype i = 0; i < checked; ++i) {
    const QString key = SettingsShortcutText(texts[i]);
    if (key.isEmpty())
      FUZZ_CHECK(!fires[i]);
    // Of texts naming the same key, only the first in menu order runs.
    for (qsizetype j = 0; j < i; ++j)
      if (SettingsShortcutText(texts[j]) == key)
        FUZZ_CHECK(!fires[i]);
  }

  // Colours as the file stores them: every int is a colour.
  FuzzedDataProvider provider(data, size);
  while (provider.remaining_bytes() >= sizeof(int)) {
    const int value = provider.ConsumeIntegral<int>();
    const ColorRef c = DecodeTColor(value);
    FUZZ_CHECK(c.system == (value < 0));
    if (c.system)
      FUZZ_CHECK(c.systemIndex >= 0 && c.systemIndex <= 255);
    else
      FUZZ_CHECK((c.red | (c.green << 8) | (c.blue << 16)) == (value & 0xFFFFFF));
  }
  return 0;
}
