// The items of the 数式 menu that do more than insert a fixed text: the dots, which switch the
// input method off for the mathematics typed next, and the items that ask for sizes.

#include "authoring/Authoring.h"
#include "authoring/AuthoringCommands.h"
#include "authoring/InsertionItem.h"
#include "authoring/MathText.h"
#include "editor/TextEditor.h"
#include "platform/InputMethod.h"

namespace {

bool CanInsertInto(const TextEditor &editor) { return !editor.isViewOnly() && !editor.isReadOnly(); }

// A dot is followed by more mathematics, typed without the input method: it is switched off
// (when the automatic control is on) and left off.
void InsertDot(Authoring &authoring, const QString &text) {
  TextEditor &editor = authoring.editor();
  if (!CanInsertInto(editor))
    return;
  if (authoring.inputMethodControl() && authoring.inputMethod().isOpen())
    authoring.inputMethod().setOpen(false);
  authoring.insertInto(editor, text);
}

void FillWithDots(Authoring &authoring) {
  TextEditor &editor = authoring.editor();
  if (!CanInsertInto(editor))
    return;
  InputMethodPause pause(authoring.inputMethod(), authoring.inputMethodControl());
  QString answer;
  authoring.ask(QStringLiteral("点で埋める列数"), QStringLiteral("何個の列を埋めますか？"), answer);
  const QString text = DotsFillText(answer);
  if (!text.isEmpty())
    authoring.insertInto(editor, text);
}

void InsertMatrix(Authoring &authoring) {
  TextEditor &editor = authoring.editor();
  if (!CanInsertInto(editor))
    return;
  InputMethodPause pause(authoring.inputMethod(), authoring.inputMethodControl());
  const QString title = QStringLiteral("行列");
  int rows = 0, columns = 0;
  if (!authoring.askNumber(title, QStringLiteral("行の数？"), &rows, 1, MaxMathCount) ||
      !authoring.askNumber(title, QStringLiteral("列の数？"), &columns, 1, MaxMathCount) ||
      !MatrixSizeAllowed(rows, columns))
    return;
  // Cancel keeps the offered "(": the matrix is still inserted, with parentheses.
  QString type = QStringLiteral("(");
  authoring.ask(title, QStringLiteral("行列のタイプ ( [ { |"), type);
  const std::optional<MatrixDelimiters> delimiters = MatrixDelimitersFor(type);
  if (!delimiters)
    return;
  authoring.insertInto(editor, MatrixText(rows, columns, *delimiters));
  editor.setCaret(editor.caretLine() - rows - 2, 1);
}

void InsertCases(Authoring &authoring) {
  TextEditor &editor = authoring.editor();
  if (!CanInsertInto(editor))
    return;
  InputMethodPause pause(authoring.inputMethod(), authoring.inputMethodControl());
  int cases = 0;
  if (!authoring.askNumber(QStringLiteral("場合分け"), QStringLiteral("いくつの場合がありますか？"), &cases, 1,
                           MaxMathCount))
    return;
  authoring.insertInto(editor, CasesText(cases));
  editor.setCaret(editor.caretLine() - cases - 2, 1);
}

void InsertNthRoot(Authoring &authoring) {
  TextEditor &editor = authoring.editor();
  if (!CanInsertInto(editor))
    return;
  InputMethodPause pause(authoring.inputMethod(), authoring.inputMethodControl());
  // Cancel leaves the index empty; the root is inserted all the same.
  QString index;
  authoring.ask(QStringLiteral("n乗根"), QStringLiteral("何乗根ですか？"), index);
  authoring.insertInto(editor, NthRootText(index), 0, -1);
}

} // namespace

CommandList MathCommands(Authoring &authoring) {
  CommandList commands;
  for (const InsertionItem &dot : MathDotItems())
    commands.push_back({dot.row.name, [&authoring, text = QString::fromUtf8(dot.text)] { InsertDot(authoring, text); }});
  commands.push_back({"DotsFillMenu", [&authoring] { FillWithDots(authoring); }});
  commands.push_back({"Matrix", [&authoring] { InsertMatrix(authoring); }});
  commands.push_back({"Case1", [&authoring] { InsertCases(authoring); }});
  commands.push_back({"nthroot1", [&authoring] { InsertNthRoot(authoring); }});
  return commands;
}
