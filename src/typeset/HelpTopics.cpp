/*
 * A fixed table links each help topic to its page path; both lookups walk this table.
 */
#include "typeset/HelpTopics.h"

namespace {
struct HelpPage {
  HelpTopic topic;
  const char *file;
};

// The table's order gives AllHelpTopics its order.
constexpr HelpPage kHelpPages[] = {
    {HelpTopic::Program, "help/quorlix.html"},
    {HelpTopic::LaTeXIntroduction, "help/latex.html"},
    {HelpTopic::AsymptoteIntroduction, "help/asymptote.html"},
    {HelpTopic::TeXSettingsDialog, "help/tex-settings.html"},
    {HelpTopic::EditorSettingsDialog, "help/editor-settings.html"},
    {HelpTopic::UserMenuDialog, "help/user-menus.html"},
    {HelpTopic::ToolDialog, "help/tools.html"},
};
} // namespace

QList<HelpTopic> AllHelpTopics() {
  QList<HelpTopic> topics;
  for (const HelpPage &page : kHelpPages)
    topics << page.topic;
  return topics;
}

QString HelpPageFile(HelpTopic topic) {
  for (const HelpPage &page : kHelpPages)
    if (page.topic == topic)
      return QLatin1String(page.file);
  // A topic not in the table gives an empty path, which DataFilePath then has to find.
  return {};
}
