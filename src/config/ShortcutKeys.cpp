#include "config/AppSettings.h"

#include <QStringView>

#include <cstddef>
#include <utility>

// Settings key, default shortcut text and the object name of the menu item it binds, in the
// order the settings file lists them.
const QList<ShortcutKey> &ShortcutKeys() {
  static const QList<ShortcutKey> keys{
      {"New", "Ctrl+N", "NewFileMenu"},
      {"Open", "Ctrl+O", "FileOpen"},
      {"Save", "Ctrl+S", "FileSave"},
      {"PdfBuild", "F12", "TypeSetMenu"},
      {"Undo", "Ctrl+Z", "Undo"},
      {"Redo", "Ctrl+Y", "Redo"},
      {"Cut", "Ctrl+X", "CutEdit"},
      {"Copy", "Ctrl+C", "CopyEdit"},
      {"Paste", "Shift+Ins", "PasteEdit"},
      {"Delete", "Ctrl+Del", "DeleteEdit"},
      {"OverWrite", "Ins", "InsertModeOn"},
      {"Comment", "F2", "Comment1"},
      {"SelectAll", "Ctrl+A", "SelectAllMenu"},
      {"ReConvert", "Shift+F1", "ReConvertMenu"},
      {"Find", "Ctrl+F", "FindMenu"},
      {"Replace", "Ctrl+R", "ReplaceMenu"},
      {"FindForward", "F3", "FindNextMenu"},
      {"FindBackward", "Shift+F3", "findPrevMenu"},
      {"Jump", "Ctrl+G", "JumpMenu"},
      {"GoTop", "Ctrl+Home", "GoTopMenu"},
      {"GoBottom", "Ctrl+End", "GoBottomMenu"},
      {"ErrorFind", "F11", "FindErrorMenu"},
      {"AddDictionary", "F5", "AddToDictionaryPopMenu"},
      {"MisSpelling", "F6", "MisSpellingPopMenu"},
      {"Bracket", "F1", "FindBracketMenu"},
      {"Index", "Alt+I", "IndexMenu"},
      {"TextBold", "Ctrl+T", "Bold1"},
      {"TextItalic", "Ctrl+I", "Italic1"},
      {"Mathcal", "Ctrl+Alt+C", "mathcal1"},
      {"Mathfrak", "Ctrl+Alt+F", "mathfrak1"},
      {"Mathbb", "Ctrl+Alt+B", "mathbb1"},
      {"Mathscr", "Ctrl+Alt+S", "mathscr1"},
      {"Mbm", "Ctrl+Alt+M", "boldmath1"},
      {"Mathbf", "Ctrl+Alt+O", "Omathbf1"},
      {"MathbbZ", "Alt+Z", "mathbbZ1"},
      {"MathbbQ", "Alt+Q", "mathbbQ1"},
      {"MathbbR", "Alt+R", "mathbbR1"},
      {"MathbbC", "Alt+C", "mathbbC1"},
      {"DVIBuild", "Ctrl+B", "DVIBuild"},
      {"DVIOpen", "Ctrl+D", "DVIOpen"},
      {"GoogleSearch", "Ctrl+Alt+G", "GoogleSearch"},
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
