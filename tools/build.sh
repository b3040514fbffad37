#!/usr/bin/env bash
# Builds the engine libraries, the tools, the packed content and the program
# build/Projects/Vozurur/vozurur (release with debug info, no tests) into build/.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DENGINE_TESTS=OFF >/dev/null
cmake --build build --parallel "$(nproc)"
