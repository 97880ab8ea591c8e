#!/usr/bin/env bash
# Runs every unit-test program whole, once in its own order and once shuffled, each run in one
# process: ctest starts every test alone and so hides tests that rely on what another left behind.
#   scripts/whole_programs.sh <build folder> [jobs]
# Prints one line per failed run (its log is kept) and the line `WHOLE PROGRAMS SUMMARY:`.
set -uo pipefail
build=$(cd "$1" && pwd)
jobs=${2:-$(nproc)}
list="$build/unit-test-programs.txt"
[ -f "$list" ] || { echo "no $list: configure with the tests first" >&2; exit 2; }
logs="$build/whole-programs"
rm -rf "$logs"
mkdir -p "$logs"

# the environment ctest gives every test (the build's private XDG folders and runtime folder)
while IFS= read -r line; do
  if [[ $line =~ ^set\(ENV\{([A-Z_]+)\}\ \"(.*)\"\)$ ]]; then export "${BASH_REMATCH[1]}=${BASH_REMATCH[2]}"; fi
done <"$build/test-environment.cmake"
export QT_QPA_PLATFORM=offscreen

run_program() {
  local program=$1 logs=$2 name status=0
  name=$(basename "$program")
  for mode in ordered shuffled; do
    local log="$logs/$name.$mode.log" args=()
    [ "$mode" = shuffled ] && args=(--gtest_shuffle --gtest_random_seed="$((RANDOM % 10000 + 1))")
    if (cd "$(dirname "$program")" && timeout -k 10 1200 "$program" "${args[@]}") >"$log" 2>&1 &&
      grep -q '^\[  PASSED  \]' "$log"; then
      rm -f "$log"
    else
      echo "WHOLE PROGRAM FAILED: $name $mode ${args[*]} (log $log)"
      grep -E '^\[  FAILED  \] [^ ]+\.' "$log" | sort -u | sed 's/^/    /'
      status=1
    fi
  done
  return $status
}
export -f run_program

total=$(grep -c . "$list")
failed=$(grep . "$list" | xargs -P "$jobs" -I{} bash -c 'run_program "$1" "$2" || echo x' _ {} "$logs" | tee "$logs/summary.txt" | grep -c '^x$')
grep -v '^x$' "$logs/summary.txt"
echo "WHOLE PROGRAMS SUMMARY: $total programs, $failed failed"
[ "$failed" -eq 0 ]
