// Collects each benchmark's time per iteration as it runs, so that the table of ratios is worked
// out from figures measured in the same process a moment apart.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>

class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run> &runs) override {
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                times_[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    // The time per iteration of a benchmark by its full name, in nanoseconds (the default unit),
    // 0 where it did not run.
    double Time(const std::string &name) const {
        auto found = times_.find(name);
        return found == times_.end() ? 0.0 : found->second;
    }

  private:
    std::map<std::string, double> times_;
};
