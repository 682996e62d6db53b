# Tests read the preference file directly, as the sqlite3 tool would.
target_link_libraries(wk_tests_persistence PRIVATE SQLite::SQLite3)
