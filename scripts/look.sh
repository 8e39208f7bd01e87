#!/usr/bin/env bash
# Draws the pictures of the game's look into docs/look/ (and the README's docs/screenshot.png):
# the menu harbour, both first levels, the crane loading, passengers walking aboard, a ship
# close up, and the first cargo level at phone size. The levels are played by the autopilot
# from a fresh start on a fixed clock and seed, so the same build draws the same pictures.
#   bash scripts/look.sh [BUILD_DIR]
# The close up needs python3: it draws from a copy of the assets whose level camera stands
# still beside the ship at the start, with the interface switched off.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=docs/look
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

source scripts/fixed-run.sh
transport=(--pref Transport=1 --set my_levelSelected=1 --scene Transport)
passengers=(--pref Transport=2 --pref Passenger=1 --set my_levelSelectedP=1 --scene Passengers)

echo '{"events": [{"t": 5.0, "tap": "ClaimButton"}]}' >"$work/menu.json"
shoot --seconds 8 --input "$work/menu.json" --screenshot "$out/menu-harbour.png"
echo "look: menu-harbour"

# The crane lowers the first containers at frame 300; at 780 the ship is under way for the stars.
shoot "${transport[@]}" --autopilot --frames 781 \
  --screenshot "$out/crane-loading.png" --at 300 --screenshot "$out/transport-level1.png" --at 780
cp "$out/transport-level1.png" docs/screenshot.png
echo "look: crane-loading, transport-level1"
shoot "${transport[@]}" --autopilot --frames 781 --size 1170x540 --screenshot "$out/phone-transport-level1.png" --at 780
echo "look: phone-transport-level1"

# The ship nears the pick-up pier at frame 540 and is alongside, its passengers crossing, at 1260.
shoot "${passengers[@]}" --autopilot --frames 1261 \
  --screenshot "$out/passengers-level1.png" --at 540 --screenshot "$out/boarding.png" --at 1260
echo "look: passengers-level1, boarding"

cp -r assets "$work/assets"
python3 - "$work/assets" <<'EOF'
import json, sys

scenes = sys.argv[1] + "/scenes/harbour/"


def edit(name, change):
    with open(scenes + name) as f:
        data = json.load(f)
    change(data)
    with open(scenes + name, "w") as f:
        json.dump(data, f)


def still_camera(data):
    # Off the ferry's port bow at the first passenger level's start, looking back at it.
    camera = data["objects"][0]
    camera["position"], camera["rotation"] = [-45, 4.2, -107], [7, 128, 0]
    for c in camera["components"]:
        if c["type"] in ("CameraFollow", "CameViewManager"):
            c["enabled"] = False
    camera["children"] = [c for c in camera["children"] if c["name"] != "GuideArrow"]


def no_interface(o):
    if isinstance(o, dict):
        for c in o.get("components", []):
            if c.get("type") == "Canvas":
                c["enabled"] = False
        for v in o.values():
            no_interface(v)
    elif isinstance(o, list):
        for v in o:
            no_interface(v)


edit("LevelCamera.json", still_camera)
edit("LevelControls.json", no_interface)
edit("LevelPages.json", no_interface)
EOF
shoot --assets "$work/assets" "${passengers[@]}" --frames 120 --screenshot "$out/ship-close-up.png"
echo "look: ship-close-up"
