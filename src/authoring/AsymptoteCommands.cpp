#include "authoring/AuthoringCommands.h"

#include "authoring/AsymptoteItems.h"
#include "authoring/Authoring.h"
#include "platform/InputMethod.h"
#include "workbench/Prompts.h"
#include "workbench/Workbench.h"

namespace {

void RunAsymptoteItem(Authoring &authoring, const AsymptoteItem &item) {
  Prompts &prompts = authoring.bench().prompts();
  AsymptoteResult result;
  {
    // Coordinates and code are typed in ASCII: the input method stays closed while the questions are up.
    InputMethodPause pause(authoring.inputMethod(), authoring.inputMethodControl() && !item.questions.isEmpty());
    result = AnswerAsymptote(
        item,
        [&authoring](const QString &title, const QString &prompt, QString &answer) {
          return authoring.ask(title, prompt, answer);
        },
        [&prompts](const QString &, const QString &text) {
          // Closing is the exception: Enter keeps the path open.
          return prompts.askYesNoCancel(text, QMessageBox::No) == QMessageBox::Yes;
        });
  }
  if (!result.ok) {
    if (!result.error.isEmpty())
      prompts.showError(result.error);
    return;
  }
  // An Asymptote file is edited in the document itself, never through the view-only clone pane.
  authoring.insertInto(authoring.documentEditor(), result.text);
  if (!result.notice.isEmpty())
    prompts.showPlain(result.notice);
}

} // namespace

CommandList AsymptoteCommands(Authoring &authoring) {
  CommandList commands;
  for (const AsymptoteItem &item : AsymptoteItems()) {
    const AsymptoteItem *served = &item;
    commands.push_back({item.name, [&authoring, served] { RunAsymptoteItem(authoring, *served); }});
  }
  return commands;
}
