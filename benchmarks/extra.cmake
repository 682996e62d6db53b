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

# The abuse benchmark runs the wildkin-rooms executable (for its resident memory) and drives it
# with the tests' raw protocol client.
if(TARGET wk_bench_rooms_abuse)
  target_sources(wk_bench_rooms_abuse PRIVATE ${PROJECT_SOURCE_DIR}/tests/net/wire_client.cpp)
  target_include_directories(wk_bench_rooms_abuse PRIVATE ${PROJECT_SOURCE_DIR}/tests/net)
  target_link_libraries(wk_bench_rooms_abuse PRIVATE wk_rooms_server)
  add_dependencies(wk_bench_rooms_abuse wildkin-rooms)
  target_compile_definitions(wk_bench_rooms_abuse PRIVATE WK_ROOMS_EXECUTABLE="$<TARGET_FILE:wildkin-rooms>")
endif()
