#!/usr/bin/env bash
# Builds everything and runs the tests, then runs every fuzz target for a short while.
#   scripts/test.sh            full run (what CI does)
#   FUZZ_SECONDS=0 scripts/test.sh   skip the fuzz stage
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

fuzz_seconds=${FUZZ_SECONDS:-20}
if [ "$fuzz_seconds" != 0 ]; then
  fbuild=${FUZZ_BUILD_DIR:-$root/build-fuzz}
  echo "FUZZ: building the fuzz targets in $fbuild"
  CC=clang CXX=clang++ cmake -S . -B "$fbuild" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTARNIX_FUZZ=ON -DTARNIX_GUI=OFF >/dev/null
  cmake --build "$fbuild" -j "$jobs"
  scripts/fuzz_stage.sh "$fbuild/fuzz" "$fuzz_seconds" "$jobs" || status=1
fi
exit $status
