/*
 * Reads and writes TAppSettings through IniFile. read() fills the TeX, PS, PDF, Window and Editor
 * fields key by key, falls back to a default-constructed TAppSettings, and afterwards derives
 * JapaneseTeX and AsymptoteExe. Each write method covers only some sections. The save methods
 * apply them through IniFile::update on the path that load() remembered, so load() must run before
 * either save. Style words pass through normalStyle both when read and when written, so the file
 * holds only words that StylestoStr produces.
 */
#include "config/AppSettings.h"

#include "config/IniFile.h"

namespace {

const QString kTeX = QStringLiteral("TeX");
const QString kPS = QStringLiteral("PS");
const QString kPDF = QStringLiteral("PDF");
const QString kWindow = QStringLiteral("Window");
const QString kEditor = QStringLiteral("Editor");

// A style word is kept as the word of the set it names, so an unknown word is "Regular".
QString normalStyle(const QString &word) { return StylestoStr(StrtoStyles(word)); }

} // namespace

// Seeds Shortcuts with each ShortcutKeys() default, so a fresh object, including the defaults copy
// in read(), holds one text per key in the same order.
TAppSettings::TAppSettings() {
  for (const ShortcutKey &k : ShortcutKeys())
    Editor.Shortcuts.append(QString::fromLatin1(k.defaultText));
}

void TAppSettings::read(const IniFile &ini) {
  const auto str = [&ini](const QString &section, const char *key, const QString &def) {
    return ini.readString(section, QLatin1String(key), def);
  };
  const auto integer = [&ini](const QString &section, const char *key, int def) {
    return ini.readInteger(section, QLatin1String(key), def);
  };
  // A missing key reads as "No", so these keys are off unless the file gives some other text.
  const auto onUnlessNo = [&](const QString &section, const char *key) {
    return OnUnlessNo(str(section, key, QStringLiteral("No")));
  };
  // The fallback text is chosen per key; DisplayStatusBar passes "Yes", so a missing key leaves
  // the status bar on.
  const auto onlyIfYes = [&](const QString &section, const char *key, const char *def) {
    return OnlyIfYes(str(section, key, QLatin1String(def)));
  };
  // The fallbacks for most keys come from this copy's initialisers and constructor, so those
  // defaults are defined in one place.
  const TAppSettings d; // the defaults

  TeX.TeXBinPath = str(kTeX, "TeXBinPath", d.TeX.TeXBinPath);
  TeX.InputPath = str(kTeX, "InputPath", d.TeX.InputPath);
  TeX.DVIDriver = str(kTeX, "DVIDriver", d.TeX.DVIDriver);
  TeX.Compiler = str(kTeX, "Compiler", d.TeX.Compiler);
  TeX.Language = str(kTeX, "Language", d.TeX.Language);
  // Derived from the Language text: true when it contains 日本語, as the default Language does.
  JapaneseTeX = TeX.Language.contains(QStringLiteral("日本語"));
  TeX.SourceSpecial = onUnlessNo(kTeX, "SourceSpecial");
  TeX.AutoDeleteAux = onUnlessNo(kTeX, "AutoDeleteAux");
  TeX.DisplayCompiling = onUnlessNo(kTeX, "DisplayCompiling");
  TeX.SyncTeX = onUnlessNo(kTeX, "SyncTeX");
  TeX.SyncTeXOption = integer(kTeX, "SyncTeXOption", d.TeX.SyncTeXOption);

  PS.GhostView = str(kPS, "GhostView", d.PS.GhostView);
  PDF.PDFReader = str(kPDF, "PDFReader", d.PDF.PDFReader);
  PDF.TimeWait = integer(kPDF, "TimeWait", d.PDF.TimeWait);

  Window.Left = integer(kWindow, "Left", d.Window.Left);
  Window.Top = integer(kWindow, "Top", d.Window.Top);
  Window.Width = integer(kWindow, "Width", d.Window.Width);
  Window.Height = integer(kWindow, "Height", d.Window.Height);

  auto &e = Editor;
  const auto &de = d.Editor;
  e.CaretStyle = integer(kEditor, "CaretStyle", de.CaretStyle);
  e.BackColor = integer(kEditor, "BackColor", de.BackColor);
  e.FontColor = integer(kEditor, "FontColor", de.FontColor);
  e.FontName = str(kEditor, "FontName", de.FontName);
  // normalStyle maps a word StrtoStyles does not know to "Regular".
  e.FontStyle = normalStyle(str(kEditor, "FontStyle", de.FontStyle));
  e.FontCharset = integer(kEditor, "FontCharset", de.FontCharset);
  e.FontSize = integer(kEditor, "FontSize", de.FontSize);
  e.LineNumber = onlyIfYes(kEditor, "LineNumber", "No");
  e.SelectForColor = integer(kEditor, "SelectForColor", de.SelectForColor);
  e.SelectBackColor = integer(kEditor, "SelectBackColor", de.SelectBackColor);
  e.CommentColor = integer(kEditor, "CommentColor", de.CommentColor);
  e.CommentStyle = normalStyle(str(kEditor, "CommentStyle", de.CommentStyle));
  e.TeXCommand1Color = integer(kEditor, "TeXCommand1Color", de.TeXCommand1Color);
  e.TeXCommand1Style = normalStyle(str(kEditor, "TeXCommand1Style", de.TeXCommand1Style));
  e.MathModeColor = integer(kEditor, "MathModeColor", de.MathModeColor);
  e.BraceColor = integer(kEditor, "BraceColor", de.BraceColor);
  e.BracketColor = integer(kEditor, "BracketColor", de.BracketColor);
  e.SpaceColor = integer(kEditor, "SpaceColor", de.SpaceColor);
  e.SpellChekUnderLineColor = integer(kEditor, "SpellChekUnderLineColor", de.SpellChekUnderLineColor);
  e.IMEAutoCtrl = onUnlessNo(kEditor, "IMEAutoCtrl");
  e.IMEName = str(kEditor, "IMEName", de.IMEName);
  e.CompletionProposal = onlyIfYes(kEditor, "CompletionProposal", "No");
  // Automatic input-method control needs "\" to open the list, whatever the key says.
  e.CompletionTrigger = e.IMEAutoCtrl || OnUnlessNo(str(kEditor, "CompletionTrigger", QStringLiteral("No")));
  e.ComletetionInterval = integer(kEditor, "ComletetionInterval", de.ComletetionInterval);
  e.DisplayStatusBar = onlyIfYes(kEditor, "DisplayStatusBar", "Yes");
  e.Hilight = onlyIfYes(kEditor, "Hilight", "No");
  e.SpecialCharacters = onlyIfYes(kEditor, "SpecialCharacters", "No");
  e.WordWrap = onUnlessNo(kEditor, "WordWrap");
  // The fallback depends on the WordWrap value just read: 80 when wrapping is on, otherwise 0.
  // WordWrap must therefore be read before this line.
  e.WrapByte = integer(kEditor, "WrapByte", e.WordWrap ? 80 : 0);
  e.TimeOut = integer(kEditor, "TimeOut", de.TimeOut);
  e.LineMargin = integer(kEditor, "LineMargin", de.LineMargin);
  e.TabSpaceCount = integer(kEditor, "TabSpaceCount", de.TabSpaceCount);
  e.UndoMax = integer(kEditor, "UndoMax", de.UndoMax);
  // The constructor already appended one default per key, so appending without clearing would
  // double the list.
  e.Shortcuts.clear();
  for (const ShortcutKey &k : ShortcutKeys())
    e.Shortcuts.append(str(kEditor, k.key, QString::fromLatin1(k.defaultText)));

  // Depends on TeXBinPath, so it runs only after the TeX section has been read.
  AsymptoteExe = FindAsymptote(TeX.TeXBinPath);
}

// Touches only the Window and Editor sections; the TeX and PDF keys belong to writeTeXAndPDF.
void TAppSettings::writeWindowAndEditor(IniFile &ini) const {
  const auto put = [&ini](const QString &section, const char *key, const QString &value) {
    ini.writeString(section, QLatin1String(key), value);
  };
  const auto putInt = [&ini](const QString &section, const char *key, int value) {
    ini.writeInteger(section, QLatin1String(key), value);
  };
  putInt(kWindow, "Left", Window.Left);
  putInt(kWindow, "Top", Window.Top);
  putInt(kWindow, "Width", Window.Width);
  putInt(kWindow, "Height", Window.Height);

  const auto &e = Editor;
  // Any value other than 1 is stored as 0, so the file holds only 0 or 1 for the caret shape.
  putInt(kEditor, "CaretStyle", e.CaretStyle == 1 ? 1 : 0);
  putInt(kEditor, "BackColor", e.BackColor);
  putInt(kEditor, "FontColor", e.FontColor);
  putInt(kEditor, "FontCharset", e.FontCharset);
  put(kEditor, "FontName", e.FontName);
  putInt(kEditor, "FontSize", e.FontSize);
  put(kEditor, "FontStyle", normalStyle(e.FontStyle));
  putInt(kEditor, "SelectForColor", e.SelectForColor);
  putInt(kEditor, "SelectBackColor", e.SelectBackColor);
  putInt(kEditor, "CommentColor", e.CommentColor);
  put(kEditor, "CommentStyle", normalStyle(e.CommentStyle));
  putInt(kEditor, "TeXCommand1Color", e.TeXCommand1Color);
  put(kEditor, "TeXCommand1Style", normalStyle(e.TeXCommand1Style));
  putInt(kEditor, "MathModeColor", e.MathModeColor);
  putInt(kEditor, "BraceColor", e.BraceColor);
  putInt(kEditor, "BracketColor", e.BracketColor);
  putInt(kEditor, "SpaceColor", e.SpaceColor);
  putInt(kEditor, "SpellChekUnderLineColor", e.SpellChekUnderLineColor);
  const QList<ShortcutKey> &keys = ShortcutKeys();
  // When Shortcuts is shorter than the key table, the missing keys fall back to their default
  // text. Each text is rewritten in the settings-file form before it is written.
  for (qsizetype i = 0; i < keys.size(); ++i)
    put(kEditor, keys[i].key,
        SettingsShortcutText(i < e.Shortcuts.size() ? e.Shortcuts[i] : QString::fromLatin1(keys[i].defaultText)));
  put(kEditor, "SpecialCharacters", YesNo(e.SpecialCharacters));
  put(kEditor, "WordWrap", YesNo(e.WordWrap));
  putInt(kEditor, "WrapByte", e.WrapByte);
  putInt(kEditor, "TimeOut", e.TimeOut);
  put(kEditor, "LineNumber", YesNo(e.LineNumber));
  putInt(kEditor, "LineMargin", e.LineMargin);
  putInt(kEditor, "TabSpaceCount", e.TabSpaceCount);
  putInt(kEditor, "UndoMax", e.UndoMax);
  put(kEditor, "DisplayStatusBar", YesNo(e.DisplayStatusBar));
  put(kEditor, "Hilight", YesNo(e.Hilight));
  put(kEditor, "IMEAutoCtrl", YesNo(e.IMEAutoCtrl));
  // IMEName is written only while automatic control is on; otherwise this write leaves that key as
  // the file has it.
  if (e.IMEAutoCtrl)
    put(kEditor, "IMEName", e.IMEName);
  put(kEditor, "CompletionProposal", YesNo(e.CompletionProposal));
  put(kEditor, "CompletionTrigger", YesNo(e.CompletionTrigger));
  putInt(kEditor, "ComletetionInterval", e.ComletetionInterval);
}

// Writes the TeX and PDF sections; the two integers go straight through IniFile::writeInteger.
void TAppSettings::writeTeXAndPDF(IniFile &ini) const {
  const auto put = [&ini](const QString &section, const char *key, const QString &value) {
    ini.writeString(section, QLatin1String(key), value);
  };
  put(kTeX, "TeXBinPath", TeX.TeXBinPath);
  put(kTeX, "InputPath", TeX.InputPath);
  put(kTeX, "DVIDriver", TeX.DVIDriver);
  put(kTeX, "Compiler", TeX.Compiler);
  put(kTeX, "Language", TeX.Language);
  put(kTeX, "SourceSpecial", YesNo(TeX.SourceSpecial));
  put(kTeX, "AutoDeleteAux", YesNo(TeX.AutoDeleteAux));
  put(kTeX, "DisplayCompiling", YesNo(TeX.DisplayCompiling));
  put(kTeX, "SyncTeX", YesNo(TeX.SyncTeX));
  ini.writeInteger(kTeX, QStringLiteral("SyncTeXOption"), TeX.SyncTeXOption);
  put(kPDF, "PDFReader", PDF.PDFReader);
  ini.writeInteger(kPDF, QStringLiteral("TimeWait"), PDF.TimeWait);
}

// SettingsFile is set before anything can fail, so later saves target `path` even when this load
// reports an error. Conversion runs before IniFile::load, so the parser reads the rewritten UTF-8
// bytes.
bool TAppSettings::load(const QString &path, QString *error) {
  SettingsFile = path;
  IniFile ini;
  // A file that cannot be converted is still read: its ASCII keys are better than defaults.
  const bool converted = ConvertLegacySettingsFile(path, error);
  const bool loaded = ini.load(path, error);
  read(ini);
  // Every step runs whatever the earlier ones returned; the result is false when either conversion
  // or loading failed.
  return converted && loaded;
}

// Each save goes through IniFile::update on SettingsFile with one write method. The two saves
// touch different sections, so they can run in either order.
bool TAppSettings::saveWindowAndEditor(QString *error) const {
  return IniFile::update(SettingsFile, [this](IniFile &ini) { writeWindowAndEditor(ini); }, error);
}

bool TAppSettings::saveTeXAndPDF(QString *error) const {
  return IniFile::update(SettingsFile, [this](IniFile &ini) { writeTeXAndPDF(ini); }, error);
}
