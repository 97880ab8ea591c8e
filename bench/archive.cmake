tarnix_add_bench(archive_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/archive_bench.cpp LIBS tarnix_files)
