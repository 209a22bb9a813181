#pragma once
// The drawing commands of the picture and TikZ submenus as data: each item's questions, in
// the order they are asked, and the one-row command it builds from the answers.  Answers are
// copied into the command as typed; only the few questions that choose a form interpret them.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

enum class DrawingAsk {
  Text,          // the answer; Cancel keeps the initial answer
  StartAngle,    // as Text, and it must be a whole number: the next question counts from it
  EndAngle,      // as Text, offered as the start angle plus 30
  Width,         // confirmed (even when empty): the form with a line width; Cancel: the plain form
  Fill,          // exactly "1" fills the shape; anything else, Cancel included, outlines it
  NodePosition,  // where a node's text goes: a, b, l, r, la, ra, lb, rb (Cancel keeps "r")
  ArrowTip,      // 1 a LaTeX tip, 2 a stealth tip, any other number or Cancel the TikZ tip
};

struct DrawingQuestion {
  DrawingAsk ask;
  const char *title;
  const char *prompt;
  const char *initial = "";
};

// The answers as the builders see them: one value per question, in order.  A Width question's
// value is the width typed, a Fill question's "1" or "0", a NodePosition question's node text
// (see DrawingNodeText) and an ArrowTip question's tip.
struct DrawingAnswers {
  QStringList values;
  bool withWidth = false;   // the width question was confirmed
};

struct DrawingItem {
  const char *name;                               // the menu item's object name
  QList<DrawingQuestion> questions;
  QString (*text)(const DrawingAnswers &answers);
  int caretColumns = 0;                           // the caret move after the insertion (left is negative)
};

// Every item of both submenus, picture items first.
const QList<DrawingItem> &DrawingItems();
const DrawingItem *FindDrawingItem(const QString &name);

// The node text for an answer to the node-position question: "node[above left] {};" …, or
// " {};" alone for an answer it does not know.
QString DrawingNodeText(const QString &answer);

// The one-line question as the items ask it: true when confirmed, with the edited answer in
// `answer`; on Cancel false, `answer` unchanged.
using DrawingAsker = std::function<bool(const QString &title, const QString &prompt, QString &answer)>;

struct DrawingResult {
  bool ok = false;
  QString text;    // the command to insert, when ok
  QString error;   // why nothing is inserted, when not ok
};

// Asks the item's questions one by one and builds its command.
DrawingResult AnswerDrawing(const DrawingItem &item, const DrawingAsker &ask);
