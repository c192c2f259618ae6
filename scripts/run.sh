#!/usr/bin/env bash
# Builds the editor and opens its window on a game folder; without one, on a demo game.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/install-deps.sh"
cmake -S "$here" -B "$here/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORD_TESTS=OFF -DQUORD_BENCH=OFF >/dev/null
cmake --build "$here/build/release" --target quord
game=${1:-}
if [ -z "$game" ]; then
  game="$here/demo-game"
  [ -e "$game/UFOEXE/UFO2P.EXE" ] || "$here/build/release/quord" --make-demo "$game"
fi
exec "$here/build/release/quord" "$game"
