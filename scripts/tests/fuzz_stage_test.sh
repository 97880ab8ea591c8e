#!/usr/bin/env bash
# The fuzz stage on stand-in targets: it says when it starts and when each target is done, shows
# the log of a failed one and fails with it.
set -euo pipefail
stage=$(cd "$(dirname "$0")/.." && pwd)/fuzz_stage.sh
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir "$dir/one" "$dir/two"
printf '#!/bin/sh\nexit 0\n' >"$dir/one/a_fuzz"
printf '#!/bin/sh\nexit 0\n' >"$dir/two/b_fuzz"
chmod +x "$dir/one/a_fuzz" "$dir/two/b_fuzz"
out=$("$stage" 1 2 "$dir/one" "$dir/two")
echo "$out"
grep -qx 'FUZZ: 2 targets, 1 s each, 2 at a time' <<<"$out"
grep -qx 'fuzz a_fuzz: finished (ok)' <<<"$out"
grep -qx 'fuzz b_fuzz: finished (ok)' <<<"$out"
grep -qx 'FUZZ SUMMARY: all targets clean' <<<"$out"
printf '#!/bin/sh\necho crash report\nexit 1\n' >"$dir/two/c_fuzz"; chmod +x "$dir/two/c_fuzz"
if out=$("$stage" 1 2 "$dir/one" "$dir/two"); then echo "a failed target must fail the stage"; exit 1; fi
echo "$out"
grep -qx 'fuzz c_fuzz: finished (FAILED)' <<<"$out"
grep -qx 'crash report' <<<"$out"
grep -qx 'FUZZ SUMMARY: failures' <<<"$out"
echo "fuzz stage: ok"
