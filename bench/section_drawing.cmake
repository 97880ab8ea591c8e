# Turning large plain CAD sections into the 3D view's section: joining pieces, finding chambers.
tarnix_add_bench(section_drawing_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/section_drawing_bench.cpp
                 LIBS tarnix_cutgen_section)
