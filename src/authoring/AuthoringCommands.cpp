/*
 * Gathers the insertion menus' commands into one list. Items with a fixed text become commands
 * that insert that text, and the question-asking families are appended after them.
 */
#include "authoring/AuthoringCommands.h"

#include "authoring/Authoring.h"
#include "authoring/InsertionItem.h"

CommandList FixedInsertionCommands(Authoring &authoring, const QList<InsertionItem> &items) {
  CommandList commands;
  for (const InsertionItem &item : items) {
    // Submenu rows and items lacking a text or a name make no command here.
    if (!item.text || !item.row.name || (item.row.flags & mfSubmenu))
      continue;
    const QString text = QString::fromUtf8(item.text);
    const int rows = item.caretRows, columns = item.caretColumns;
    // The text and caret offsets are copied into the lambda, so it does not depend on the table;
    // only authoring is held by reference and must outlive the commands.
    commands.push_back({item.row.name, [&authoring, text, rows, columns] { authoring.insert(text, rows, columns); }});
  }
  return commands;
}

CommandList AuthoringCommands(Authoring &authoring) {
  CommandList all;
  for (const QList<InsertionItem> *items : {&TextMenuItems(), &MathMenuItems(), &GreekMenuItems()})
    for (Command &c : FixedInsertionCommands(authoring, *items))
      all.push_back(std::move(c));
  for (CommandList family : {MathCommands(authoring), TextStructureCommands(authoring), LabelCommands(authoring),
                             DocumentClassCommands(authoring), EquationCommands(authoring), DrawingCommands(authoring),
                             AsymptoteCommands(authoring)})
    for (Command &c : family)
      all.push_back(std::move(c));
  return all;
}
