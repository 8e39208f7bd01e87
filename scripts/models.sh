#!/usr/bin/env bash
# Remakes the models under assets/models from their scripts in tools/models (all of them,
# or the ones named, e.g. `bash scripts/models.sh ships/Ferry`). With --check first it remakes
# them into a scratch folder instead and tells, model by model, whether they are the same
# models as the committed ones (tools/models/compare.py). Needs Blender, which the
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

out=assets/models
check=0
if [ "${1:-}" = --check ]; then
  check=1
  shift
  out=$(mktemp -d)
fi
log=$(mktemp)
trap 'rm -f "$log"; [ "$check" = 0 ] || rm -rf "$out"' EXIT
status=0
blender -b --factory-startup -noaudio --python-exit-code 1 -P tools/models/build.py -- "$out" "$@" \
  >"$log" 2>&1 || status=$?
grep -E '^(model:|unknown|usage)' "$log" || true
if [ "$status" -ne 0 ]; then
  cat "$log"
  exit "$status"
fi
# Debian's Python, which has the numpy installed above (another python3 may come first on PATH).
if [ "$check" = 1 ]; then /usr/bin/python3 tools/models/compare.py assets/models "$out" "$@"; fi
