# Solver hot paths: one heat step on 999 × 999 cells (serial and pipelined sweeps), the set-up,
# and the whole calculation of a 300 × 300 frame section.
tarnix_add_bench(solver_bench
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/solver_bench.cpp
          ${PROJECT_SOURCE_DIR}/thermal/model/solver/tests/support/project_builder.cpp
          ${PROJECT_SOURCE_DIR}/thermal/model/tests/support/file_members.cpp
  LIBS tarnix_solver)
