#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer and runs each from its committed seeds for a few
# seconds, as many at a time as there are cores, about a minute in all. A crash fails the run; the
# input that caused it is kept in build/fuzz/artifacts/ (rerun it: build/fuzz/TARGET FILE).
#   bash scripts/fuzz.sh [SECONDS]    SECONDS: the whole run's fuzzing time (default 45)
# JOBS overrides the number of targets run at a time (default: the number of cores).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
budget=${1:-45}
jobs=${JOBS:-$(nproc)}
dir="$here/build/fuzz"

cmake -S "$here" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DQUORD_FUZZ=ON -DQUORD_TESTS=OFF -DQUORD_BENCH=OFF >/dev/null
cmake --build "$dir" -j "$jobs"

targets=("$dir"/*_fuzz)
count=${#targets[@]}
parallel=$((jobs < count ? jobs : count))
rounds=$(((count + parallel - 1) / parallel))
seconds=$((budget / rounds))
((seconds < 2)) && seconds=2
((seconds > 10)) && seconds=10
echo "== fuzz: $count targets, $seconds s each, $parallel at a time"

# A smaller quarantine for freed memory than AddressSanitizer's 256 MB: a target then needs about
# 160 MB instead of 500 (up to 15 run at once) and runs faster, and a freed block still waits
# through many inputs before it is reused.
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=32}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$dir/artifacts"

# One target: new inputs go to a scratch folder, so the committed seeds stay as they are. The
# entropic power schedule is left off: on these short runs its bookkeeping costs more than half of
# each input's time. Prints "name: N inputs, R per second" or the end of the log on a crash.
run_target() {
  local target=$1 name
  name=$(basename "$target")
  mkdir -p "$work/$name"
  local seeds=()
  [ -d "$here/fuzz/corpus/$name" ] && seeds=("$here/fuzz/corpus/$name")
  if "$target" -max_total_time="$seconds" -max_len=4096 -entropic=0 -print_final_stats=1 \
    -artifact_prefix="$dir/artifacts/$name-" "$work/$name" "${seeds[@]}" >"$work/$name.log" 2>&1; then
    local runs rate
    runs=$(grep -oE '^stat::number_of_executed_units: +[0-9]+' "$work/$name.log" | grep -oE '[0-9]+$')
    rate=$(grep -oE '^stat::average_exec_per_sec: +[0-9]+' "$work/$name.log" | grep -oE '[0-9]+$')
    printf '%-34s %9s inputs, %6s per second\n' "$name:" "$runs" "$rate"
  else
    echo "$name: FAILED"
    tail -n 40 "$work/$name.log"
    return 1
  fi
}
export -f run_target
export work dir here seconds

printf '%s\n' "${targets[@]}" | xargs -P "$parallel" -I{} bash -c 'run_target "$1"' _ {}
