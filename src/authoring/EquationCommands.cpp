#include "authoring/AuthoringCommands.h"

#include "authoring/Authoring.h"
#include "authoring/EquationText.h"
#include "authoring/InputDialogLayout.h"
#include "authoring/TabularText.h"
#include "editor/TextEditor.h"
#include "platform/InputMethod.h"

namespace {

// Counts beyond this are refused like any answer that is not a count: nobody wants a
// display of a million rows, and building one would hang the editor.
constexpr int kMaxCount = 10000;

const QString kRowsPrompt = QStringLiteral("何行にわたる数式ですか？");

// An answer to a count question: empty on Cancel.
QString AskCount(Authoring &authoring, const QString &title, const QString &prompt) {
  QString answer;
  authoring.ask(title, prompt, answer);
  return answer;
}

bool ToCount(const QString &answer, int min, int max, int *count) {
  int value = 0;
  if (!ParseWholeNumber(answer, &value) || value < min || value > max)
    return false;
  *count = value;
  return true;
}

bool AskRows(Authoring &authoring, const QString &title, int *rows) {
  return ToCount(AskCount(authoring, title, kRowsPrompt), 1, kMaxCount, rows);
}

bool AskNumbered(Authoring &authoring) { return authoring.askYesNo(QStringLiteral("番号を付けますか？")); }

// The whole text in one step, so one undo takes it away, then the caret to its place.
void InsertPlaced(Authoring &authoring, const PlacedText &placed) {
  TextEditor &editor = authoring.editor();
  if (editor.isViewOnly() || editor.isReadOnly())
    return;
  editor.replaceSelection(placed.text);
  const int rowsBelowStart = int(placed.text.count(u'\n'));
  editor.setCaret(editor.caretLine() - rowsBelowStart + placed.caretRow, placed.caretColumn);
}

// The questions are answered with the input method closed (formulas and counts are typed in
// ASCII); it is opened again afterwards, so the author's text goes on as before.
class Questions {
public:
  explicit Questions(Authoring &authoring) : m_pause(authoring.inputMethod(), authoring.inputMethodControl()) {}

private:
  InputMethodPause m_pause;
};

void InsertEquation(Authoring &authoring) { InsertPlaced(authoring, EquationText()); }

void InsertAlign(Authoring &authoring) {
  Questions questions(authoring);
  int rows = 0;
  if (!AskRows(authoring, QStringLiteral("複数行の数式"), &rows))
    return;
  const bool leftAligned = authoring.askYesNo(QStringLiteral("1行目を左寄せしますか？"));
  const bool numbered = AskNumbered(authoring);
  InsertPlaced(authoring, AlignText(rows, leftAligned, numbered));
}

void InsertAlignat(Authoring &authoring) {
  Questions questions(authoring);
  const QString title = QStringLiteral("複数行の数式");
  const QString rowsAnswer = AskCount(authoring, title, kRowsPrompt);
  const QString formulasAnswer = AskCount(authoring, title, QStringLiteral("1行中の数式の個数？"));
  int rows = 0, formulas = 0;
  if (!ToCount(rowsAnswer, 1, kMaxCount, &rows) || !ToCount(formulasAnswer, 1, kMaxCount, &formulas))
    return;
  InsertPlaced(authoring, AlignatText(rows, formulas, AskNumbered(authoring)));
}

void InsertSplit(Authoring &authoring) {
  Questions questions(authoring);
  int rows = 0;
  if (AskRows(authoring, QStringLiteral("複数行の数式全体の中央に番号をふる"), &rows))
    InsertPlaced(authoring, SplitText(rows));
}

void InsertGather(Authoring &authoring) {
  Questions questions(authoring);
  int rows = 0;
  if (AskRows(authoring, QStringLiteral("複数行の数式を並べる"), &rows))
    InsertPlaced(authoring, GatherText(rows, AskNumbered(authoring)));
}

void InsertAlignIntertext(Authoring &authoring) {
  Questions questions(authoring);
  const QString rowsAnswer = AskCount(authoring, QStringLiteral("複数行の数式の途中に文章を入れる"), kRowsPrompt);
  const QString afterAnswer =
      AskCount(authoring, QStringLiteral("文章を入れる位置"), QStringLiteral("何行目の後文章を割り込ませますか？"));
  int rows = 0, after = 0;
  // The text goes between two formula rows: after row 1 at the earliest, before the last.
  if (!ToCount(rowsAnswer, 1, kMaxCount, &rows) || !ToCount(afterAnswer, 1, rows - 1, &after))
    return;
  InsertPlaced(authoring, AlignIntertextText(rows, after, AskNumbered(authoring)));
}

void InsertMultline(Authoring &authoring) {
  Questions questions(authoring);
  int rows = 0;
  if (AskRows(authoring, QStringLiteral("複数行にわたる1つの数式"), &rows))
    InsertPlaced(authoring, MultlineText(rows, AskNumbered(authoring)));
}

void InsertTabular(Authoring &authoring) {
  Questions questions(authoring);
  const QString rowsAnswer = AskCount(authoring, QStringLiteral("表組"), QStringLiteral("行の数はいくつですか？"));
  const QString columnsAnswer = AskCount(authoring, QStringLiteral("表組み"), QStringLiteral("列の数はいくつですか？"));
  int rows = 0, columns = 0;
  // A table without columns has no preamble LaTeX can use ("Missing # inserted"); one
  // without rows is only its rules.
  if (ToCount(rowsAnswer, 0, kMaxCount, &rows) && ToCount(columnsAnswer, 1, kMaxCount, &columns))
    InsertPlaced(authoring, TabularText(rows, columns));
}

} // namespace

CommandList EquationCommands(Authoring &authoring) {
  Authoring *a = &authoring;
  return {
      {"EquationMenu", [a] { InsertEquation(*a); }},
      {"align1", [a] { InsertAlign(*a); }},
      {"alignat1", [a] { InsertAlignat(*a); }},
      {"s1", [a] { InsertSplit(*a); }},
      {"gather1", [a] { InsertGather(*a); }},
      {"alignintertext1", [a] { InsertAlignIntertext(*a); }},
      {"multiline1", [a] { InsertMultline(*a); }},
      {"MakeTableMenu", [a] { InsertTabular(*a); }},
  };
}
