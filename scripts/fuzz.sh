#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer (AddressSanitizer and
# UndefinedBehaviorSanitizer on) in build/fuzz and runs each for SECONDS
# (default 60), one job at a time and at low priority, starting from its
# seeds in tests/fuzz/corpus/. Prints, per target, the inputs run and the
# crashes found; crashing inputs are kept in build/fuzz/runs/<target>/.
#   fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
shift || true
tree="$root/build/fuzz"

bash "$root/scripts/setup.sh"

[ -f "$tree/CMakeCache.txt" ] || cmake -S "$root" -B "$tree" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DONDIRA_FUZZ=ON >/dev/null
cmake --build "$tree" -j "$(nproc 2>/dev/null || echo 2)" --target fuzz_targets >/dev/null

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for seeds in "$root"/tests/fuzz/corpus/*/; do targets+=("$(basename "$seeds")"); done
fi

total_runs=0
total_crashes=0
printf '%-28s %14s %8s\n' target inputs crashes
for name in "${targets[@]}"; do
  work="$tree/runs/$name"
  mkdir -p "$work/corpus"
  rm -f "$work"/fuzz-*.log
  # -jobs=1 runs the fuzzer as one child writing fuzz-0.log in its folder.
  (cd "$work" && nice -n 10 "$tree/tests/fuzz/fuzz_$name" -jobs=1 -workers=1 \
     -max_total_time="$seconds" -artifact_prefix="$work/" -print_final_stats=1 \
     "$work/corpus" "$root/tests/fuzz/corpus/$name" >/dev/null 2>&1) || true
  runs=$(grep -ho 'stat::number_of_executed_units: *[0-9]*' "$work"/fuzz-*.log 2>/dev/null |
         awk '{ s += $2 } END { print s + 0 }')
  crashes=$(find "$work" -maxdepth 1 \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' \
            -o -name 'oom-*' \) | wc -l)
  printf '%-28s %14s %8s\n' "$name" "$runs" "$crashes"
  total_runs=$((total_runs + runs))
  total_crashes=$((total_crashes + crashes))
done
printf '%-28s %14s %8s\n' total "$total_runs" "$total_crashes"
