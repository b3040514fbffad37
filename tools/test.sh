#!/usr/bin/env bash
# The test command: one clang build with AddressSanitizer and UndefinedBehaviorSanitizer
# (libraries also instrumented for libFuzzer; the benchmarks are left to
# tools/build-benchmarks.sh, which CI runs after this), every
# CTest test, the program run headless once, the worker-thread tests under ThreadSanitizer in a tree of their own,
# then every fuzz target for a short bounded time.
#   FUZZ_SECONDS  seconds per fuzz target (default 8; 0 skips fuzzing)
#   BUILD_DIR     the sanitizer tree (default build-test; the thread tree is <BUILD_DIR>-tsan)
#   JOBS          parallel jobs (default: the cores the machine's load leaves, at least 2)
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
export JOBS
FUZZ_SECONDS=${FUZZ_SECONDS:-8}

# lld links the many test, fuzz and benchmark programs several times faster than ld.
LINKER_FLAGS=""
command -v ld.lld >/dev/null && LINKER_FLAGS="-fuse-ld=lld"
# The sanitizer trees' own build flags: the engine at -O1 with line tables, all
# the sanitizers' reports need (the Debug type's own -g would add full debug
# information: a quarter more compile time and much larger objects to link).
CLANG_TREE=(-G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
            -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DCMAKE_C_FLAGS_DEBUG="-O1 -g1" -DENGINE_UNITY_BUILD=ON
            -DCMAKE_EXE_LINKER_FLAGS="$LINKER_FLAGS")

phase_start=$SECONDS
phase() { # phase NAME: prints the time the phase before took
  echo "test.sh: $1 took $(( SECONDS - phase_start )) s"
  phase_start=$SECONDS
}

cmake -S . -B "$BUILD" "${CLANG_TREE[@]}" \
  -DENGINE_TESTS=ON -DENGINE_SANITIZE=ON -DENGINE_FUZZ=ON -DENGINE_BENCH=OFF >/dev/null
cmake --build "$BUILD" --parallel "$JOBS"
phase "building"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# Each test program runs whole (or in a few shards), the longest first.
(cd "$BUILD" && ctest --output-on-failure --parallel "$JOBS" --timeout 1800)
phase "tests"

# The program itself, headless, as the README runs it: 60 frames and a picture.
PROGRAM_DOCS=$(mktemp -d)
ENGINE_DOCUMENTS_DIR="$PROGRAM_DOCS" ALSOFT_DRIVERS=null MESA_SHADER_CACHE_DISABLE=true \
  "$BUILD/Projects/Vozurur/vozurur" --headless --frames 60 --screenshot shot.png >"$PROGRAM_DOCS/run.log" 2>&1 ||
  { cat "$PROGRAM_DOCS/run.log"; echo "test.sh: vozurur --headless failed"; exit 1; }
test -s "$PROGRAM_DOCS/shot.png" || { echo "test.sh: vozurur saved no screenshot"; exit 1; }
echo "test.sh: vozurur --headless --frames 60 --screenshot shot.png: exit 0, $(stat -c %s "$PROGRAM_DOCS/shot.png") byte picture"
rm -rf "$PROGRAM_DOCS"
phase "program"

# The worker-thread tests again under ThreadSanitizer, in a tree of their own
# (the sanitizer cannot share a build with AddressSanitizer): that tree builds
# only its test programs and what they link (with line tables, all its reports
# need), and CTest runs them.
TSAN_BUILD="${BUILD}-tsan"
cmake -S . -B "$TSAN_BUILD" "${CLANG_TREE[@]}" \
  -DENGINE_TESTS=ON -DENGINE_TSAN=ON >/dev/null
cmake --build "$TSAN_BUILD" --parallel "$JOBS"
(cd "$TSAN_BUILD" && TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1} \
  ctest --output-on-failure --parallel "$JOBS" --timeout 1800)
phase "thread tests"

if [ "$FUZZ_SECONDS" != "0" ] && [ -d "$BUILD/Fuzz" ]; then
  bash tools/run-fuzzers.sh "$BUILD/Fuzz" "$FUZZ_SECONDS"
  phase "fuzzing"
fi
