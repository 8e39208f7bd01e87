#!/usr/bin/env bash
# Builds the game and starts it. Extra arguments go to the game (see ./build/harbour --help).
set -euo pipefail
cd "$(dirname "$0")/.."
HARBOUR_WEB=0 bash scripts/setup.sh  # the desktop game alone
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target harbour
exec ./build/harbour "$@"
