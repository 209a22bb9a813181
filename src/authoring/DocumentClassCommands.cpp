#include "authoring/AuthoringCommands.h"

#include "authoring/Authoring.h"
#include "authoring/DocumentClassDialog.h"
#include "config/AppSettings.h"
#include "workbench/Prompts.h"
#include "workbench/Workbench.h"

#include <QFont>

namespace {

// The skeleton goes into the document's own editor whichever pane has the focus: it is the
// whole document, not a snippet for the place the author looks at.  The caret ends on the
// middle one of the three empty rows before \end{document}.
//
// The automatic input-method control leaves the dialog's fields alone by itself (it only
// watches typing into the document's editor while no modal dialog is up), so title and
// author are typed freely without switching it off here.
void RunDocumentClassWizard(Authoring &authoring) {
  Workbench &bench = authoring.bench();
  const TAppSettings &settings = bench.settings();
  DocumentClassDialog dialog(bench.mainWindow(), IsJapaneseDocument(settings.TeX.Language), settings.TeX.Compiler,
                             QFont(settings.Editor.FontName, settings.Editor.FontSize));
  if (bench.prompts().runDialog(dialog) != QDialog::Accepted)
    return;
  authoring.insertInto(authoring.documentEditor(), DocumentClassSkeleton(dialog.choices()), -3, 0);
}

} // namespace

CommandList DocumentClassCommands(Authoring &authoring) {
  return {{"DocClassMenu", [&authoring] { RunDocumentClassWizard(authoring); }}};
}
