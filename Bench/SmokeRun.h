#pragma once
// BENCH_SMOKE=1 runs every benchmark as briefly as it runs at all: the
// set-up whole (content, GL context, the floor's checks), then a round or
// two of each pair and the ratio lines. Its figures mean nothing; it shows
// that a program works as the README runs it (the README's own test does
// this). The registrations take their counts through these helpers:
//   BENCHMARK(BM_Pair)->Iterations(Bench::Rounds(30));
//   BENCHMARK(BM_Loop)->MinTime(Bench::MinSeconds(0.5))->Repetitions(Bench::Repeats(5));
#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace Bench {

inline bool SmokeRun()
{
    static const bool s_bSmoke = [] {
        const char* const value = std::getenv("BENCH_SMOKE");
        return value && *value && std::strcmp(value, "0") != 0;
    }();
    return s_bSmoke;
}

// Benchmark iterations (a pair's rounds, a loop's frames).
inline int Rounds(int count)
{
    return SmokeRun() ? std::min(count, 2) : count;
}

inline double MinSeconds(double seconds)
{
    return SmokeRun() ? std::min(seconds, 0.001) : seconds;
}

inline int Repeats(int count)
{
    return SmokeRun() ? 1 : count;
}

} // namespace Bench
