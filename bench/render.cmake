# Redrawing a 999 x 999 project with temperature fields and isotherms into an image.
if(TARNIX_GUI)
  tarnix_add_bench(render_bench
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/render_bench.cpp
            ${PROJECT_SOURCE_DIR}/thermal/model/solver/tests/support/project_builder.cpp
            ${PROJECT_SOURCE_DIR}/thermal/model/tests/support/file_members.cpp
    LIBS tarnix_render)
endif()
