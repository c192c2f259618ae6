#!/usr/bin/env bash
# Builds everything and runs every test: once plainly, once under AddressSanitizer and
# UndefinedBehaviorSanitizer, then each fuzz target for a few seconds.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/install-deps.sh"
jobs=$(nproc)
for flavour in plain sanitize; do
  dir="$here/build/test-$flavour"
  sanitize=OFF
  [ "$flavour" = sanitize ] && sanitize=ON
  cmake -S "$here" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORD_SANITIZE=$sanitize >/dev/null
  cmake --build "$dir" -j "$jobs"
  echo "== tests ($flavour)"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 300
done

# The readers of outside files under the fuzzer for a few seconds each. A crash fails the run and
# leaves its input in build/fuzz/crashes/.
dir="$here/build/fuzz"
cmake -S "$here" -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DQUORD_FUZZ=ON -DQUORD_TESTS=OFF \
  -DQUORD_BENCH=OFF >/dev/null
cmake --build "$dir" -j "$jobs"
mkdir -p "$dir/crashes"
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
for target in "$dir"/*_fuzz; do
  name=$(basename "$target")
  echo "== fuzz $name"
  mkdir -p "$corpus/$name"
  if ! "$target" -max_total_time=10 -max_len=4096 -artifact_prefix="$dir/crashes/$name-" \
      "$corpus/$name" >"$dir/$name.log" 2>&1; then
    tail -n 60 "$dir/$name.log"
    echo "$name failed: its input is in $dir/crashes/, its whole output in $dir/$name.log" >&2
    exit 1
  fi
  tail -n 1 "$dir/$name.log"
done
