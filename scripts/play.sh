#!/usr/bin/env bash
# Installs what is missing, builds a release build and starts the game. Arguments go to the game,
# for example: scripts/play.sh --headless --seconds 30
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$ROOT/scripts/install-deps.sh"
BUILD="$ROOT/build-release"
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCOINPUSHER_BUILD_TESTS=OFF \
  -DCOINPUSHER_BUILD_BENCH=OFF >/dev/null
cmake --build "$BUILD" --target coinpusher
exec "$BUILD/tools/coinpusher" "$@"
