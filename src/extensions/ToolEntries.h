#pragma once
// External tools as they are kept in the settings file, and the one rule that turns an entry
// and the document into a program run.  The parameter template is split into words before
// the document's names are put in, and the words become the program's arguments as they are:
// no shell ever reads them, so a file name with blanks, quotes, "$" or ";" is one argument
// and nothing else.

#include <QString>
#include <QStringList>
#include <array>

class IniFile;

constexpr int kToolCount = 40;

struct ToolEntry {
  bool defined = false;
  // The settings file has a key for this entry: see UserMenuEntry::stored.
  bool stored = false;
  QString caption;
  QString program;     // a path, or a name looked up in PATH
  QString parameters;  // the template, with %p %f %b %n %x
  bool showOutput = false;  // run captured, its output in the log pane; else detached
};

using ToolTable = std::array<ToolEntry, kToolCount>;

// "ToolMenu": the section and the keys' prefix.
QString ToolSection();

// "caption",program,parameters[,LogDisplay]; nothing is escaped, so a comma in the
// parameters cuts them when they are read back.
ToolEntry ParseToolValue(const QString &value);
QString ToolValue(const ToolEntry &entry);

ToolTable ReadTools(const IniFile &ini);
// As WriteUserMenus: defined entries written, keys of deleted stored entries removed.
void WriteTools(IniFile &ini, ToolTable &table);

// What the placeholders name.
struct ToolDocument {
  QString path;         // the document's full path (the untitled name when it has none)
  QString projectPath;  // the project file's full path; empty without a project
  bool exists = false;  // the file `path` is there on disk
};

// The template's words: blanks and tabs separate them, double quotes keep blanks inside a
// word and are dropped.  Nothing else is special (backslashes, "$", ";" are plain text).
QStringList SplitToolParameters(const QString &parameters);

// Puts the document's names into one word, left to right in one pass, so a name that itself
// contains "%f" is not filled again:
//   %p  the project's name without folder and extension (the document's without a project)
//   %f  the document's full path        %b  its file name
//   %n  its file name without extension %x  its full path without extension
// A percent sign before any other character stays as it is.
QString FillToolPlaceholders(const QString &word, const ToolDocument &document);

struct ToolRun {
  QString program;
  QStringList arguments;
  QString workingFolder;  // the document's folder when the document exists; else empty
  bool captureOutput = false;
};

ToolRun BuildToolRun(const ToolEntry &entry, const ToolDocument &document);
