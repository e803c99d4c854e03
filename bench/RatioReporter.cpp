/*
 * Keeps the time per iteration and user counters of each run before handing the runs on to the
 * console reporter, and looks them up by function name. Median aggregates and plain iteration runs
 * go into separate maps, lookups try the median first, and a later run of a name overwrites an
 * earlier one.
 */
#include "bench/RatioReporter.h"

namespace Bench {

void RatioReporter::ReportRuns(const std::vector<Run>& runs)
{
    for (const Run& run : runs) {
        if (run.error_occurred || run.iterations == 0)
            continue;
        // Accumulated seconds divided by iterations: 0.9 s over 300 iterations gives 3 ms per
        // iteration.
        const Figures figures{{run.real_accumulated_time / double(run.iterations),
                               run.cpu_accumulated_time / double(run.iterations)},
                              run.counters};
        if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
            m_medians[run.run_name.function_name] = figures;
        else if (run.run_type == Run::RT_Iteration)
            m_lastRuns[run.run_name.function_name] = figures;
    }
    ConsoleReporter::ReportRuns(runs);
}

const RatioReporter::Figures* RatioReporter::FiguresOf(const std::string& name) const
{
    // Medians first, so a repeated benchmark reports its median rather than its last repetition.
    for (const auto* figures : {&m_medians, &m_lastRuns}) {
        if (const auto found = figures->find(name); found != figures->end())
            return &found->second;
    }
    return nullptr;
}

Timing RatioReporter::TimingOf(const std::string& name) const
{
    const Figures* figures = FiguresOf(name);
    return figures != nullptr ? figures->timing : Timing{};
}

double RatioReporter::CounterOf(const std::string& name, const std::string& counter) const
{
    const Figures* figures = FiguresOf(name);
    if (figures == nullptr)
        return 0;
    const auto found = figures->counters.find(counter);
    return found != figures->counters.end() ? found->second.value : 0;
}

bool InitializeWithDefaults(int argc, char** argv, std::vector<std::string> defaults)
{
    // The flags are parsed in order and the last of a name wins.
    std::vector<char*> arguments{argv[0]};
    // defaults is held by value, so these pointers stay valid through the calls below.
    for (std::string& flag : defaults)
        arguments.push_back(flag.data());
    arguments.insert(arguments.end(), argv + 1, argv + argc);
    int argumentCount = int(arguments.size());
    benchmark::Initialize(&argumentCount, arguments.data());
    // Initialize takes out the flags it recognises and lowers argumentCount; anything left beyond
    // the program name is reported as unknown.
    return !benchmark::ReportUnrecognizedArguments(argumentCount, arguments.data());
}

} // namespace Bench
