# DXF import of a large drawing (close to the CAD line limit, several layers, decimal commas).
tarnix_add_bench(dxf_import_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/dxf_import_bench.cpp LIBS tarnix_files)
