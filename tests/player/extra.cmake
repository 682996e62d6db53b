# The spell tests fight real enemies: they share the enemy tests' fixture.
target_sources(wk_tests_player PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/enemies/enemy_fixture.cpp)
