#!/usr/bin/env bash
# Builds the game and runs every test twice: in a normal build, then in a build with
# AddressSanitizer and UndefinedBehaviorSanitizer; then builds the phone-browser version and
# plays it in Chromium (when the web toolchain is installed; setup.sh installs it unless
# HARBOUR_WEB=0). Installs what is missing first.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)

# Line tables only (-g1): stack traces keep their files and lines, and the build takes a
# third less time than with full debugging information.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DHARBOUR_SANITIZE=ON -DHARBOUR_BENCH=OFF >/dev/null
cmake --build build-asan -j"$jobs"
# The software GL driver keeps a few hundred bytes of its own until exit, so the tests that
# draw run without leak checking; everything else is checked for leaks too.
drawing='RenderScreenshot|GlRendererTest|DrawBudget|WindowedRun'
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 ctest --test-dir build-asan --output-on-failure -j"$jobs" -E "$drawing"
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 ctest --test-dir build-asan --output-on-failure -j"$jobs" -R "$drawing"

# A short fuzz run, only when asked: HARBOUR_FUZZ_SECONDS=60 bash scripts/test.sh (README).
if [ -n "${HARBOUR_FUZZ_SECONDS:-}" ]; then bash scripts/fuzz.sh "$HARBOUR_FUZZ_SECONDS"; fi

if command -v emcc >/dev/null && [ -x /usr/bin/chromium ] && [ -d web/test/node_modules/playwright-core ]; then
  bash scripts/web.sh --test
else
  echo "test: no web toolchain (emscripten, chromium, web/test/node_modules); the browser build is not tested"
fi
