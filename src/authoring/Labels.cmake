target_sources(quorlix_ui PRIVATE LabelCommands.cpp)
