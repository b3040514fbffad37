#!/usr/bin/env bash
# The test command: one clang build with AddressSanitizer and UndefinedBehaviorSanitizer
# (libraries also instrumented for libFuzzer), every CTest test, then every fuzz
# target for a short bounded time, then the benchmarks built (not timed here).
#   FUZZ_SECONDS  seconds per fuzz target (default 15; 0 skips fuzzing)
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD=${BUILD_DIR:-build-test}
# Parallel jobs: JOBS, else the cores left over by the machine's current load
# (at least 2), so a shared machine is not overcommitted.
if [ -z "${JOBS:-}" ]; then
  CORES=$(nproc)
  LOAD=$(cut -d' ' -f1 /proc/loadavg | cut -d. -f1)
  JOBS=$(( CORES - LOAD ))
  [ "$JOBS" -lt 2 ] && JOBS=2
  [ "$JOBS" -gt "$CORES" ] && JOBS=$CORES
fi
FUZZ_SECONDS=${FUZZ_SECONDS:-15}

cmake -S . -B "$BUILD" -G Ninja \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="-O1 -g" -DCMAKE_C_FLAGS="-O1 -g" \
  -DENGINE_TESTS=ON -DENGINE_SANITIZE=ON -DENGINE_FUZZ=ON -DENGINE_BENCH=ON >/dev/null
cmake --build "$BUILD" --parallel "$JOBS"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
(cd "$BUILD" && ctest --output-on-failure --parallel "$JOBS" --timeout 600)

# The worker-thread tests again under ThreadSanitizer, in a tree of their own
# (the sanitizer cannot share a build with AddressSanitizer).
TSAN_BUILD="${BUILD}-tsan"
cmake -S . -B "$TSAN_BUILD" -G Ninja \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="-O1 -g" -DCMAKE_C_FLAGS="-O1 -g" \
  -DENGINE_TESTS=ON -DENGINE_TSAN=ON >/dev/null
cmake --build "$TSAN_BUILD" --parallel "$JOBS" --target EngineThreadTests AudioThreadTests
TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1} "$TSAN_BUILD/Tests/EngineThreadTests"
TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1} "$TSAN_BUILD/Tests/AudioThreadTests"

if [ "$FUZZ_SECONDS" != "0" ] && [ -d "$BUILD/Fuzz" ]; then
  bash tools/run-fuzzers.sh "$BUILD/Fuzz" "$FUZZ_SECONDS"
fi
