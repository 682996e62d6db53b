# The room benchmark runs the real service in-process beside a raw ENet relay.
if(TARGET wk_bench_rooms)
  target_link_libraries(wk_bench_rooms PRIVATE wk_rooms_server)
endif()
