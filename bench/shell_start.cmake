tarnix_add_bench(shell_start_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/shell_start_bench.cpp
                 LIBS tarnix_shell_qt Qt6::Widgets)
if(TARGET shell_start_bench)
  target_compile_definitions(shell_start_bench PRIVATE SHELL_DATA_DIR="${PROJECT_SOURCE_DIR}/shell/data")
endif()
