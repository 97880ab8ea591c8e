#!/usr/bin/env bash
# Main job: builds the suite, installs it as on a planner's machine (build/suite) and opens the
# validation example 10077_D4_Holz (EN ISO 10077-2 D.4, wood frame with panel) in the thermal
# program. Without a display it calculates the example unattended instead, writes the picture of
# the temperature field with isotherms and legend and prints its Uf.
#   scripts/run.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/deps.sh

build=${BUILD_DIR:-$root/build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)" --target suite
cmake --install "$build" >/dev/null

suite="$build/suite"
example="$suite/Beispiele/1_Beispiele_Tarnix/10077_2_Validierung/10077_D4_Holz.f2d"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$suite/tarnix2" "$example"
fi
picture="$build/10077_D4_Holz.bmp"
"$suite/tarnix_beispiel" "$example" "$picture"
echo "No display: the calculated example's picture is $picture"
