# The 数式 and ギリシャ menus: their tables and the texts built from answers in quorlix_core,
# the commands that ask and insert in quorlix_ui.
target_sources(quorlix_core PRIVATE MathMenu.cpp MathText.h MathText.cpp)
target_sources(quorlix_ui PRIVATE MathCommands.cpp)
