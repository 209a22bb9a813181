#include "authoring/AuthoringCommands.h"

#include "authoring/Authoring.h"
#include "authoring/DrawingItems.h"
#include "authoring/InsertionItem.h"
#include "platform/InputMethod.h"
#include "workbench/Prompts.h"
#include "workbench/Workbench.h"

#include <cstring>

namespace {

// An item the text menu's table already gives a fixed text is served from there; binding it
// here as well would insert its text twice.
bool HasFixedText(const char *name) {
  for (const InsertionItem &item : TextMenuItems())
    if (item.row.name && std::strcmp(item.row.name, name) == 0)
      return item.text != nullptr;
  return false;
}

void RunDrawingItem(Authoring &authoring, const DrawingItem &item) {
  DrawingResult result;
  {
    // Coordinates are typed in ASCII: the input method stays closed while the questions are up.
    InputMethodPause pause(authoring.inputMethod(), authoring.inputMethodControl() && !item.questions.isEmpty());
    result = AnswerDrawing(item, [&authoring](const QString &title, const QString &prompt, QString &answer) {
      return authoring.ask(title, prompt, answer);
    });
  }
  if (!result.ok) {
    authoring.bench().prompts().showError(result.error);
    return;
  }
  authoring.insert(result.text, 0, item.caretColumns);
}

} // namespace

CommandList DrawingCommands(Authoring &authoring) {
  CommandList commands;
  for (const DrawingItem &item : DrawingItems()) {
    if (HasFixedText(item.name))
      continue;
    const DrawingItem *served = &item;
    commands.push_back({item.name, [&authoring, served] { RunDrawingItem(authoring, *served); }});
  }
  return commands;
}
