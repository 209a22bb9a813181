# The Asy menu's snippets: the items, their questions and the code they build in the core, the
# commands that ask and insert in the UI library.
target_sources(quorlix_core PRIVATE AsymptoteItems.h AsymptoteItems.cpp)
target_sources(quorlix_ui PRIVATE AsymptoteCommands.cpp)
