target_sources(quorlix_core PRIVATE
  LabelScan.h LabelScan.cpp
  LabelTexts.h LabelTexts.cpp
  LabelPlacement.h LabelPlacement.cpp
  LabelIndexEntry.h LabelIndexEntry.cpp
  LabelSources.h LabelSources.cpp
)
target_sources(quorlix_ui PRIVATE
  LabelBrowser.h LabelBrowser.cpp
  LabelCommands.cpp
)
