# The frame benchmark draws with the desktop front-end; without it (WK_BUILD_APP=OFF) it is not built.
if(TARGET wk_bench_frame)
  if(TARGET wk_desktop)
    target_link_libraries(wk_bench_frame PRIVATE wk_desktop)
  else()
    set_target_properties(wk_bench_frame PROPERTIES EXCLUDE_FROM_ALL TRUE)
  endif()
endif()
