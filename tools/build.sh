#!/usr/bin/env bash
# Builds the engine libraries (release with debug info, no tests) into build/;
# the game program joins once the application runtime exists.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DENGINE_TESTS=OFF >/dev/null
cmake --build build --parallel "$(nproc)"
