#!/usr/bin/env bash
# Memory of a player's way into a level: the game starts in the main menu, and taps take it
# to the cargo level page, level 1, the ship screen and the level, where it sails for a few
# seconds (fixed clock, offscreen). For each build, in turn, the peak RSS and the RSS on the
# way out of the run (sampled every 20 ms, so the level's own), in MiB.
#   bash scripts/menus-memory.sh [--runs N] BUILD_DIR...    e.g. /tmp/before/build build
set -euo pipefail
cd "$(dirname "$0")/.."
runs=5
if [ "${1:-}" = --runs ]; then runs=$2; shift 2; fi
[ $# -gt 0 ] || set -- build
source scripts/fixed-run.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo '{"events": [{"t": 3.5, "tap": "PlayButton"}, {"t": 5.0, "tap": "ClaimButton"}, {"t": 7.5, "tap": "CargoCard"},
  {"t": 8.6, "tap": "Level1"}, {"t": 12.0, "tap": "SelectButton"}, {"t": 16.0, "tap": "CraneHelpClose"},
  {"t": 17.0, "key": "1", "hold": 1000}]}' >"$work/menus.json"

# One run: "peak last" in MiB, read from /proc while it runs.
measure() {
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$1/harbour" "${fixed[@]}" --log error --seconds 21 \
    --input "$work/menus.json" &
  local pid=$! peak=0 last=0 line
  while line=$(awk '/^VmHWM|^VmRSS/ { printf "%s ", $2 }' "/proc/$pid/status" 2>/dev/null) && [ -n "$line" ]; do
    read -r hwm rss <<<"$line"
    peak=$hwm
    last=$rss
    sleep 0.02
  done
  wait "$pid" || { echo "run failed in $1" >&2; exit 1; }
  echo "$((peak / 1024)) $((last / 1024))"
}

for ((i = 0; i < runs; ++i)); do
  for b in "$@"; do echo "$b $(measure "$b")"; done
done >"$work/runs"
printf '%-32s %14s %14s\n' build "peak MiB" "in level MiB"
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
for b in "$@"; do
  printf '%-32s %14s %14s\n' "$b" "$(awk -v b="$b" '$1 == b { print $2 }' "$work/runs" | median)" \
    "$(awk -v b="$b" '$1 == b { print $3 }' "$work/runs" | median)"
done
