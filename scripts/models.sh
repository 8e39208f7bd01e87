#!/usr/bin/env bash
# Remakes the models under assets/models from their scripts in tools/models (all of them,
# or the ones named, e.g. `bash scripts/models.sh ships/Ferry`). Needs Blender, which the
# game itself never does: this installs Debian's Blender and numpy (for its glTF exporter)
# when they are missing. Building and playing the game use the committed .glb files.
set -euo pipefail
cd "$(dirname "$0")/.."

need=()
command -v blender >/dev/null || need+=(blender)
dpkg-query -W -f='${Status}' python3-numpy 2>/dev/null | grep -q "install ok installed" || need+=(python3-numpy)
if [ ${#need[@]} -gt 0 ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  echo "models: installing ${need[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${need[@]}"
fi

log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
blender -b --factory-startup -noaudio --python-exit-code 1 -P tools/models/build.py -- assets/models "$@" \
  >"$log" 2>&1 || status=$?
grep -E '^(model:|unknown|usage)' "$log" || true
if [ "$status" -ne 0 ]; then
  cat "$log"
  exit "$status"
fi
