#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (build-fuzz/) and runs each one on its corpus.
#   bash scripts/fuzz.sh [SECONDS] [TARGET...]
# SECONDS is the time for all targets together (default 60), shared evenly; with no TARGET
# every target runs. The committed corpus (fuzz/corpus/<target>) is only read: inputs the
# fuzzer finds go to build-fuzz/corpus/<target>, crashes to build-fuzz/crashes/<target>, and
# the script fails if any target crashed.
set -euo pipefail
cd "$(dirname "$0")/.."
HARBOUR_FUZZ_SECONDS=${HARBOUR_FUZZ_SECONDS:-1} bash scripts/setup.sh
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(scene prefab build_settings input_script store model)
each=$(( seconds / ${#targets[@]} ))
[ "$each" -ge 1 ] || each=1

CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHARBOUR_FUZZ=ON \
  -DHARBOUR_TESTS=OFF -DHARBOUR_BENCH=OFF >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target $(printf 'fuzz_%s ' "${targets[@]}")

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
failed=0
for t in "${targets[@]}"; do
  work=build-fuzz/corpus/$t crashes=build-fuzz/crashes/$t
  mkdir -p "$work" "$crashes"
  echo "fuzz: $t for ${each}s"
  if ! build-fuzz/fuzz/fuzz_$t "$work" "fuzz/corpus/$t" -dict=fuzz/json.dict -max_total_time="$each" \
      -max_len=65536 -rss_limit_mb=2048 -timeout=10 -artifact_prefix="$crashes/" -print_final_stats=1 \
      >"build-fuzz/fuzz-$t.log" 2>&1; then
    echo "fuzz: $t FAILED, see build-fuzz/fuzz-$t.log and $crashes/"
    tail -40 "build-fuzz/fuzz-$t.log"
    failed=1
  else
    grep -E '^stat::number_of_executed_units|^stat::peak_rss_mb' "build-fuzz/fuzz-$t.log" | sed "s/^/fuzz: $t /"
  fi
done
exit $failed
