# Shared CMake helpers of the tree.

# Adds every direct subfolder of the current folder that has a CMakeLists.txt.
function(tarnix_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# tarnix_keep_static_inside(<shared library> ALL | <static library target> ...)
# The shared library keeps the static libraries it is built from to itself: their symbols are not
# exported. A host that loads several of our libraries then has each library's own platform layer
# and language-file engine; exported, one library's copy would stand in for the others' and their
# globals would be built and freed twice. ALL hides every static library (the library's interface
# is in its own sources); otherwise the named ones only.
function(tarnix_keep_static_inside target)
  if(ARGN STREQUAL "ALL")
    target_link_options(${target} PRIVATE "LINKER:--exclude-libs,ALL")
    return()
  endif()
  set(names "")
  foreach(lib ${ARGN})
    list(APPEND names "$<TARGET_FILE_NAME:${lib}>")
  endforeach()
  target_link_options(${target} PRIVATE "LINKER:--exclude-libs,$<JOIN:${names},:>")
endfunction()

# tarnix_link_test_support(<test program> <with windows: ON/OFF>)
# Every test program runs with a configuration folder of its own (platform/testing); one with
# windows also gets the dialog answering and the deadline of each test (platform/testing/qt).
function(tarnix_link_test_support name windows)
  target_link_libraries(${name} PRIVATE tarnix_test_support)
  if(windows AND TARNIX_GUI)
    target_link_libraries(${name} PRIVATE tarnix_qt_testing)
  endif()
endfunction()

# tarnix_add_test(<name> SOURCES a.cpp ... LIBS lib ... [QT] [DATA_DIR dir])
# A GoogleTest program whose cases are registered with ctest one by one.
# QT: the test needs the offscreen Qt platform.
function(tarnix_add_test name)
  if(NOT TARNIX_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "QT" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
  tarnix_link_test_support(${name} ${T_QT})
  set(env "")
  if(T_QT)
    set(env "QT_QPA_PLATFORM=offscreen")
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "${env}")
  # the programs that scripts/whole_programs.sh runs whole, in order and shuffled
  set_property(GLOBAL APPEND PROPERTY TARNIX_UNIT_TEST_PROGRAMS "$<TARGET_FILE:${name}>")
endfunction()

# tarnix_add_fuzzer(<name> SOURCES a.cpp ... LIBS lib ... [GUI])
# A libFuzzer target; built only in the clang fuzz build (TARNIX_FUZZ=ON). GUI: the target needs
# the Qt libraries and exists only in a fuzz build with TARNIX_GUI=ON, where the target
# `gui_fuzzers` builds all of them.
function(tarnix_add_fuzzer name)
  if(NOT TARNIX_FUZZ)
    return()
  endif()
  cmake_parse_arguments(F "GUI" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${F_SOURCES})
  if(F_GUI)
    if(NOT TARGET gui_fuzzers)
      add_custom_target(gui_fuzzers)
    endif()
    add_dependencies(gui_fuzzers ${name})
  endif()
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  # seed inputs, if the folder has any: tests/fuzz_corpus/<name>/
  file(WRITE ${CMAKE_BINARY_DIR}/fuzz/${name}.corpus "${CMAKE_CURRENT_SOURCE_DIR}/tests/fuzz_corpus/${name}\n")
endfunction()

# tarnix_xvfb_command(<variable>)
# The command that runs the program named after it under an Xvfb server of its own: xvfb-run picks
# a free display number and retries when another test took it.
function(tarnix_xvfb_command variable)
  find_program(XVFB_RUN xvfb-run REQUIRED)
  set(${variable} ${XVFB_RUN} -a -s "-screen 0 1280x1024x24 -nolisten tcp" PARENT_SCOPE)
endfunction()

# tarnix_use_xdotool(<test program>)
# The program drives windows with X input: XDOTOOL names the xdotool found here.
function(tarnix_use_xdotool name)
  find_program(XDOTOOL xdotool REQUIRED)
  target_compile_definitions(${name} PRIVATE XDOTOOL="${XDOTOOL}")
endfunction()

# tarnix_add_xvfb_test(<name> SOURCES a.cpp ... LIBS lib ... [FIXTURE <ctest fixture>])
# A GoogleTest program of windows that need a real X display with OpenGL: the whole program runs
# under its own Xvfb server (tarnix_xvfb_command), on Qt's xcb platform whatever QT_QPA_PLATFORM
# the caller set, as two ctest entries: <name> in its own order and <name>.shuffled with
# --gtest_shuffle (a new seed each run). FIXTURE names the ctest fixture both need.
function(tarnix_add_xvfb_test name)
  if(NOT TARNIX_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "" "FIXTURE" "SOURCES;LIBS" ${ARGN})
  tarnix_xvfb_command(xvfb)
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
  tarnix_link_test_support(${name} ON)
  if(TARNIX_SANITIZE)
    # the program may link a shared library alone, which does not bring the platform's list
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/platform/sanitize/lsan_suppressions.cpp)
  endif()
  add_test(NAME ${name} COMMAND ${xvfb} $<TARGET_FILE:${name}>)
  add_test(NAME ${name}.shuffled COMMAND ${xvfb} $<TARGET_FILE:${name}> --gtest_shuffle)
  set_tests_properties(${name} ${name}.shuffled PROPERTIES
                       ENVIRONMENT "QT_QPA_PLATFORM=xcb;MESA_SHADER_CACHE_DISABLE=true" TIMEOUT 300)
  if(T_FIXTURE)
    set_tests_properties(${name} ${name}.shuffled PROPERTIES FIXTURES_REQUIRED ${T_FIXTURE})
  endif()
endfunction()
