# Strict warnings for our own targets only; third-party headers are included as SYSTEM.
function(wk_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()
