#!/usr/bin/env bash
# Builds every benchmark program in the test command's sanitizer tree, which
# tools/test.sh leaves them out of (they are run by hand, not by a test run, and
# compiling them would lengthen it). CI runs this after the test command so the
# benchmarks keep compiling; the libraries are already built, so only the
# benchmark sources compile. For real numbers build them without sanitizers
# (README, Benchmarks).
#   BUILD_DIR  the tree (default build-test)
#   JOBS       parallel compile jobs (default 2)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD_DIR:-build-test}
[ -f "$BUILD/CMakeCache.txt" ] || { echo "build-benchmarks: run tools/test.sh first (no $BUILD)"; exit 1; }
start=$SECONDS
cmake -S . -B "$BUILD" -DENGINE_BENCH=ON >/dev/null
cmake --build "$BUILD" --parallel "${JOBS:-2}"
count=$(find "$BUILD/Bench" -maxdepth 1 -type f -name 'bench_*' -perm -u+x | wc -l)
echo "build-benchmarks: $count benchmark programs built in $(( SECONDS - start )) s"
