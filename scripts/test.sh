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

# The readers of outside files under the fuzzer for a few seconds each (clang comes with the set-up).
# A crash fails the run and leaves its input in build/fuzz/artifacts/.
bash "$here/scripts/fuzz.sh"
