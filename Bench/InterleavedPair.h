#pragma once
// Times an engine side and its floor against each other within one benchmark
// run, in interleaved blocks of frames: after untimed warm frames of each side
// and untimed rounds in both orders, every benchmark iteration is one round of
// a block of each side, the side that goes first changing from round to round.
// Each round gives one block ratio (engine time / floor time of the same number of frames), taken over a
// few milliseconds in which both sides met the same machine; a quiet or busy
// stretch of a shared machine thus moves both sides of a ratio instead of one.
// The sides' own frame numbers run on from block to block.
// The shared reporter (BenchRatio.h) prints the median block ratio of every
// pair, pooled over repetitions, with its spread.
//
//   void BM_Pair(benchmark::State& state) {
//       Bench::RunPair(state, "pipeline / hand batch", {EngineFrame}, {FloorFrame, nullptr, ForgetBindings});
//   }
//   BENCHMARK(BM_Pair)->Iterations(40)->Unit(benchmark::kMillisecond);
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "SmokeRun.h"

namespace Bench {

struct PairSide
{
    PairSide(std::function<void(int)> frameFunction, std::function<void()> enterFunction = nullptr,
             std::function<void()> leaveFunction = nullptr)
        : frame(std::move(frameFunction)), enter(std::move(enterFunction)), leave(std::move(leaveFunction))
    {
    }

    std::function<void(int)> frame; // one whole frame, given its number; GL sides end it with glFinish
    std::function<void()> enter;    // untimed, before each block of this side (optional)
    std::function<void()> leave;    // untimed, after each block of this side (optional)
};

struct PairOptions
{
    int warmFrames = 5;  // untimed frames of each side before the first round
    int warmRounds = 2;  // then untimed rounds in both orders
    int blockFrames = 8; // frames in each side's block
    // When given (Bench::AllocationCount of CountingAllocator.h), the
    // allocations of the engine's timed frames are counted.
    unsigned long long (*allocationCount)() = nullptr;
    // When given (Bench::DriverAllocationCount), the GL and audio drivers' allocations
    // of both sides' timed frames are counted.
    unsigned long long (*driverAllocationCount)() = nullptr;
};

// What the rounds of one pair gave, over every run and repetition.
struct PairRecord
{
    std::string name;
    std::vector<double> blockRatios;  // engine / floor, one a round
    std::vector<double> engineFrames; // seconds a frame, one a round
    std::vector<double> floorFrames;
    // CPU seconds a frame of the benchmark's own thread, one a round: what a
    // side costs the thread that submits, beside what the driver's threads do.
    std::vector<double> engineThreadFrames;
    std::vector<double> floorThreadFrames;
    unsigned long long engineAllocations = 0;
    unsigned long long engineCountedFrames = 0; // frames whose allocations were counted
    unsigned long long engineDriverAllocations = 0;
    unsigned long long floorDriverAllocations = 0;
    unsigned long long driverCountedFrames = 0; // frames of each side whose driver allocations were counted
};

// Every pair run so far, in the order each first ran.
inline std::vector<PairRecord>& PairRecords()
{
    static std::vector<PairRecord> s_Records;
    return s_Records;
}

inline PairRecord& FindPairRecord(const std::string& name)
{
    std::vector<PairRecord>& records = PairRecords();
    for (PairRecord& record : records)
        if (record.name == name)
            return record;
    records.push_back(PairRecord());
    records.back().name = name;
    return records.back();
}

inline double Median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

// The value below which that fraction of the values lie (linear between neighbours).
inline double Quantile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const double at = fraction * double(values.size() - 1);
    const size_t low = size_t(at);
    const size_t high = std::min(low + 1, values.size() - 1);
    return values[low] + (values[high] - values[low]) * (at - double(low));
}

namespace Detail {

struct Counter
{
    unsigned long long (*count)(); // null: not counted
    unsigned long long* total;     // what a block's count is added to
};

inline double ThreadSeconds()
{
    timespec now = {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

struct BlockTime
{
    double real = 0.0;   // seconds
    double thread = 0.0; // CPU seconds of this thread
};

struct SideClock
{
    const PairSide& side;
    int frame = 0; // continues from block to block, so animations run on

    // The time of count frames; what they allocate is added to the counters' totals.
    BlockTime Block(int count, Counter first = {nullptr, nullptr}, Counter second = {nullptr, nullptr})
    {
        if (side.enter)
            side.enter();
        const unsigned long long firstBefore = first.count ? first.count() : 0;
        const unsigned long long secondBefore = second.count ? second.count() : 0;
        const double threadStart = ThreadSeconds();
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < count; ++i)
            side.frame(frame++);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        BlockTime time;
        time.real = elapsed.count();
        time.thread = ThreadSeconds() - threadStart;
        if (first.count)
            *first.total += first.count() - firstBefore;
        if (second.count)
            *second.total += second.count() - secondBefore;
        if (side.leave)
            side.leave();
        return time;
    }
};

} // namespace Detail

// Runs the pair in the state's iterations, one round each (see the top of the file).
inline void RunPair(benchmark::State& state, const std::string& name, const PairSide& engine, const PairSide& floor,
                    const PairOptions& options = PairOptions())
{
    Detail::SideClock engineClock{engine};
    Detail::SideClock floorClock{floor};
    const bool bSmoke = SmokeRun(); // one frame where there would be many
    engineClock.Block(bSmoke ? 1 : options.warmFrames);
    floorClock.Block(bSmoke ? 1 : options.warmFrames);
    // Then untimed rounds in both orders: a driver that compiles state
    // variants lazily meets every switch between the sides before timing.
    const int frames = bSmoke ? 1 : std::max(1, options.blockFrames);
    for (int round = 0; round < (bSmoke ? 0 : options.warmRounds); ++round) {
        engineClock.Block(frames);
        floorClock.Block(frames);
        floorClock.Block(frames);
        engineClock.Block(frames);
    }

    PairRecord& record = FindPairRecord(name);
    const size_t firstRound = record.blockRatios.size();
    // Room for every round, so the record grows outside the counted blocks only once.
    const size_t rounds = firstRound + size_t(state.max_iterations);
    record.blockRatios.reserve(rounds);
    record.engineFrames.reserve(rounds);
    record.floorFrames.reserve(rounds);
    record.engineThreadFrames.reserve(rounds);
    record.floorThreadFrames.reserve(rounds);
    const Detail::Counter engineAllocations{options.allocationCount, &record.engineAllocations};
    const Detail::Counter engineDriver{options.driverAllocationCount, &record.engineDriverAllocations};
    const Detail::Counter floorDriver{options.driverAllocationCount, &record.floorDriverAllocations};
    bool engineFirst = true;
    for (auto _ : state) {
        Detail::BlockTime engineTime, floorTime;
        if (engineFirst) {
            engineTime = engineClock.Block(frames, engineAllocations, engineDriver);
            floorTime = floorClock.Block(frames, floorDriver);
        } else {
            floorTime = floorClock.Block(frames, floorDriver);
            engineTime = engineClock.Block(frames, engineAllocations, engineDriver);
        }
        engineFirst = !engineFirst;
        record.blockRatios.push_back(floorTime.real > 0.0 ? engineTime.real / floorTime.real : 0.0);
        record.engineFrames.push_back(engineTime.real / frames);
        record.floorFrames.push_back(floorTime.real / frames);
        record.engineThreadFrames.push_back(engineTime.thread / frames);
        record.floorThreadFrames.push_back(floorTime.thread / frames);
        if (options.allocationCount)
            record.engineCountedFrames += static_cast<unsigned long long>(frames);
        if (options.driverAllocationCount)
            record.driverCountedFrames += static_cast<unsigned long long>(frames);
    }
    // This run's own figures in the table; the reporter prints the pooled ones.
    const std::vector<double> ratios(record.blockRatios.begin() + std::ptrdiff_t(firstRound), record.blockRatios.end());
    const std::vector<double> engineFrames(record.engineFrames.begin() + std::ptrdiff_t(firstRound),
                                           record.engineFrames.end());
    const std::vector<double> floorFrames(record.floorFrames.begin() + std::ptrdiff_t(firstRound),
                                          record.floorFrames.end());
    state.counters["ratio"] = Median(ratios);
    state.counters["engine_ms"] = Median(engineFrames) * 1e3;
    state.counters["floor_ms"] = Median(floorFrames) * 1e3;
}

} // namespace Bench
