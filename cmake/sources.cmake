# Every folder's sources are picked up by globbing, so adding a file needs no edit here.
function(wk_glob_sources out)
  set(all)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND all ${found})
  endforeach()
  set(${out} ${all} PARENT_SCOPE)
endfunction()

# A library with no sources yet still builds (a folder waiting for its first file).
macro(wk_placeholder_if_empty var)
  if(NOT ${var})
    set(_ph ${CMAKE_CURRENT_BINARY_DIR}/${var}_placeholder.cpp)
    file(WRITE ${_ph} "// placeholder\n")
    set(${var} ${_ph})
  endif()
endmacro()
