#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (as root), or prints the line to run.
set -euo pipefail
PACKAGES=(
  build-essential cmake ninja-build ccache clang libclang-rt-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev libqt6opengl6-dev libgl1-mesa-dev libglu1-mesa-dev libosmesa6-dev libegl1-mesa-dev
  libcurl4-openssl-dev libjpeg-dev libzip-dev libpugixml-dev libsecret-1-dev libsqlite3-dev pkg-config
  qt6-translations-l10n
  xvfb xauth xdotool poppler-utils fonts-dejavu-core python3 emf2svg
  libreoffice-writer-nogui
  locales
)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Missing packages. Run as root:" >&2
  echo "  apt-get install -y ${missing[*]}" >&2
  exit 1
fi
