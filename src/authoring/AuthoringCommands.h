#pragma once
// The commands of the insertion menus, family by family.  Items with a fixed text are served
// from their table; the families add the items that ask questions.

#include "workbench/Command.h"

#include <QList>

class Authoring;
struct InsertionItem;

// Every command of the テキスト, 数式, ギリシャ and Asy menus.
CommandList AuthoringCommands(Authoring &authoring);

// One command per item of `items` that has a fixed text.
CommandList FixedInsertionCommands(Authoring &authoring, const QList<InsertionItem> &items);

// The families (each in its own file).
CommandList MathCommands(Authoring &authoring);            // matrices, cases, roots, dots…
CommandList TextStructureCommands(Authoring &authoring);   // headings, lists, environments…
CommandList LabelCommands(Authoring &authoring);           // labels, references, citations, index
CommandList DocumentClassCommands(Authoring &authoring);   // the class wizard
CommandList EquationCommands(Authoring &authoring);        // equation arrays, the tabular maker
CommandList DrawingCommands(Authoring &authoring);         // picture and TikZ drawing commands
CommandList AsymptoteCommands(Authoring &authoring);       // the Asy menu's snippets
