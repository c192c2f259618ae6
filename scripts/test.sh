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
  bash "$here/scripts/fuzz.sh"
fi
