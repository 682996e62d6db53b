# The room tests run the real service in-process, start the wildkin-rooms executable, and replay
# the fuzzers' regression inputs.
target_link_libraries(wk_tests_net PRIVATE wk_rooms_server)
target_sources(wk_tests_net PRIVATE ${PROJECT_SOURCE_DIR}/fuzz/fuzz_entries.cpp)
target_include_directories(wk_tests_net PRIVATE ${PROJECT_SOURCE_DIR}/fuzz)
add_dependencies(wk_tests_net wildkin-rooms)
target_compile_definitions(wk_tests_net PRIVATE
  WK_ROOMS_EXECUTABLE="$<TARGET_FILE:wildkin-rooms>"
  WK_FUZZ_REGRESSIONS="${PROJECT_SOURCE_DIR}/fuzz/regressions")
