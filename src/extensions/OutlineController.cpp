/*
 * Toggles the structure panel through the "DisplayDocStr" command and keeps that command's check
 * mark and the two split-window commands in step with whether the panel is open. The panel is only
 * opened for a document whose name ends in ".tex". A heading chosen in the panel moves the
 * document's editor to its line. Headings inserted elsewhere reach the tree only while the panel
 * is open.
 */
#include "extensions/OutlineController.h"

#include "document/Document.h"
#include "editor/TextEditor.h"
#include "extensions/OutlinePanel.h"
#include "workbench/Workbench.h"

OutlineController::OutlineController(Workbench &bench, OutlinePanel &panel, QObject *parent)
    : QObject(parent), m_bench(bench), m_panel(panel) {
  // The editor is looked up when a heading is chosen, not when the controller is built.
  connect(&panel, &OutlinePanel::headingChosen, this,
          [this](int line) { JumpToHeading(*m_bench.documentEditor(), line); });
  connect(&panel, &OutlinePanel::closeRequested, this, &OutlineController::close);
}

CommandList OutlineController::commands() {
  return {{"DisplayDocStr", [this] {
             if (isOpen())
               close();
             else
               open();
           }}};
}

void OutlineController::open() {
  // Only a TeX source has a structure to show.
  if (!m_bench.document().name().endsWith(QLatin1String(".tex"))) {
    // The check mark is cleared again, because the toggle command calls open() whenever the panel
    // is closed.
    m_bench.setCommandChecked("DisplayDocStr", false);
    return;
  }
  m_bench.setCommandChecked("DisplayDocStr", true);
  for (const char *split : {"WindowSplitHorizontal", "WindowSplitVertical"})
    m_bench.setCommandEnabled(split, false);
  TextEditor *ed = m_bench.documentEditor();
  m_panel.showOutlineOf(*ed);
  m_panel.show();
  m_open = true;
  // The panel does not keep the focus, so typing goes on in the editor.
  ed->setFocus();
}

void OutlineController::close() {
  m_bench.setCommandChecked("DisplayDocStr", false);
  for (const char *split : {"WindowSplitHorizontal", "WindowSplitVertical"})
    m_bench.setCommandEnabled(split, true);
  m_panel.hide();
  m_open = false;
  m_bench.documentEditor()->setFocus();
}

void OutlineController::noteHeading(const QString &command, const QString &title, int line) {
  // While the panel is closed nothing is recorded; the next open() rescans the whole text anyway.
  if (isOpen())
    m_panel.addHeading(command, title, line);
}
