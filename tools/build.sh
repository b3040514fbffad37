#!/usr/bin/env bash
# Builds the program and libraries (release with debug info) into build/.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DENGINE_TESTS=OFF >/dev/null
cmake --build build --parallel "$(nproc)"
