#!/usr/bin/env bash
# Draws the pictures of the harbour's traffic, guidance and decorations into docs/harbour/, each
# at 1280x720 and at the phone size 1170x540:
#   traffic   transport level 1 heading for the pier: trucks and cars on the quay road, the radar
#   takeoff   a moment later: the plane at the runway's east end climbing out past the ship
#   minimap   transport level 3 under way, the radar full of stars and the arrow on the target
#   rain      transport level 6 in the rain
# The autopilot plays each level from a fresh start on a fixed clock and seed, so the same build
# draws the same pictures. The runs are drawn by the software renderer, two at a time.
#   bash scripts/harbour-pictures.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=docs/harbour
mkdir -p "$out"

source scripts/fixed-run.sh
run() { shoot --autopilot --pref Transport=1 --scene Transport "$@"; }

pictures() {
  local size=$1
  # Level 1: under way for the pier at frame 2170; at 2240 the plane is over the quay.
  run --set my_levelSelected=1 --size "$size" --frames 2241 \
    --screenshot "$out/traffic-$size.png" --at 2170 --screenshot "$out/takeoff-$size.png" --at 2240 &
  local first=$!
  run --set my_levelSelected=3 --size "$size" --frames 1501 --screenshot "$out/minimap-$size.png" --at 1500 &
  local second=$!
  wait "$first"
  wait "$second"
  run --set my_levelSelected=6 --size "$size" --frames 1501 --screenshot "$out/rain-$size.png" --at 1500
  echo "harbour: traffic, takeoff, minimap, rain at $size"
}

pictures 1280x720
pictures 1170x540
