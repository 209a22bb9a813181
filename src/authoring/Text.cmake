target_sources(quorlix_ui PRIVATE TextMenu.cpp)
