#!/usr/bin/env bash
# Draws every menu page and ship screen at two screen sizes into docs/pages/:
# 1280x720 and 1170x540 (a phone held sideways). Each page is reached as a player would, by
# taps on what the screen shows, from a fresh start on a fixed clock.
#   bash scripts/pages.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=docs/pages
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
source scripts/fixed-run.sh

# shot NAME SECONDS 'EVENTS' [runner options...]
shot() {
  local name=$1 seconds=$2 events=$3
  shift 3
  echo "{\"events\": [$events]}" >"$work/$name.json"
  for size in 1280x720 1170x540; do
    shoot --size "$size" --seconds "$seconds" --input "$work/$name.json" --screenshot "$out/$name-$size.png" "$@"
  done
  echo "pages: $name"
}

claim='{"t": 5.0, "tap": "ClaimButton"}'
shot menu-main 8 "$claim"
shot menu-daily-gift 4.6 ''
shot menu-mode 8 "$claim, {\"t\": 7.2, \"tap\": \"PlayButton\"}"
shot menu-levels-cargo 9.5 "$claim, {\"t\": 7.2, \"tap\": \"PlayButton\"}, {\"t\": 8.0, \"tap\": \"CargoCard\"}"
shot menu-levels-passenger 9.5 "$claim, {\"t\": 7.2, \"tap\": \"PlayButton\"}, {\"t\": 8.0, \"tap\": \"PassengerCard\"}"
shot menu-one-by-one 12 "$claim, {\"t\": 7.2, \"tap\": \"PlayButton\"}, {\"t\": 8.0, \"tap\": \"CargoCard\"}, {\"t\": 9.5, \"tap\": \"OneByOne\"}"
shot menu-settings 10 "$claim, {\"t\": 7.2, \"tap\": \"SettingsButton\"}"
shot menu-free-coins 9 "$claim, {\"t\": 7.2, \"tap\": \"FreeCoinsButton\"}"
shot menu-facts 8 "$claim, {\"t\": 7.2, \"tap\": \"FactButton\"}"
shot ships-cargo 3 '' --scene ShipSelectT
shot ships-cargo-not-enough 3.5 '{"t": 2.0, "tap": "NextShip"}, {"t": 2.5, "tap": "BuyButton"}' --scene ShipSelectT
shot ships-passenger 3 '{"t": 1.0, "tap": "NextShip"}' --scene ShipSelectP
shot showroom 5 '{"t": 1.0, "tap": "NextShip"}' --scene ShipSelect
shot fleet 2 '' --scene ShipSelection
shot all-levels 2 '' --scene AllLevels
shot level-fail-video-offer 3.5 '{"t": 1.0, "tap": "CraneHelpClose"}, {"t": 2.0, "send": "GameManager", "op": "LevelFail"}' \
  --scene Transport --pref Transport=1 --set my_levelSelected=1
