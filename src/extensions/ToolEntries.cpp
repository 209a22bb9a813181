/*
 * Reads and writes the 40 keys of the "ToolMenu" section, and turns one entry together with the
 * current document into a ToolRun. ParseToolValue and ToolValue map one key's value to an entry
 * and back, and share ReadMenuCaption with the user menu. ReadTools and WriteTools loop over the
 * keys ToolMenu0 to ToolMenu39 and keep `stored` in step with `defined`. BuildToolRun first splits
 * the parameter template and only then fills in each word, so a filled-in name is never split
 * again.
 */
#include "extensions/ToolEntries.h"

#include "config/IniFile.h"
#include "extensions/UserMenuEntries.h"
#include "typeset/CompileCommand.h"

#include <QFileInfo>

namespace {
const QString kLogDisplay = QStringLiteral("LogDisplay");

// Only '/' counts as a separator. "/home/u/doc.tex" gives "doc.tex", while a path with no slash
// comes back whole.
QString FileName(const QString &path) {
  const qsizetype slash = path.lastIndexOf(u'/');
  return slash < 0 ? path : path.mid(slash + 1);
}
} // namespace

QString ToolSection() { return QStringLiteral("ToolMenu"); }

// For example, `"Viewer",xdvi,%n.dvi,LogDisplay` gives caption Viewer, program xdvi, parameters
// %n.dvi and showOutput true.
ToolEntry ParseToolValue(const QString &value) {
  ToolEntry entry;
  if (value.isEmpty())
    return entry;
  entry.defined = true;
  QString rest = value;
  entry.caption = ReadMenuCaption(rest);
  const qsizetype programEnd = rest.indexOf(u',');
  entry.program = programEnd < 0 ? rest : rest.left(programEnd);
  // When no comma follows the program, the whole remainder is the program; parameters stay empty
  // and showOutput stays false.
  if (programEnd < 0)
    return entry;
  rest = rest.mid(programEnd + 1);
  const qsizetype parametersEnd = rest.indexOf(u',');
  if (parametersEnd < 0) {
    entry.parameters = rest;
    return entry;
  }
  entry.parameters = rest.left(parametersEnd);
  // The rest must equal "LogDisplay" exactly. For example, `-a,-b,LogDisplay` reads back as
  // parameters "-a" with showOutput false, because the rest is "-b,LogDisplay".
  entry.showOutput = rest.mid(parametersEnd + 1) == kLogDisplay;
  return entry;
}

QString ToolValue(const ToolEntry &entry) {
  // The caption is always quoted, so ReadMenuCaption takes its quoted branch on reading.
  QString value = QStringLiteral("\"%1\",%2,%3").arg(entry.caption, entry.program, entry.parameters);
  if (entry.showOutput)
    value += QLatin1Char(',') + kLogDisplay;
  return value;
}

ToolTable ReadTools(const IniFile &ini) {
  const QString section = ToolSection();
  ToolTable table;
  for (int i = 0; i < kToolCount; ++i) {
    table[i] = ParseToolValue(ini.readString(section, section + QString::number(i)));
    // `stored` starts equal to `defined`, so WriteTools later deletes the key of an entry the
    // dialog has undefined.
    table[i].stored = table[i].defined;
  }
  return table;
}

void WriteTools(IniFile &ini, ToolTable &table) {
  const QString section = ToolSection();
  for (int i = 0; i < kToolCount; ++i) {
    ToolEntry &entry = table[i];
    const QString key = section + QString::number(i);
    if (entry.defined)
      ini.writeString(section, key, ToolValue(entry));
    else if (entry.stored)
      ini.deleteKey(section, key);
    // This keeps a later WriteTools in the same session from deleting a key twice or leaving one
    // behind.
    entry.stored = entry.defined;
  }
}

QStringList SplitToolParameters(const QString &parameters) {
  QStringList words;
  QString word;
  bool inWord = false;   // a quoted empty word ("") counts as a word
  bool quoted = false;
  for (const QChar c : parameters) {
    // A quote toggles quoting, is dropped, and marks a word as started. So `""` yields one empty
    // word, and `a"b c"d` yields the single word `ab cd`.
    if (c == u'"') {
      quoted = !quoted;
      inWord = true;
    } else if (!quoted && (c == u' ' || c == u'\t')) {
      if (inWord)
        words << word;
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  // The last word has no blank after it. An unclosed quote runs to the end of the template.
  if (inWord)
    words << word;
  return words;
}

QString FillToolPlaceholders(const QString &word, const ToolDocument &document) {
  const QString &path = document.path;
  QString out;
  for (qsizetype i = 0; i < word.size(); ++i) {
    // A '%' at the end of the word has no letter after it and is copied as is.
    if (word.at(i) != u'%' || i + 1 >= word.size()) {
      out += word.at(i);
      continue;
    }
    switch (word.at(i + 1).unicode()) {
    case 'p':
      // Without a project, %p and %n give the same text, because both strip the same path.
      out += FileName(ReplaceExtension(document.projectPath.isEmpty() ? path : document.projectPath, QString()));
      break;
    case 'f':
      out += path;
      break;
    case 'b':
      out += FileName(path);
      break;
    case 'n':
      out += FileName(ReplaceExtension(path, QString()));
      break;
    case 'x':
      out += ReplaceExtension(path, QString());
      break;
    // Only the '%' is copied here. `continue` skips the ++i below, so the next character is
    // examined again: "%%f" becomes "%" followed by the full path.
    default:
      out += word.at(i);
      continue;
    }
    ++i;
  }
  return out;
}

ToolRun BuildToolRun(const ToolEntry &entry, const ToolDocument &document) {
  ToolRun run;
  run.program = entry.program.trimmed();
  // A path written as a Windows user would, in quotes because of its blanks.
  if (run.program.size() >= 2 && run.program.startsWith(u'"') && run.program.endsWith(u'"'))
    run.program = run.program.mid(1, run.program.size() - 2);
  // Each word becomes exactly one argument, even when a filled-in path contains blanks.
  for (const QString &word : SplitToolParameters(entry.parameters))
    run.arguments << FillToolPlaceholders(word, document);
  if (document.exists)
    run.workingFolder = QFileInfo(document.path).absolutePath();
  run.captureOutput = entry.showOutput;
  return run;
}
