#!/usr/bin/env bash
# Builds benchmark programs with the packed content they read.
#   tools/build-benchmarks.sh [bench_NAME...]
# The programs named (every benchmark when none is) and the content go into
# BUILD_DIR/Bench and BUILD_DIR/content. A tree that does not exist yet is
# made as a release build without sanitizers and tests (the tree to measure
# in); an existing tree keeps its own flags and only gets the benchmarks
# turned on (CI builds them this way in the test command's tree after the
# tests, so they keep compiling).
#   BUILD_DIR  the tree (default build-bench)
#   JOBS       parallel compile jobs (default 2)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD_DIR:-build-bench}
JOBS=${JOBS:-2}

for name in "$@"; do
  if [ ! -f "Bench/$name.cpp" ]; then
    echo "build-benchmarks: no benchmark $name (the benchmarks are Bench/bench_*.cpp)" >&2
    exit 1
  fi
done

start=$SECONDS
if [ -f "$BUILD/CMakeCache.txt" ]; then
  cmake -S . -B "$BUILD" -DENGINE_BENCH=ON >/dev/null
else
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DENGINE_TESTS=OFF -DENGINE_BENCH=ON >/dev/null
fi
if [ $# -gt 0 ]; then
  cmake --build "$BUILD" --parallel "$JOBS" --target engine_content "$@"
else
  cmake --build "$BUILD" --parallel "$JOBS"
fi
programs=("$@")
[ $# -gt 0 ] || mapfile -t programs < <(find Bench -maxdepth 1 -name 'bench_*.cpp' -printf '%f\n' | sed 's/\.cpp$//' | sort)
for name in "${programs[@]}"; do
  [ -x "$BUILD/Bench/$name" ] || { echo "build-benchmarks: $BUILD/Bench/$name was not built" >&2; exit 1; }
done
echo "build-benchmarks: ${#programs[@]} benchmark programs and the content in $BUILD, $(( SECONDS - start )) s"
