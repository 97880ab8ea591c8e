# Every program and library of the installed suite finds the shared libraries it needs from the
# suite folder alone: a planner's machine has no build tree to fall back on.
#   cmake -DSUITE=<folder> -P CheckSuiteLibraries.cmake
file(GLOB_RECURSE entries LIST_DIRECTORIES false "${SUITE}/*")
set(missing "")
foreach(entry ${entries})
  if(IS_SYMLINK "${entry}")
    continue()
  endif()
  file(READ "${entry}" magic LIMIT 4 HEX)
  if(NOT magic STREQUAL "7f454c46") # ELF
    continue()
  endif()
  execute_process(COMMAND ldd "${entry}" OUTPUT_VARIABLE out ERROR_VARIABLE out)
  string(REGEX MATCHALL "[^\n\t ]+ => not found" lost "${out}")
  foreach(l ${lost})
    get_filename_component(name "${entry}" NAME)
    list(APPEND missing "${name}: ${l}")
  endforeach()
endforeach()
if(missing)
  list(JOIN missing "\n" text)
  message(FATAL_ERROR "${text}")
endif()
