#pragma once
// Runs the registered benchmarks and then prints, for each goal, the ratio of
// a measurement's real time per iteration to its baseline's, measured in the
// same run, so the goals hold on any machine.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

struct RatioGoal {
    std::string measured;
    std::string baseline;
    double goal;
};

class RatioCollector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0)
                seconds[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> seconds;
};

inline int runWithRatios(int argc, char** argv, const std::vector<RatioGoal>& goals)
{
    benchmark::Initialize(&argc, argv);
    RatioCollector reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const RatioGoal& g : goals) {
        auto m = reporter.seconds.find(g.measured);
        auto b = reporter.seconds.find(g.baseline);
        if (m == reporter.seconds.end() || b == reporter.seconds.end() || b->second <= 0)
            continue;
        const double ratio = m->second / b->second;
        std::printf("ratio %s / %s = %.2f (goal <= %.2f)%s\n", g.measured.c_str(),
                    g.baseline.c_str(), ratio, g.goal, ratio <= g.goal ? "" : "  OVER GOAL");
    }
    benchmark::Shutdown();
    return 0;
}
