#!/usr/bin/env bash
# Draws every level of both modes into docs/levels/ at 1280x720, as the autopilot sails it:
# <mode>-<nn>-start.png when the player first has the ship (the controls show, the game runs
# and the crane no longer holds it) and <mode>-<nn>-mid.png when half the time the autopilot
# needs is gone (or just after, once the ship is under way again if it was at a pier then).
# Each level is first played headless to find those two frames and the result, then drawn
# offscreen up to the half-way frame, on the same fixed clock, frame time and seed, so the
# two runs are one.
# Prints the autopilot's line for every level (won, time limit, used, stars, hazards).
#   bash scripts/levels.sh [BUILD_DIR [MODE N]...]     e.g. build transport 6 passenger 2
# draws only the levels named; JOBS=N runs N levels at once (default 4).
# Needs python3 to read the headless run's trace.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
shift || true
out=docs/levels
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
export build out work

level() {
  local mode=$1 n=$2 name args
  name=$(printf '%s-%02d' "$mode" "$n")
  if [[ $mode == transport ]]; then
    args=(--pref Transport=1 --pref Passenger=0 --set my_levelSelected="$n" --scene Transport)
  else
    args=(--pref Transport=0 --pref Passenger=1 --set my_levelSelectedP="$n" --set my_levelSelected=0 --scene Passengers)
  fi
  source scripts/fixed-run.sh  # each level runs in a shell of its own
  local common=("${fixed[@]}" --autopilot "${args[@]}")

  "$build/harbour" --headless "${common[@]}" --log info --trace "$work/$name.jsonl" \
    --watch type:GameTimerHandler.mf_LevelCompleteTimer,type:Autopilot.timeLimit,timescale,tag:GearBox.active,static:GameManager.Is_GameStart,tag:Vehicle.Rigidbody.isKinematic 2>&1 |
    grep -o 'autopilot: .*' >"$work/$name.result" || true
  local frames
  frames=$(python3 - "$work/$name.jsonl" <<'EOF'
import json, sys

rows = [json.loads(line) for line in open(sys.argv[1])]
limit = next(r["type:Autopilot.timeLimit"] for r in reversed(rows) if r["type:Autopilot.timeLimit"])
# The player has the ship: what the autopilot waits for before it drives (Autopilot::Running).
def sailing(r):
    return (r["tag:GearBox.active"] and r["static:GameManager.Is_GameStart"] and r["timescale"] > 0
            and r["tag:Vehicle.Rigidbody.isKinematic"] is False)
start = next(r["frame"] for r in rows if sailing(r))
left = [r["type:GameTimerHandler.mf_LevelCompleteTimer"] for r in rows]
end = next(t for t in reversed(left) if t is not None)
# Half-way: half of what the count-down lost by the end, or the first moment after it that
# the ship has been sailing for a second (not waiting at a pier with the camera on the door).
half = limit - (limit - end) / 2
since = None
for r, t in zip(rows, left):
    since = (since if since is not None else r["frame"]) if sailing(r) else None
    if r["frame"] > start and t is not None and t <= half and since is not None and r["frame"] - since >= 60:
        mid = r["frame"]
        break
print(start, mid)
EOF
  )
  local start=${frames% *} mid=${frames#* }
  LP_NUM_THREADS=${LP_NUM_THREADS:-2} shoot --autopilot "${args[@]}" --size 1280x720 --frames $((mid + 1)) \
    --screenshot "$out/$name-start.png" --at "$start" --screenshot "$out/$name-mid.png" --at "$mid"
  echo "levels: $name (frames $start, $mid) $(cat "$work/$name.result")"
}
export -f level

if (($#)); then
  printf '%s %s\n' "$@"
else
  for mode in transport passenger; do
    for n in $(seq 1 10); do echo "$mode $n"; done
  done
fi | xargs -P "${JOBS:-4}" -L 1 bash -c 'level "$@"' _
