#!/usr/bin/env bash
# Main job: builds the thermal program and starts it on the shipped start project.
# Without a display it writes the program's picture of the project instead and says where.
#   scripts/run.sh               build, then start tarnix2 (or write build/tarnix2-start.bmp)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/deps.sh

build=${BUILD_DIR:-$root/build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)" --target tarnix2

program="$build/thermal/ui/app/tarnix2"
project="$build/thermal/ui/app/Init.f2d"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$program" "$project"
fi
picture="$build/tarnix2-start.bmp"
"$program" -bitmap "$project" "$picture"
echo "No display: tarnix2 wrote the picture of $project to $picture"
