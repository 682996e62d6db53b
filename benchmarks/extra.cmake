# The frame benchmark draws with the desktop front-end; without it (WK_BUILD_APP=OFF) it is not built.
if(TARGET wk_bench_frame)
  if(TARGET wk_desktop)
    target_link_libraries(wk_bench_frame PRIVATE wk_desktop)
  else()
    set_target_properties(wk_bench_frame PROPERTIES EXCLUDE_FROM_ALL TRUE)
  endif()
endif()

# The physics benchmark measures raw Bullet beside our physics layer.
if(TARGET wk_bench_physics)
  target_link_libraries(wk_bench_physics PRIVATE PkgConfig::BULLET)
endif()

# The room benchmark runs the real service in-process beside a raw ENet relay.
if(TARGET wk_bench_rooms)
  target_link_libraries(wk_bench_rooms PRIVATE wk_rooms_server)
endif()
