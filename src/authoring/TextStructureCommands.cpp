// The text-structure items that ask before they insert, or place the caret by the text they
// inserted.  The items with a fixed text and a fixed caret move are served from the table.

#include "authoring/AuthoringCommands.h"

#include "authoring/Authoring.h"
#include "authoring/TextStructureTexts.h"
#include "editor/TextEditor.h"
#include "platform/InputMethod.h"

#include <algorithm>
#include <limits>

namespace {

bool CanInsert(TextEditor &editor) { return !editor.isViewOnly() && !editor.isReadOnly(); }

void InsertHeading(Authoring &authoring, int tag) {
  const HeadingKind *kind = HeadingKindOf(tag);
  if (!kind)
    return;
  InputMethodPause pause(authoring.inputMethod(), authoring.inputMethodControl());
  QString title;
  authoring.ask(QStringLiteral("章. 節. 小節等の見出し"), HeadingPrompt(*kind), title);
  const QString text = HeadingText(*kind, title);
  TextEditor &editor = authoring.editor();
  if (text.isEmpty() || !CanInsert(editor))
    return;
  authoring.insert(text);
  // The heading has no line break, so the caret stands on its line: the line the outline
  // must jump to, even when a selection ran from there downwards.
  authoring.noteHeading(QString::fromUtf8(kind->command), title, editor.caretLine());
}

void InsertList(Authoring &authoring, int tag) {
  const ListKind *kind = ListKindOf(tag);
  if (!kind)
    return;
  InputMethodPause pause(authoring.inputMethod(), authoring.inputMethodControl());
  int count = 0;
  // Zero or fewer items is a valid answer (the bare environment); an absurd count is not.
  if (!authoring.askNumber(QString::fromUtf8(kind->title), QStringLiteral("項目数はいくつですか？"), &count,
                           std::numeric_limits<int>::min(), 10000))
    return;
  const int items = std::max(count, 0);
  // From column 1 of the row behind the text to the first item row (or the closing row).
  authoring.insert(ListText(*kind, items), -items - 1, ListCaretColumn - 1);
}

void InsertPicture(Authoring &authoring) {
  InputMethodPause pause(authoring.inputMethod(), authoring.inputMethodControl());
  QString width, height;
  authoring.ask(QStringLiteral("図の幅"), QStringLiteral("横の長さはいくつですか？"), width);
  authoring.ask(QStringLiteral("図の高さ"), QStringLiteral("縦の長さはいくつですか？"), height);
  authoring.insert(PictureEnvironmentText(width, height), -2, 0);
}

// The caret goes before the closing brace that ends the first inserted row, wherever in its
// row the text began.
void InsertTitledEnvironment(Authoring &authoring, const QString &text) {
  TextEditor &editor = authoring.editor();
  if (!CanInsert(editor))
    return;
  authoring.insert(text);
  const int line = editor.caretLine() - 3;
  editor.setCaret(line, int(editor.lineText(line).size()));
}

void InsertLineBreak(Authoring &authoring) {
  if (!authoring.askYesNo(QStringLiteral("行間を指定しますか？"))) {
    authoring.insert(LineBreakText());
    return;
  }
  InputMethodPause pause(authoring.inputMethod(), authoring.inputMethodControl());
  QString answer;
  authoring.ask(QStringLiteral("行間の指定"), QStringLiteral("行間のポイント数はいくつですか"), answer);
  const QString text = SpacedLineBreakText(answer);
  if (!text.isEmpty())
    authoring.insert(text);
}

} // namespace

CommandList TextStructureCommands(Authoring &authoring) {
  return {
      {"TeXHeadMenu", nullptr, [&authoring](int tag) { InsertHeading(authoring, tag); }},
      {"ItemizeMenu", nullptr, [&authoring](int tag) { InsertList(authoring, tag); }},
      {"PictureMenu", [&authoring] { InsertPicture(authoring); }},
      {"SlideMenu", [&authoring] { InsertTitledEnvironment(authoring, SlideEnvironmentText()); }},
      {"FrameMenu", [&authoring] { InsertTitledEnvironment(authoring, FrameEnvironmentText()); }},
      {"Break", [&authoring] { InsertLineBreak(authoring); }},
  };
}
