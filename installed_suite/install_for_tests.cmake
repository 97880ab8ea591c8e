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
