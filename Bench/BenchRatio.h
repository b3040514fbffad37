#pragma once
// The reporter every benchmark program prints through. After the table it
// prints one headline a pair, "ratio <pair name> = <engine time / floor time>",
// at the start of its own line whatever the flags (repetitions, aggregates
// only), then the counts the program adds, each "<what> = <number>".
//  - Interleaved pairs (InterleavedPair.h, every pair that draws through GL):
//    the median of the block ratios of all rounds and repetitions, then the
//    spread of those ratios, the frame times of both sides and, when counted,
//    the engine's allocations a frame.
//  - Pairs of two separate benchmarks (CPU work on its own thread): the ratio
//    of the two real-time medians; with repetitions also the spread of the
//    repetition-by-repetition ratios.
// CPU time stays in the table: a GL driver's threads are not the benchmark's.
// Colours only on a terminal, so a saved log holds no escape codes.
// A benchmark that could not run (no content, no GL context, a floor that
// does not do the engine's work) makes the program end with status 1, its
// reason on standard error: a run that measured nothing never reads as a
// success.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <ostream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "InterleavedPair.h"
#include "SmokeRun.h"

namespace Bench {

// "<what> = <number>" lines printed after the ratios, in the order first set;
// setting a line again replaces its number. NaN prints "unavailable".
inline std::vector<std::pair<std::string, double>>& ReportedCounts()
{
    static std::vector<std::pair<std::string, double>> s_Counts;
    return s_Counts;
}

inline void SetCount(const std::string& what, double value)
{
    for (auto& count : ReportedCounts())
        if (count.first == what) {
            count.second = value;
            return;
        }
    ReportedCounts().emplace_back(what, value);
}

struct RatioPair
{
    const char* name;   // printed after "ratio "
    const char* engine; // function name of the engine's benchmark, e.g. "BM_DeviceBoxes"
    const char* floor;  // function name of the fair floor
};

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    explicit RatioReporter(std::vector<RatioPair> pairs = {})
        : benchmark::ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular), m_Pairs(std::move(pairs))
    {
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred) {
                const std::string failure = run.run_name.function_name + ": " + run.error_message;
                if (std::find(m_Failures.begin(), m_Failures.end(), failure) == m_Failures.end())
                    m_Failures.push_back(failure);
                continue;
            }
            const double fUnit = benchmark::GetTimeUnitMultiplier(run.time_unit);
            const double fReal = run.GetAdjustedRealTime() / fUnit;
            const std::string& name = run.run_name.function_name;
            if (run.run_type == Run::RT_Iteration)
                m_Real[name].repetitions.push_back(fReal);
            else if (run.aggregate_name == "median")
                m_Real[name].median = fReal;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        GetOutputStream().flush();
        fflush(stdout);
        for (const RatioPair& pair : m_Pairs)
            PrintRatio(pair.name, m_Real[pair.engine], m_Real[pair.floor]);
        for (const PairRecord& record : PairRecords())
            PrintPair(record);
        for (const auto& count : ReportedCounts())
            PrintCount(count.first, count.second);
        fflush(stdout);
    }

    // After the run: each benchmark that could not run, with its reason, on
    // standard error. True when there was one.
    bool ReportFailures(const char* program) const
    {
        for (const std::string& failure : m_Failures)
            fprintf(stderr, "%s: could not run %s\n", program, failure.c_str());
        return !m_Failures.empty();
    }

private:
    struct Times;

    // Whole numbers in full, others to six significant digits; NaN for a
    // figure that could not be measured.
    static void PrintCount(const std::string& what, double value)
    {
        if (std::isnan(value))
            printf("%s = unavailable\n", what.c_str());
        else if (value == std::floor(value) && std::fabs(value) < 1e15)
            printf("%s = %.0f\n", what.c_str(), value);
        else
            printf("%s = %g\n", what.c_str(), value);
    }

    static void PrintPair(const PairRecord& record)
    {
        if (record.blockRatios.empty())
            return;
        const std::vector<double>& ratios = record.blockRatios;
        const char* name = record.name.c_str();
        printf("ratio %s = %.3f\n", name, Median(ratios));
        printf("block ratio spread (%s) = %.3f to %.3f, middle half of %zu blocks; all %.3f to %.3f\n", name,
               Quantile(ratios, 0.25), Quantile(ratios, 0.75), ratios.size(), Quantile(ratios, 0.0),
               Quantile(ratios, 1.0));
        printf("engine frame ms (%s) = %.4f\n", name, Median(record.engineFrames) * 1e3);
        printf("floor frame ms (%s) = %.4f\n", name, Median(record.floorFrames) * 1e3);
        printf("engine benchmark-thread cpu ms a frame (%s) = %.4f\n", name, Median(record.engineThreadFrames) * 1e3);
        printf("floor benchmark-thread cpu ms a frame (%s) = %.4f\n", name, Median(record.floorThreadFrames) * 1e3);
        if (record.engineCountedFrames > 0)
            printf("allocations per frame (%s) = %g\n", name,
                   double(record.engineAllocations) / double(record.engineCountedFrames));
        if (record.driverCountedFrames > 0) {
            const double frames = double(record.driverCountedFrames);
            printf("GL and audio driver allocations per frame, engine side (%s) = %g\n", name,
                   double(record.engineDriverAllocations) / frames);
            printf("GL and audio driver allocations per frame, floor side (%s) = %g\n", name,
                   double(record.floorDriverAllocations) / frames);
        }
    }

    static void PrintRatio(const std::string& name, const Times& engine, const Times& floor)
    {
        const double fEngine = engine.Typical(), fFloor = floor.Typical();
        if (fEngine <= 0.0 || fFloor <= 0.0)
            return;
        printf("ratio %s = %.3f\n", name.c_str(), fEngine / fFloor);
        const size_t nCount = std::min(engine.repetitions.size(), floor.repetitions.size());
        if (nCount < 2)
            return;
        double fLow = 0.0, fHigh = 0.0;
        for (size_t i = 0; i < nCount; ++i) {
            const double fRatio = engine.repetitions[i] / floor.repetitions[i];
            fLow = i == 0 ? fRatio : std::min(fLow, fRatio);
            fHigh = i == 0 ? fRatio : std::max(fHigh, fRatio);
        }
        printf("repetition ratio spread (%s) = %.3f to %.3f\n", name.c_str(), fLow, fHigh);
    }

    struct Times
    {
        std::vector<double> repetitions; // seconds per iteration
        double median = 0.0;             // from the aggregate line, when repetitions are aggregated

        double Typical() const { return repetitions.empty() ? median : Median(repetitions); }
    };

    std::vector<RatioPair> m_Pairs;
    std::map<std::string, Times> m_Real; // by function name
    std::vector<std::string> m_Failures; // "<function name>: <reason>", each once
};

// The body of a benchmark program's main: 0 when every benchmark ran, 1 when
// one could not (its reason on standard error) or an argument was unknown.
inline int RunWithRatios(int argc, char** argv, std::vector<RatioPair> pairs = {})
{
    // A smoke run (SmokeRun.h) times the benchmarks that set no time of their
    // own for a moment only; the caller's flags still come after.
    std::vector<char*> arguments(argv, argv + argc);
    char smokeTime[] = "--benchmark_min_time=0.001";
    if (SmokeRun())
        arguments.insert(arguments.begin() + 1, smokeTime);
    arguments.push_back(nullptr);
    argc = int(arguments.size()) - 1;
    argv = arguments.data();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter(std::move(pairs));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.ReportFailures(argv[0]) ? 1 : 0;
}

} // namespace Bench
