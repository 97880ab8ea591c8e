tarnix_add_bench(registry_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/registry_bench.cpp LIBS tarnix_shell)
