#pragma once
// Runs the benchmarks and, after the table, prints for each engine/floor pair
// "ratio <pair name> = <engine time / floor time>" from real time, then the
// same from CPU time as "ratio <pair name> (cpu) = ..." (on a loaded machine
// the CPU ratio is the steadier one). With repetitions the ratio is of the two
// medians and a further line gives the spread of the repetition-by-repetition
// ratios; it works whether the console shows every repetition or only the
// aggregates.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace Bench {

struct RatioPair
{
    const char* name;   // printed after "ratio "
    const char* engine; // function name of the engine's benchmark, e.g. "BM_DeviceBoxes"
    const char* floor;  // function name of the fair floor
};

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    // Colours only on a terminal, so "ratio" starts its line in a saved log.
    explicit RatioReporter(std::vector<RatioPair> pairs)
        : benchmark::ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular), m_Pairs(std::move(pairs))
    {
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            const double fUnit = benchmark::GetTimeUnitMultiplier(run.time_unit);
            const double fReal = run.GetAdjustedRealTime() / fUnit, fCpu = run.GetAdjustedCPUTime() / fUnit;
            const std::string& name = run.run_name.function_name;
            if (run.run_type == Run::RT_Iteration) {
                m_Real[name].repetitions.push_back(fReal);
                m_Cpu[name].repetitions.push_back(fCpu);
            } else if (run.aggregate_name == "median") {
                m_Real[name].median = fReal;
                m_Cpu[name].median = fCpu;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        GetOutputStream().flush();
        for (const RatioPair& pair : m_Pairs) {
            PrintRatio(pair.name, m_Real[pair.engine], m_Real[pair.floor]);
            PrintRatio(std::string(pair.name) + " (cpu)", m_Cpu[pair.engine], m_Cpu[pair.floor]);
        }
        fflush(stdout);
    }

private:
    struct Times;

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
        printf("repetition ratios %s = %.3f to %.3f\n", name.c_str(), fLow, fHigh);
    }

    struct Times
    {
        std::vector<double> repetitions; // seconds per iteration
        double median = 0.0;             // from the aggregate line, when repetitions are aggregated

        double Typical() const
        {
            if (repetitions.empty())
                return median;
            std::vector<double> sorted(repetitions);
            std::sort(sorted.begin(), sorted.end());
            const size_t n = sorted.size();
            return n % 2 ? sorted[n / 2] : 0.5 * (sorted[n / 2 - 1] + sorted[n / 2]);
        }
    };

    std::vector<RatioPair> m_Pairs;
    std::map<std::string, Times> m_Real; // by function name
    std::map<std::string, Times> m_Cpu;
};

// The body of a benchmark program's main.
inline int RunWithRatios(int argc, char** argv, std::vector<RatioPair> pairs)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter(std::move(pairs));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace Bench
