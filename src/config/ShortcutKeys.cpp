#include "config/AppSettings.h"

#include <QStringView>

#include <cstddef>
#include <utility>

// Settings key, default shortcut text, the object name of the menu item it binds and the
// label of its row in the key-binding table, in the order the settings file lists them.
const QList<ShortcutKey> &ShortcutKeys() {
  static const QList<ShortcutKey> keys{
      {"New", "Ctrl+N", "NewFileMenu", "新規作成"},
      {"Open", "Ctrl+O", "FileOpen", "開く"},
      {"Save", "Ctrl+S", "FileSave", "上書き保存"},
      {"PdfBuild", "F12", "TypeSetMenu", "タイプセット"},
      {"Undo", "Ctrl+Z", "Undo", "元に戻す"},
      {"Redo", "Ctrl+Y", "Redo", "やり直し"},
      {"Cut", "Ctrl+X", "CutEdit", "切り取り"},
      {"Copy", "Ctrl+C", "CopyEdit", "コピー"},
      {"Paste", "Shift+Ins", "PasteEdit", "貼り付け"},
      {"Delete", "Ctrl+Del", "DeleteEdit", "削除"},
      {"OverWrite", "Ins", "InsertModeOn", "上書き"},
      {"Comment", "F2", "Comment1", "コメント"},
      {"SelectAll", "Ctrl+A", "SelectAllMenu", "すべて選択"},
      {"ReConvert", "Shift+F1", "ReConvertMenu", "再変換"},
      {"Find", "Ctrl+F", "FindMenu", "検索"},
      {"Replace", "Ctrl+R", "ReplaceMenu", "置換"},
      {"FindForward", "F3", "FindNextMenu", "次の候補"},
      {"FindBackward", "Shift+F3", "findPrevMenu", "前の候補"},
      {"Jump", "Ctrl+G", "JumpMenu", "指定行ジャンプﾟ"},
      {"GoTop", "Ctrl+Home", "GoTopMenu", "ファイルの先頭"},
      {"GoBottom", "Ctrl+End", "GoBottomMenu", "ファイルのの最後"},
      {"ErrorFind", "F11", "FindErrorMenu", "エラーの検索"},
      {"AddDictionary", "F5", "AddToDictionaryPopMenu", "辞書に単語を追加"},
      {"MisSpelling", "F6", "MisSpellingPopMenu", "次のミススペル"},
      {"Bracket", "F1", "FindBracketMenu", "対応する括弧"},
      {"Index", "Alt+I", "IndexMenu", "インデックス"},
      {"TextBold", "Ctrl+T", "Bold1", "ボールド(Text)"},
      {"TextItalic", "Ctrl+I", "Italic1", "イタリック(Text)"},
      {"Mathcal", "Ctrl+Alt+C", "mathcal1", "筆記体"},
      {"Mathfrak", "Ctrl+Alt+F", "mathfrak1", "ドイツ文字"},
      {"Mathbb", "Ctrl+Alt+B", "mathbb1", "白抜き太字"},
      {"Mathscr", "Ctrl+Alt+S", "mathscr1", "花文字"},
      {"Mbm", "Ctrl+Alt+M", "boldmath1", "ボールド(bm)"},
      {"Mathbf", "Ctrl+Alt+O", "Omathbf1", "ボールド(mathbf)"},
      {"MathbbZ", "Alt+Z", "mathbbZ1", "有理整数環"},
      {"MathbbQ", "Alt+Q", "mathbbQ1", "有理整体"},
      {"MathbbR", "Alt+R", "mathbbR1", "実数体"},
      {"MathbbC", "Alt+C", "mathbbC1", "複素数体"},
      {"DVIBuild", "Ctrl+B", "DVIBuild", "DVI作成・表示"},
      {"DVIOpen", "Ctrl+D", "DVIOpen", "DVIファイルを開く"},
      {"GoogleSearch", "Ctrl+Alt+G", "GoogleSearch", "Googleで検索"},
  };
  return keys;
}

namespace {

// The modifier words in the order each form writes them.  The settings file's form knows
// Shift, Ctrl and Alt; the words only Qt has come after them.
constexpr const char *kSettingsOrder[] = {"Shift", "Ctrl", "Alt", "Meta", "Num"};
constexpr const char *kPortableOrder[] = {"Meta", "Ctrl", "Alt", "Shift", "Num"};

// Keys the two forms name differently: {settings file, Qt}.  The settings file's Enter is the
// main Return key; the keypad's Enter keeps its name with Qt's "Num" in front.
constexpr std::pair<const char *, const char *> kKeyNames[] = {
    {"PgDn", "PgDown"},
    {"BkSp", "Backspace"},
    {"Enter", "Return"},
};

struct SplitShortcut {
  QStringList modifiers;   // as spelt in kSettingsOrder
  QString key;
};

// Modifier words are taken from the front while each is followed by "+" and something after
// it, so "Ctrl++" is Ctrl with the "+" key and "Shift+" is no modifier at all.
SplitShortcut split(const QString &text) {
  SplitShortcut out;
  QStringView rest = QStringView(text).trimmed();
  for (;;) {
    const qsizetype plus = rest.indexOf(u'+');
    if (plus <= 0 || plus + 1 >= rest.size())
      break;
    const QStringView word = rest.first(plus).trimmed();
    const char *known = nullptr;
    for (const char *m : kSettingsOrder)
      if (word.compare(QLatin1String(m), Qt::CaseInsensitive) == 0)
        known = m;
    if (!known)
      break;
    if (!out.modifiers.contains(QLatin1String(known)))
      out.modifiers.append(QLatin1String(known));
    rest = rest.sliced(plus + 1).trimmed();
  }
  out.key = rest.toString();
  return out;
}

template <std::size_t N>
QString join(const SplitShortcut &s, const char *const (&order)[N], bool settingsNames) {
  QString text;
  for (const char *m : order)
    if (s.modifiers.contains(QLatin1String(m)))
      text += QLatin1String(m) + u'+';
  QString key = s.key;
  if (!s.modifiers.contains(QLatin1String("Num")))
    for (const auto &[settings, portable] : kKeyNames)
      if (key.compare(QLatin1String(settings), Qt::CaseInsensitive) == 0 ||
          key.compare(QLatin1String(portable), Qt::CaseInsensitive) == 0)
        key = QLatin1String(settingsNames ? settings : portable);
  return text + key;
}

} // namespace

QString SettingsShortcutText(const QString &text) { return join(split(text), kSettingsOrder, true); }

QString PortableShortcutText(const QString &text) { return join(split(text), kPortableOrder, false); }

QStringList ShortcutChoiceTexts() {
  QStringList texts;
  for (const char *c = "BDEFGHIJLMNOPQRSTUW"; *c; ++c)
    texts << QStringLiteral("Ctrl+") + QLatin1Char(*c);
  texts << QStringLiteral("Ins") << QStringLiteral("Ctrl+Del") << QStringLiteral("Ctrl+Ins") << QStringLiteral("Shift+Del")
        << QStringLiteral("Shift+Ins");
  for (const char *prefix : {"", "Shift+", "Ctrl+"})
    for (int f = 1; f <= 12; ++f)
      texts << QLatin1String(prefix) + QStringLiteral("F%1").arg(f);
  for (const char *prefix : {"Ctrl+Alt+", "Shift+Ctrl+", "Shift+Alt+"})
    for (char c = 'A'; c <= 'Z'; ++c)
      texts << QLatin1String(prefix) + QLatin1Char(c);
  texts << QString();
  return texts;
}

QList<bool> ShortcutsThatFire(const QStringList &textsInMenuOrder) {
  QList<bool> fires;
  QStringList taken;
  for (const QString &text : textsInMenuOrder) {
    const QString key = SettingsShortcutText(text).toLower();
    const bool first = !key.isEmpty() && !taken.contains(key);
    if (first)
      taken << key;
    fires << first;
  }
  return fires;
}
