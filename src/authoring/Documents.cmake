# The document class wizard, equation arrays and the tabular maker, and the drawing commands:
# their builders in the core, their dialogs and commands in the UI library.
target_sources(quorlix_core PRIVATE
  DocumentClassSkeleton.h DocumentClassSkeleton.cpp
  EquationText.h EquationText.cpp
  TabularText.h TabularText.cpp
  DrawingItems.h DrawingItems.cpp
)
target_sources(quorlix_ui PRIVATE
  DocumentClassDialog.h DocumentClassDialog.cpp
  DocumentClassCommands.cpp
  EquationCommands.cpp
  DrawingCommands.cpp
)
