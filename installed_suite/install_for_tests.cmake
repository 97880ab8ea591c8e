# A fresh installation of the suite for the tests, with the probe host beside it.
#   cmake -DBUILD=<build folder> -DPREFIX=<folder> -P install_for_tests.cmake
file(REMOVE_RECURSE "${PREFIX}")
foreach(component "" suite_probe)
  set(args --install "${BUILD}" --prefix "${PREFIX}")
  if(component)
    list(APPEND args --component ${component})
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" ${args} RESULT_VARIABLE rc OUTPUT_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cmake ${args} failed (${rc})")
  endif()
endforeach()
# An untouched copy beside it, which no test runs a program in: the tests that need an installation
# as a user first has it (no mat.ini, no option.ini written by an earlier run) copy this one.
get_filename_component(root "${PREFIX}" DIRECTORY)
file(REMOVE_RECURSE "${root}/pristine")
file(COPY "${PREFIX}/" DESTINATION "${root}/pristine")
