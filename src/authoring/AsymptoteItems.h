#pragma once
// The Asymptote snippets of the Asy menu and its 3D submenu as data: each item's questions,
// in the order they are asked, and the code it builds from the answers.  Answers are copied
// into the code as typed; only the questions that choose a form interpret them.

#include "authoring/InsertionItem.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

enum class AsymptoteAsk {
  Text,        // the answer; Cancel keeps the initial answer
  Width,       // confirmed (even when empty): the form with a line width; Cancel: the plain form
  Option,      // confirmed (even when empty): the form with the answer; Cancel: the item's other form
  Arrow,       // a whole number choosing a plane arrow head; Cancel: the standard arrow
  Arrow3,      // the same for arrows in space
  Solid,       // a whole number choosing a predefined solid; Cancel: the sphere
  ExtrudeKind, // 1 a prism, any other number or Cancel a cone; its value is the path's closing piece
  LinePoints,  // how many points, then each point: their coordinates joined by " -- "
  CurvePoints, // the same joined by " .. "
  Closure,     // Yes/No/Cancel (No preselected): Yes closes the path of the points before it
};

struct AsymptoteQuestion {
  AsymptoteAsk ask;
  const char *title;
  const char *prompt; // a Closure's message; for points, what follows each point's number
  const char *initial = "";
  int echo = -1; // an earlier question whose answer stands for "%1" in the prompt
  // The wording once an ExtrudeKind question has chosen the prism (nullptr: the same).
  const char *prismTitle = nullptr;
  const char *prismPrompt = nullptr;
};

// The answers as the builders see them: one value per question, in order.
struct AsymptoteAnswers {
  QStringList values;
  bool withWidth = false;  // the width question was confirmed
  bool withOption = false; // the option question was confirmed
};

struct AsymptoteItem {
  const char *name; // the menu item's object name
  const char *caption;
  bool inSpace; // an item of the 3D submenu
  QList<AsymptoteQuestion> questions;
  QString (*text)(const AsymptoteAnswers &answers);
  const char *notice = nullptr; // shown once the code is in
  bool startsColumn = false;    // the menu starts a new group here
};

// Every item: the plane items, then the space items, each list in menu order, template first.
const QList<AsymptoteItem> &AsymptoteItems();
const AsymptoteItem *FindAsymptoteItem(const QString &name);

// The rows below the top-level entry Asy(&V): the plane items, then the 3D submenu.
const QList<InsertionItem> &AsymptoteMenuItems();

// Each point is a dialog of its own: a count above this is refused as invalid.
constexpr int kMostAsymptotePoints = 100;

// The one-line question: true when confirmed, with the edited answer in `answer`; on Cancel
// false, `answer` unchanged.
using AsymptoteAsker = std::function<bool(const QString &title, const QString &prompt, QString &answer)>;
// The closure question: true only for Yes.
using AsymptoteCloser = std::function<bool(const QString &caption, const QString &text)>;

struct AsymptoteResult {
  bool ok = false;
  QString text;   // the code to insert, when ok
  QString error;  // why nothing is inserted; empty when that needs no message (a bad point count)
  QString notice; // to show after the insertion
};

// Asks the item's questions one by one and builds its code.
AsymptoteResult AnswerAsymptote(const AsymptoteItem &item, const AsymptoteAsker &ask, const AsymptoteCloser &close);
