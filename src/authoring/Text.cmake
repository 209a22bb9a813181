# The text-structure items: the menu's rows and the texts of the items that ask (core), the
# commands that ask and insert (ui).
target_sources(quorlix_core PRIVATE TextMenu.cpp TextStructureTexts.h TextStructureTexts.cpp)
target_sources(quorlix_ui PRIVATE TextStructureCommands.cpp)
