#!/usr/bin/env bash
# Main job: builds the thermal program and starts it on the shipped start project.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
echo "The thermal program is not built yet." >&2
exit 1
