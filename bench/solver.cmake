# Solver hot paths: one heat step on 999 × 999 cells (the plain reference sweep, the serial and the
# parallel sweep, also beside other work), the set-up, the whole calculation of a 300 × 300 frame
# section and of two detail grids.
tarnix_add_bench(solver_bench
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/solver_bench.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/reference_sweep.cpp
          ${PROJECT_SOURCE_DIR}/thermal/model/solver/tests/support/project_builder.cpp
          ${PROJECT_SOURCE_DIR}/thermal/model/tests/support/file_members.cpp
  LIBS tarnix_solver)
