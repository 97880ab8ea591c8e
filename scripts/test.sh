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
  # every target runs for fuzz_seconds; as many at once as there are cores
  results=$(mktemp -d)
  run_one() {
    f=$1; name=$(basename "$f"); work=$(mktemp -d)
    corpus=$(cat "$f.corpus" 2>/dev/null || true)
    seeds=(); [ -n "$corpus" ] && [ -d "$corpus" ] && seeds=("$corpus")
    if "$f" -max_total_time="$FUZZ_SECONDS_EACH" -rss_limit_mb=2048 -timeout=10 \
        -artifact_prefix="$work/" "$work" "${seeds[@]}" >"$work/log" 2>&1; then
      echo "fuzz $name: ok" >"$RESULTS/$name"
    else
      { echo "fuzz $name: FAILED"; tail -40 "$work/log"; } >"$RESULTS/$name"
    fi
    echo "fuzz $name: finished ($(head -1 "$RESULTS/$name" | sed 's/.*: //'))"
  }
  export -f run_one
  export FUZZ_SECONDS_EACH=$fuzz_seconds RESULTS=$results
  targets=$(find "$fbuild/fuzz" -maxdepth 1 -type f -executable | wc -l)
  echo "FUZZ: $targets targets, ${fuzz_seconds} s each, $jobs at a time"
  find "$fbuild/fuzz" -maxdepth 1 -type f -executable -print0 | sort -z \
    | xargs -0 -r -n 1 -P "$jobs" bash -c 'run_one "$0"'
  # each target said when it finished; the failed ones add their log's end
  grep -l FAILED "$results"/* 2>/dev/null | xargs -r cat
  fail=0
  grep -q FAILED "$results"/* 2>/dev/null && fail=1
  echo "FUZZ SUMMARY: $([ $fail = 0 ] && echo all targets clean || echo failures)"
  [ $fail = 0 ] || status=1
fi
exit $status
