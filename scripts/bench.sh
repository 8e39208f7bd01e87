#!/usr/bin/env bash
# The game's speed and memory set against bare yardsticks, one table of ratios. Not part of
# CI; takes a few minutes. Each comparison runs its two sides in turn (A B A B ...) so a
# machine that speeds up or slows down moves both; figures are the min and the median.
#
#   bash scripts/bench.sh                      the build in build/ (built first)
#   bash scripts/bench.sh --runs 15            more runs of each whole-process pair (default 9)
#   bash scripts/bench.sh --game BIN --assets DIR   the whole-process rows for another
#                                              executable (an older build), no benchmarks
#
# Rows (goal in brackets):
#   first frame        process start to the first frame drawn and the process gone, offscreen,
#                      against a bare SDL2 + GL window's one clear-and-swap (at most 1.5x);
#                      the saved data folder is warm, as on every start after the first
#   first frame, silent  the same with no sound device to open (and close)
#   menu first frame   the same, started in the main menu's scene
#   headless speed     transport level 1 under way with its traffic, game time per wall time
#                      (2000x or more): from the level benchmark's frame, and from whole
#                      headless processes (50 s minus 20 s of the level: full ahead from 9 s,
#                      the wheel hard to starboard from 16 s, a steady circle from 20 s)
#   drawn frame        a frame of that level at 1280x720 against a bare clear-and-swap of the
#                      same window, on Mesa's software GL (at most 5x)
#   peak memory        peak RSS of two seconds of the level in a window against the bare
#                      window's (at most +40 MiB)
#   peak memory, via menus  the same for a player's way into the level: the main menu, the
#                      cargo level page, the ship screen, then two seconds of the level
#   idle scenery 10x   a frame with ten times the level's idle scenery against the plain one,
#                      headless and drawn (at most 1.10x)
# Whole processes are timed by farm-bench; frames by Google Benchmark with its repetitions
# interleaved at random.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=9
game=""
assets=""
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs="$2"; shift 2 ;;
    --game) game="$2"; shift 2 ;;
    --assets) assets="$2"; shift 2 ;;
    *) echo "usage: $0 [--runs N] [--game BIN --assets DIR]" >&2; exit 2 ;;
  esac
done

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
if [ -z "$game" ]; then
  if [ ! -f build/CMakeCache.txt ]; then cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null; fi
  cmake --build build -j8 --target harbour harbour_bench harbour_bare_window >/dev/null
  game=build/harbour
fi
bare=build/bench/harbour_bare_window
[ -x "$bare" ] || cmake --build build -j8 --target harbour_bare_window >/dev/null
assetArgs=()
[ -n "$assets" ] && assetArgs=(--assets "$assets")

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
table="$tmp/table"
row() { printf '%-22s %12s %12s   %s\n' "$@" >>"$table"; }
row "comparison" "min" "median" "goal"

# farm-bench's "LABEL  min median max" line, as "min median".
figure() { awk -v label="$2" 'index($0, label) == 1 { print $(NF - 2), $(NF - 1) }' "$1"; }

# Whole processes, A against B.
pair() {  # out, B command, A command...
  local out="$1" b="$2"
  shift 2
  farm-bench -n "$runs" --timeout 600 --vs "$b" -- "$@" >"$out" 2>&1 || { cat "$out" >&2; exit 1; }
}

level=(--pref Transport=1 --set my_levelSelected=1 --scene Transport)

ratios() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2fx %.2fx\n", a, b }'; }
mkdir -p "$tmp/data"
pair "$tmp/start" "$bare --frames 1" "$game" "${assetArgs[@]}" --data-dir "$tmp/data" --log off --frames 1
read -r lo med < <(ratios $(figure "$tmp/start" "A/B wall"))
row "first frame" "$lo" "$med" "<= 1.5x"

# The same without a sound device: closing one waits for its sound to drain (SDL waits about
# three buffers), which the bare window, opening none, never pays.
SDL_AUDIODRIVER=none pair "$tmp/silent" "$bare --frames 1" "$game" "${assetArgs[@]}" --data-dir "$tmp/data" \
  --log off --frames 1
read -r lo med < <(ratios $(figure "$tmp/silent" "A/B wall"))
row "first frame, silent" "$lo" "$med" "<= 1.5x"

pair "$tmp/menu" "$bare --frames 1" "$game" "${assetArgs[@]}" --data-dir "$tmp/data" --log off --scene MenuScene \
  --frames 1
read -r lo med < <(ratios $(figure "$tmp/menu" "A/B wall"))
row "menu first frame" "$lo" "$med" "<= 1.5x"

# Headless whole processes: what 30 more seconds of the level cost, the ship sailing the
# level benchmark's circle in open water (straight on, it would lie against a moored ship).
printf '%s\n' '{"events": [{"t": 0.5, "send": "CraneController", "type": "CraneController", "op": "CloseHelp"},' \
  '{"t": 9.0, "key": "1", "hold": 1000}, {"t": 16.0, "key": "D", "hold": 1000}]}' >"$tmp/sail.json"
headless=("$game" "${assetArgs[@]}" --headless --memory-store --log off "${level[@]}" --input "$tmp/sail.json")
pair "$tmp/headless" "${headless[*]} --seconds 20" "${headless[@]}" --seconds 50
read -r alo amed < <(figure "$tmp/headless" "A wall s")
read -r blo bmed < <(figure "$tmp/headless" "B wall s")
awk -v alo="$alo" -v amed="$amed" -v blo="$blo" -v bmed="$bmed" 'BEGIN {
  f = "%.0fx"; lo = (alo - blo > 0) ? sprintf(f, 30 / (alo - blo)) : "-"; med = (amed - bmed > 0) ? sprintf(f, 30 / (amed - bmed)) : "-"
  printf "%-22s %12s %12s   %s\n", "headless, processes", lo, med, ">= 2000x" }' >>"$table"

pair "$tmp/memory" "$bare --frames 120" "$game" "${assetArgs[@]}" --memory-store --log off "${level[@]}" --frames 120
read -r alo amed < <(figure "$tmp/memory" "A peak MiB")
read -r blo bmed < <(figure "$tmp/memory" "B peak MiB")
awk -v alo="$alo" -v amed="$amed" -v blo="$blo" -v bmed="$bmed" \
  'BEGIN { printf "%-22s %12s %12s   %s\n", "peak memory", sprintf("+%.0f MiB", alo - blo), sprintf("+%.0f MiB", amed - bmed), "<= +40 MiB" }' >>"$table"

# The same, reached as a player does: from the main menu by taps to the cargo level page,
# level 1 and its ship screen, then two seconds of the level, on a fixed clock.
printf '%s\n' '{"events": [{"t": 3.5, "tap": "PlayButton"}, {"t": 5.0, "tap": "ClaimButton"},' \
  '{"t": 7.5, "tap": "CargoCard"}, {"t": 8.6, "tap": "Level1"}, {"t": 12.0, "tap": "SelectButton"},' \
  '{"t": 16.0, "tap": "CraneHelpClose"}]}' >"$tmp/menus.json"
pair "$tmp/menus-memory" "$bare --frames 120" "$game" "${assetArgs[@]}" --memory-store --log off --dt 0.0166667 \
  --now 2026-12-24T09:00:00 --input "$tmp/menus.json" --seconds 18
read -r alo amed < <(figure "$tmp/menus-memory" "A peak MiB")
read -r blo bmed < <(figure "$tmp/menus-memory" "B peak MiB")
awk -v alo="$alo" -v amed="$amed" -v blo="$blo" -v bmed="$bmed" 'BEGIN {
  printf "%-22s %12s %12s   %s\n", "peak memory, via menus", sprintf("+%.0f MiB", alo - blo), sprintf("+%.0f MiB", amed - bmed), "<= +40 MiB" }' >>"$table"

# Frames, from the level benchmark.
if [ "$game" = build/harbour ]; then
  ./build/bench/harbour_bench --benchmark_filter='BM_TransportLevel1(Frame|DrawnFrame)/|BM_BareClearAndSwap' \
    --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true --benchmark_min_time=0.3 \
    --benchmark_format=console --benchmark_color=false 2>/dev/null >"$tmp/frames.txt"
  # "NAME  TIME UNIT  CPU UNIT  ITERATIONS ...", one line a repetition: the min and median
  # wall time of each benchmark, in microseconds.
  awk '$1 ~ /^BM_/ && $1 !~ /_(mean|median|stddev|cv)$/ {
      s = ($3 == "ns") ? 0.001 : ($3 == "ms") ? 1000 : ($3 == "s") ? 1e6 : 1; t[$1] = t[$1] " " $2 * s }
    END { for (n in t) print n t[n] }' "$tmp/frames.txt" |
    while read -r name times; do
      echo "$name $(tr ' ' '\n' <<<"$times" | sort -g | awk '{ v[NR] = $1 } END { print v[1], (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }')"
    done >"$tmp/frames"
  get() { awk -v n="$1" -v k="$2" '$1 == n { print $k }' "$tmp/frames"; }
  ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2fx", a / b }'; }
  headlessLo=$(get BM_TransportLevel1Frame/0 2)
  headlessMed=$(get BM_TransportLevel1Frame/0 3)
  # microseconds per frame of 1/60 s
  awk -v lo="$headlessLo" -v med="$headlessMed" \
    'BEGIN { printf "%-22s %12s %12s   %s\n", "headless, frames", sprintf("%.0fx", 16666.7 / lo), sprintf("%.0fx", 16666.7 / med), ">= 2000x" }' >>"$table"
  row "drawn frame" "$(ratio "$(get BM_TransportLevel1DrawnFrame/0 2)" "$(get BM_BareClearAndSwap 2)")" \
    "$(ratio "$(get BM_TransportLevel1DrawnFrame/0 3)" "$(get BM_BareClearAndSwap 3)")" "<= 5x"
  row "idle scenery, headless" "$(ratio "$(get BM_TransportLevel1Frame/9 2)" "$headlessLo")" \
    "$(ratio "$(get BM_TransportLevel1Frame/9 3)" "$headlessMed")" "<= 1.10x"
  row "idle scenery, drawn" "$(ratio "$(get BM_TransportLevel1DrawnFrame/9 2)" "$(get BM_TransportLevel1DrawnFrame/0 2)")" \
    "$(ratio "$(get BM_TransportLevel1DrawnFrame/9 3)" "$(get BM_TransportLevel1DrawnFrame/0 3)")" "<= 1.10x"
fi

echo "$(date -u +%Y-%m-%d), $(nproc) cores, load $(cut -d' ' -f1 /proc/loadavg), $game"
cat "$table"
