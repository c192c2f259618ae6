#!/usr/bin/env bash
# Installs the Debian packages the editor needs to build, run and test, when any is missing:
# the compiler and build tools, SDL2, zlib and GNU Unifont for the program, GoogleTest and Google
# Benchmark for the tests and benchmarks, and clang with its runtime libraries (libFuzzer and the
# sanitizers) for the fuzz targets.
set -euo pipefail
packages=(build-essential cmake ninja-build pkg-config libsdl2-dev zlib1g-dev unifont
          libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "Not root and no sudo: install these packages as root, then run again: ${missing[*]}" >&2
    exit 1
  fi
  sudo_cmd=(sudo)
fi
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
