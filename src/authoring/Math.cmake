target_sources(quorlix_ui PRIVATE MathMenu.cpp)
