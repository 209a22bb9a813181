#pragma once
// What the text-structure commands that ask questions insert, as functions of the answers.
// Their items stand in TextMenuItems() without text; these tables give each item's own data,
// told apart by the item's tag.

#include <QString>

// A heading: the command written before the title, and the word the question names it by.
struct HeadingKind {
  const char *name;      // object name of the menu item
  int tag;
  const char *command;   // "\section" …
  const char *word;      // "節" …
};
const HeadingKind *HeadingKindOf(int tag);   // nullptr for a tag outside the table
int HeadingKindCount();
const HeadingKind &HeadingKindAt(int index);
QString HeadingPrompt(const HeadingKind &kind);
// Nothing (an empty text) for an empty title, which inserts nothing.
QString HeadingText(const HeadingKind &kind, const QString &title);

// A list environment with a chosen number of items.
struct ListKind {
  const char *name;
  int tag;
  const char *title;         // the question's title
  const char *environment;
  const char *itemText;      // one item row, without its line break
};
const ListKind *ListKindOf(int tag);
int ListKindCount();
const ListKind &ListKindAt(int index);
// `count` items (none for zero or less) between the environment's rows.
QString ListText(const ListKind &kind, int count);
// The caret goes to this column of the first item row, or of the closing row without items.
constexpr int ListCaretColumn = 8;

// The picture environment for the typed size (either may be empty: the author fills it in).
QString PictureEnvironmentText(const QString &width, const QString &height);

// The slide and frame environments, whose caret goes inside the last braces of the first row.
QString SlideEnvironmentText();
QString FrameEnvironmentText();

// A forced line break, plain or with the typed extra space; the spaced one is empty (nothing
// to insert) unless the answer is a whole number of at least zero, and keeps the answer as typed.
QString LineBreakText();
QString SpacedLineBreakText(const QString &answer);
