#include "bench/RatioReporter.h"

namespace Bench {

void RatioReporter::ReportRuns(const std::vector<Run>& runs)
{
    for (const Run& run : runs) {
        if (run.error_occurred || run.iterations == 0)
            continue;
        const Timing timing{run.real_accumulated_time / double(run.iterations),
                            run.cpu_accumulated_time / double(run.iterations)};
        if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
            m_medians[run.run_name.function_name] = timing;
        else if (run.run_type == Run::RT_Iteration)
            m_lastRuns[run.run_name.function_name] = timing;
    }
    ConsoleReporter::ReportRuns(runs);
}

Timing RatioReporter::TimingOf(const std::string& name) const
{
    for (const auto* timings : {&m_medians, &m_lastRuns}) {
        if (const auto found = timings->find(name); found != timings->end())
            return found->second;
    }
    return {};
}

bool InitializeWithDefaults(int argc, char** argv, std::vector<std::string> defaults)
{
    // The flags are parsed in order and the last of a name wins.
    std::vector<char*> arguments{argv[0]};
    for (std::string& flag : defaults)
        arguments.push_back(flag.data());
    arguments.insert(arguments.end(), argv + 1, argv + argc);
    int argumentCount = int(arguments.size());
    benchmark::Initialize(&argumentCount, arguments.data());
    return !benchmark::ReportUnrecognizedArguments(argumentCount, arguments.data());
}

} // namespace Bench
