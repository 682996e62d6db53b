# The leaking program's source ends in .cc so that the folder's *.cpp glob leaves it out of the
# test executable; the test finds it through WK_LEAKING_PROGRAM.
add_executable(wk_leaking_program ${CMAKE_CURRENT_LIST_DIR}/leaking_program.cc)
add_dependencies(wk_tests_leaks wk_leaking_program)
target_compile_definitions(wk_tests_leaks PRIVATE WK_LEAKING_PROGRAM="$<TARGET_FILE:wk_leaking_program>"
                                                  WK_LSAN_SUPPRESSIONS="${CMAKE_CURRENT_SOURCE_DIR}/lsan.supp")
