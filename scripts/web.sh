#!/usr/bin/env bash
# Builds the game for phone browsers (build-web/page) and serves it on this machine's network.
#   bash scripts/web.sh               build, then serve on port 8080: open http://<this machine>:8080/
#                                     on a phone on the same network
#   bash scripts/web.sh --port N      serve on another port
#   bash scripts/web.sh --build       build only
#   bash scripts/web.sh --test        build, then play it in Chromium on a phone-sized touch screen
#   bash scripts/web.sh --shots       the same, keeping the test's screenshots in docs/phone
# Installs what is missing first (scripts/setup.sh); nothing else is downloaded.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=serve
port=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --port) port=$2; shift ;;
    --build | --test | --shots) mode=${1#--} ;;
    *) echo "web.sh: unknown option $1 (see the top of scripts/web.sh)" >&2; exit 2 ;;
  esac
  shift
done

HARBOUR_WEB=1 bash scripts/setup.sh
bash scripts/web-deps.sh build-web/deps
export NODE_PATH=/usr/share/nodejs  # emscripten's own tools find Debian's node modules there
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DHARBOUR_WEB_DEPS="$PWD/build-web/deps" \
  >build-web/configure.log 2>&1 || { cat build-web/configure.log >&2; exit 1; }
cmake --build build-web -j"$(nproc)"

case $mode in
  build) ;;
  test) (cd web/test && node --test phone.test.mjs) ;;
  shots) (cd web/test && HARBOUR_PHONE_SHOTS="$PWD/../../docs/phone" node --test phone.test.mjs) ;;
  serve)
    for address in $(hostname -I 2>/dev/null); do echo "web: on a phone, open http://$address:$port/"; done
    echo "web: installing to the home screen and playing offline need https (or this machine's own browser at localhost)"
    exec node web/serve.mjs build-web/page --host 0.0.0.0 --port "$port" ;;
esac
