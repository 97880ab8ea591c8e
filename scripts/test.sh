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
  CC=clang CXX=clang++ cmake -S . -B "$fbuild" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTARNIX_FUZZ=ON -DTARNIX_GUI=OFF >/dev/null
  cmake --build "$fbuild" -j "$jobs"
  fail=0
  for f in "$fbuild"/fuzz/*; do
    [ -x "$f" ] && [ -f "$f" ] || continue
    name=$(basename "$f")
    corpus=$(cat "$fbuild/fuzz/$name.corpus" 2>/dev/null || true)
    work=$(mktemp -d)
    seeds=()
    [ -n "$corpus" ] && [ -d "$corpus" ] && seeds=("$corpus")
    if "$f" -max_total_time="$fuzz_seconds" -rss_limit_mb=2048 -timeout=10 -artifact_prefix="$work/" \
        "$work" "${seeds[@]}" >"$work/log" 2>&1; then
      echo "fuzz $name: ok"
    else
      echo "fuzz $name: FAILED"; tail -40 "$work/log"; fail=1
    fi
  done
  echo "FUZZ SUMMARY: $([ $fail = 0 ] && echo all targets clean || echo failures)"
  [ $fail = 0 ] || status=1
fi
exit $status
