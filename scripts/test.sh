#!/usr/bin/env bash
# Builds everything and runs the tests, then runs every fuzz target for a short while.
#   scripts/test.sh            full run (what CI does)
#   FUZZ_SECONDS=0 scripts/test.sh   skip the fuzz stage
#   SANITIZE=0 scripts/test.sh       skip the sanitizer stage
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/deps.sh

jobs=$(nproc)
build=${BUILD_DIR:-$root/build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$jobs"

status=0
QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" -j "$jobs" --output-on-failure --timeout 300 \
  | tee "$build/ctest.log" || status=1
summary=$(grep -E 'tests passed|tests failed' "$build/ctest.log" | tail -1)
echo "CTEST SUMMARY: ${summary:-no tests ran} (exit $status)"

# ctest runs each test in a process of its own; every unit-test program also passes whole, in its
# own order and shuffled
scripts/whole_programs.sh "$build" "$jobs" || status=1

# The 3D view creates and destroys GL contexts, display lists and windows: its tests run once more
# under the address and leak sanitizers (SANITIZE=0 skips this stage).
if [ "${SANITIZE:-1}" != 0 ]; then
  sbuild=${SANITIZE_BUILD_DIR:-$root/build-asan}
  echo "SANITIZER STAGE: the 3D view's tests in $sbuild"
  cmake -S . -B "$sbuild" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARNIX_SANITIZE=ON \
    -DTARNIX_BENCH=OFF >/dev/null
  cmake --build "$sbuild" -j "$jobs" --target orvane3d_tests sectionview_gl_tests
  if QT_QPA_PLATFORM=offscreen ctest --test-dir "$sbuild" -j "$jobs" --output-on-failure --timeout 600 \
      -R '^(orvane3d_tests|(C3dViewFrame|C3dViewMouse|ListDrawing)\.)' >"$sbuild/ctest.log" 2>&1; then
    echo "SANITIZER SUMMARY: $(grep -E 'tests passed|tests failed' "$sbuild/ctest.log" | tail -1)"
  else
    cat "$sbuild/ctest.log"
    echo "SANITIZER SUMMARY: failures"
    status=1
  fi
fi

fuzz_seconds=${FUZZ_SECONDS:-20}
if [ "$fuzz_seconds" != 0 ]; then
  fbuild=${FUZZ_BUILD_DIR:-$root/build-fuzz}
  echo "FUZZ: building the fuzz targets in $fbuild"
  CC=clang CXX=clang++ cmake -S . -B "$fbuild" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTARNIX_FUZZ=ON -DTARNIX_GUI=OFF >/dev/null
  cmake --build "$fbuild" -j "$jobs"
  # the targets that draw need Qt: a second tree with the windows builds just those
  fbuild_gui=${FUZZ_GUI_BUILD_DIR:-$root/build-fuzz-gui}
  CC=clang CXX=clang++ cmake -S . -B "$fbuild_gui" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTARNIX_FUZZ=ON -DTARNIX_GUI=ON >/dev/null
  cmake --build "$fbuild_gui" -j "$jobs" --target gui_fuzzers
  scripts/fuzz_stage.sh "$fuzz_seconds" "$jobs" "$fbuild/fuzz" "$fbuild_gui/fuzz" || status=1
fi
exit $status
