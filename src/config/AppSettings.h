#pragma once
// TAppSettings: the values of the settings file while the program runs, one field per key,
// grouped by section, with the reading and writing rules of each key.

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

class IniFile;

// A font style as the settings file names it.
struct FontStyleSet {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  bool operator==(const FontStyleSet &) const = default;
};
FontStyleSet StrtoStyles(const QString &word);
QString StylestoStr(const FontStyleSet &style);

// A colour as stored: blue*65536 + green*256 + red, or a negative system colour.
struct ColorRef {
  bool system = false;
  int systemIndex = 0;          // the platform's system-colour index when `system`
  int red = 0, green = 0, blue = 0;
};
ColorRef DecodeTColor(int value);

// "Yes"/"No" readings: most keys are on unless the text is "No"; some only when it is "Yes".
bool OnUnlessNo(const QString &value);
bool OnlyIfYes(const QString &value);
inline QString YesNo(bool on) { return on ? QStringLiteral("Yes") : QStringLiteral("No"); }

// One rebindable menu shortcut of section Editor.
struct ShortcutKey {
  const char *key;         // settings key, e.g. "New"
  const char *defaultText; // e.g. "Ctrl+N"
  const char *menuItem;    // object name of the menu item, e.g. "NewFileMenu"
  const char *rowLabel;    // its row in the key-binding table, e.g. "新規作成"
};
const QList<ShortcutKey> &ShortcutKeys();

// Shortcut texts of the settings file have a form of their own: modifiers in the order Shift,
// Ctrl, Alt ("Shift+Ctrl+A"), and a few keys by their own names ("PgDn", "BkSp", "Enter" for
// the Return key).  Qt's portable text puts Ctrl before Shift ("Ctrl+Shift+A") and spells
// those keys "PgDown", "Backspace", "Return".  Both functions accept either form, modifiers
// in any order and of any case; a text that is not a shortcut comes back as it was, apart
// from the order of the modifier words in front of it.
QString SettingsShortcutText(const QString &text);
QString PortableShortcutText(const QString &text);

// The shortcut texts the key-binding page offers, in its order; the last, empty one removes
// a binding.
QStringList ShortcutChoiceTexts();

// Bindings are not checked for duplicates: when several name the same key, the menu's lookup
// finds the first of them in menu order, and only that one runs.  For each text (in menu
// order): whether its key runs it.  Empty texts bind nothing.
QList<bool> ShortcutsThatFire(const QStringList &textsInMenuOrder);

struct TAppSettings {
  struct TeXSection {
    QString TeXBinPath, InputPath, DVIDriver;
    QString Compiler = QStringLiteral("pTeX");
    QString Language = QStringLiteral("日本語");
    bool SourceSpecial = false, AutoDeleteAux = false, DisplayCompiling = false, SyncTeX = false;
    int SyncTeXOption = 1;
  } TeX;
  struct PSSection {
    QString GhostView;
  } PS;
  struct PDFSection {
    QString PDFReader;
    int TimeWait = 600;
  } PDF;
  struct WindowSection {
    // The main window's designed bounds are the defaults.
    int Left = 100, Top = 80, Width = 1024, Height = 720;
  } Window;
  struct EditorSection {
    int CaretStyle = 1;              // 1 vertical bar, otherwise horizontal
    int BackColor = 8388608;
    int FontColor = 16777215;
    QString FontName = QStringLiteral("Consolas");
    QString FontStyle = QStringLiteral("Regular");
    int FontCharset = 1;
    int FontSize = 12;
    bool LineNumber = false;
    int SelectForColor = 8388608;
    int SelectBackColor = 65535;
    int CommentColor = 65280;
    QString CommentStyle = QStringLiteral("Regular");
    int TeXCommand1Color = 36095;
    QString TeXCommand1Style = QStringLiteral("Regular");
    int MathModeColor = 16711935;
    int BraceColor = 16711935;
    int BracketColor = 16711935;
    int SpaceColor = 8388608;
    int SpellChekUnderLineColor = 16776960;
    bool IMEAutoCtrl = false;
    QString IMEName = QStringLiteral("MS IME");
    bool CompletionProposal = false;
    bool CompletionTrigger = false;  // true: the trigger character is "\"
    int ComletetionInterval = 500;
    bool DisplayStatusBar = true;
    bool Hilight = false;
    bool SpecialCharacters = false;
    bool WordWrap = false;
    int WrapByte = 0;
    int TimeOut = 200;
    int LineMargin = 0;
    int TabSpaceCount = 8;
    int UndoMax = 1024;
    QStringList Shortcuts;           // one text per ShortcutKeys() entry, same order
  } Editor;

  // Derived at load time.
  bool JapaneseTeX = true;
  QString AsymptoteExe;
  QString SettingsFile;

  TAppSettings();

  // Sections TeX, PS, PDF, Window and Editor by their reading rules.
  void read(const IniFile &ini);
  // SaveEditorSetting's part: sections Window and Editor.
  void writeWindowAndEditor(IniFile &ini) const;
  // Section TeX and PDF as the TeX environment dialog writes them.
  void writeTeXAndPDF(IniFile &ini) const;

  // The start-up load: converts an older non-UTF-8 file, reads it (a missing file gives the
  // defaults) and remembers `path` in SettingsFile.  False with `error` when the file could
  // not be converted or read; the fields are filled all the same.
  bool load(const QString &path, QString *error = nullptr);
  // SaveEditorSetting and the TeX environment dialog's save: IniFile::update on SettingsFile.
  bool saveWindowAndEditor(QString *error = nullptr) const;
  bool saveTeXAndPDF(QString *error = nullptr) const;
};

// The Asymptote program: "asy" in the TeX folder when it is there, else the one on the PATH;
// empty when there is none.
QString FindAsymptote(const QString &texBinPath);

// Where the settings file lives: $QUORLIX_SETTINGS when set; beside the executable
// (its path with the extension ".Ini") when that folder is writable; otherwise
// "quorlix.Ini" in the user's configuration folder.
QString SettingsFilePath(const QString &executablePath);

// An older settings file that is not UTF-8 is rewritten as UTF-8 without a mark.  Its bytes
// are read in the legacy Japanese code page (Shift-JIS, or EUC-JP when detected as such).
// Returns false with `error` when the file could not be rewritten.
bool ConvertLegacySettingsFile(const QString &path, QString *error = nullptr);

// Start-up placement: saved bounds offset by the number of running instances, clamped to
// the primary screen.
QRect StartupPlacement(const QRect &saved, int instances, const QSize &screen);

// The spell-checking language identifier for the Language setting.
int LanguageIdentifier(const QString &language);
