#!/usr/bin/env bash
# Installs every Debian package the game, its tests and its benchmarks need, and the browser
# build's toolchain: emscripten, Chromium and the browser test's driver from npm (HARBOUR_WEB=0
# leaves those out). Safe to run again: what is already present is left alone.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config git
  libsdl2-dev
  libepoxy-dev libgl-dev libegl-dev libgles-dev libgl1-mesa-dri
  libglm-dev nlohmann-json3-dev libsqlite3-dev libbullet-dev libstb-dev libtinygltf-dev
  fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
)
# The phone-browser build and its test (scripts/web.sh): the compiler, the system's Chromium,
# and what scripts/web-deps.sh needs to make SQLite's source file.
WEB_PACKAGES=(emscripten chromium tcl dpkg-dev)
web=${HARBOUR_WEB:-1}
if [ "$web" != 0 ]; then
  PACKAGES+=("${WEB_PACKAGES[@]}")
  # Node may come from elsewhere than Debian; Debian's npm brings it when there is none.
  if ! command -v npm >/dev/null; then PACKAGES+=(npm); fi
fi

# The fuzz targets need clang and its libFuzzer runtime; only fetched when fuzzing is asked for.
if [ -n "${HARBOUR_FUZZ_SECONDS:-}" ]; then PACKAGES+=(clang libclang-rt-14-dev); fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The browser test drives Chromium through playwright-core, pinned in its lock file; it never
# downloads a browser of its own.
if [ "$web" != 0 ] && [ ! -d "$(dirname "$0")/../web/test/node_modules/playwright-core" ]; then
  echo "setup: installing the browser test's driver (npm)"
  npm ci --prefix "$(dirname "$0")/../web/test" --no-audit --no-fund --loglevel=error
fi
