#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace Bench {

// Wall-clock and processor seconds of one iteration.
struct Timing
{
    double wall = 0;
    double cpu = 0;
};

// The console report, plus the time per iteration and the user counters of every benchmark for the
// figures printed after the run: the median of the repetitions where there are several, as other work
// on the machine only ever adds time.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override;

    // Zero when the benchmark did not run.
    Timing TimingOf(const std::string& name) const;
    // Zero when the benchmark did not run or set no such counter.
    double CounterOf(const std::string& name, const std::string& counter) const;

private:
    struct Figures
    {
        Timing timing;
        benchmark::UserCounters counters;
    };

    const Figures* FiguresOf(const std::string& name) const;

    std::map<std::string, Figures> m_medians;
    std::map<std::string, Figures> m_lastRuns;
};

// Initialises Google Benchmark with these flags in front of the command line's, so that a flag given
// there still wins. Returns false when the command line holds an argument it does not know.
bool InitializeWithDefaults(int argc, char** argv, std::vector<std::string> defaults);

} // namespace Bench
