#!/usr/bin/env bash
# Configures and builds all three builds (native, Windows x86_64, Windows i686) into build/ (or BUILD_DIR).
#   build.sh [BUILD_DIR]
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build}
"$top/scripts/setup.sh"
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)"
