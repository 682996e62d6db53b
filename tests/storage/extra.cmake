# The kill test's writer program. Its source ends in .cc so that the folder's *.cpp glob leaves
# it out of the test executable; the test finds it through WK_PREFS_KILL_WRITER.
add_executable(wk_prefs_kill_writer ${CMAKE_CURRENT_LIST_DIR}/prefs_kill_writer.cc)
target_link_libraries(wk_prefs_kill_writer PRIVATE wk_platform)
wk_warnings(wk_prefs_kill_writer)
add_dependencies(wk_tests_storage wk_prefs_kill_writer)
target_compile_definitions(wk_tests_storage PRIVATE WK_PREFS_KILL_WRITER="$<TARGET_FILE:wk_prefs_kill_writer>")
# Tests read the preference file directly, as the sqlite3 tool would.
target_link_libraries(wk_tests_storage PRIVATE SQLite::SQLite3)
