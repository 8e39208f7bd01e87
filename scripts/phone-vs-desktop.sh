#!/usr/bin/env bash
# Start-up and frame time of the browser build on a phone-sized screen beside the desktop
# build at the same drawing size, and the browser download's size. Builds both first.
#   bash scripts/phone-vs-desktop.sh          (taskset -c 0,1 in front: as on a two-core machine)
# Browser: Chromium, headless, software drawing, 844x390 CSS pixels at device scale 3, drawn
# at 1688x780 (the page's two pixels per CSS pixel); figures from web/test/phone.test.mjs.
# Desktop: the same executable's window on Mesa's software renderer (SDL_VIDEODRIVER=offscreen)
# at 1688x780: start-up from the process's start to its first menu frame, and --stats while
# driving transport level 1 with the keys held (full ahead, turning).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/web.sh --test | grep -E '^# measure' | sed 's/^# measure:/browser:/'

cmake --build build -j"$(nproc)" --target harbour >/dev/null
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
start=$(date +%s.%N)
./build/harbour --memory-store --size 1688x780 --seconds 3 --trace "$tmp/menu.jsonl" --watch scene --log warn
end=$(date +%s.%N)
node -e '
  const lines = require("fs").readFileSync(process.argv[1], "utf8").trim().split("\n").map(JSON.parse);
  const menu = lines.find((l) => l.scene === "MenuScene"), last = lines[lines.length - 1];
  // The wall time the run took beyond its frames: set-up before the first and tear-down after
  // the last, counted as set-up (so the figure is an upper bound).
  const setup = (Number(process.argv[3]) - Number(process.argv[2])) - last.unscaled;
  console.log(`desktop: start-up at most ${((setup + menu.unscaled) * 1000).toFixed(0)} ms to the first menu ` +
    `frame (${(setup * 1000).toFixed(0)} ms outside the frames)`);
' "$tmp/menu.jsonl" "$start" "$end"
printf '%s\n' '{"events": [{"t": 1.0, "tap": "CraneHelpClose"}, {"t": 9.0, "key": "W", "hold": 6},' \
  '{"t": 9.0, "key": "D", "hold": 6}]}' >"$tmp/drive.json"
./build/harbour --memory-store --size 1688x780 --pref Transport=1 --set my_levelSelected=1 --scene Transport \
  --input "$tmp/drive.json" --seconds 15 --stats --log warn 2>&1 | sed 's/^/desktop: /'

for f in harbour.wasm harbour.data harbour.js; do
  printf 'download: %s %s bytes, %s gzipped\n' "$f" "$(stat -c %s build-web/page/$f)" "$(gzip -9c build-web/page/$f | wc -c)"
done
