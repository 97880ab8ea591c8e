#!/usr/bin/env bash
# Runs every libFuzzer target of the folders for a while, as many at once as asked, and says so as it
# goes: one line when the stage starts, one per finished target, the end of the log of each failed
# one, and a summary. Exit 1 when a target failed.
#   scripts/fuzz_stage.sh <seconds each> <targets at once> <folder of targets>...
set -euo pipefail
export FUZZ_SECONDS_EACH=$1
jobs=$2
shift 2
results=$(mktemp -d)
export RESULTS=$results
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
targets=$(find "$@" -maxdepth 1 -type f -executable | wc -l)
echo "FUZZ: $targets targets, $FUZZ_SECONDS_EACH s each, $jobs at a time"
find "$@" -maxdepth 1 -type f -executable -print0 | sort -z \
  | xargs -0 -r -n 1 -P "$jobs" bash -c 'run_one "$0"'
{ grep -l FAILED "$results"/* 2>/dev/null || true; } | xargs -r cat
fail=0
grep -q FAILED "$results"/* 2>/dev/null && fail=1
rm -rf "$results"
echo "FUZZ SUMMARY: $([ $fail = 0 ] && echo all targets clean || echo failures)"
exit $fail
