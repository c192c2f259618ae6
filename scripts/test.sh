#!/usr/bin/env bash
# Builds everything and runs every test: once plainly, once under AddressSanitizer and
# UndefinedBehaviorSanitizer.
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

# The readers of outside files under the fuzzer for a few seconds each, where clang is at hand.
if command -v clang++ >/dev/null 2>&1; then
  dir="$here/build/fuzz"
  cmake -S "$here" -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DQUORD_FUZZ=ON -DQUORD_TESTS=OFF \
    -DQUORD_BENCH=OFF >/dev/null
  cmake --build "$dir" -j "$jobs"
  for target in "$dir"/*_fuzz; do
    corpus=$(mktemp -d)
    echo "== fuzz $(basename "$target")"
    "$target" -max_total_time=10 -max_len=4096 "$corpus" 2>&1 | tail -n 1
    rm -rf "$corpus"
  done
fi
