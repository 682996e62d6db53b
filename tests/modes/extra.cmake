# The battles tests fight on the enemy tests' small world.
target_sources(wk_tests_modes PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/enemies/enemy_fixture.cpp)
