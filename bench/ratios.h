// Collects every repetition's time per iteration as it runs. The command line asks Google
// Benchmark for repetitions in random interleaved order, so each benchmark's repetitions are
// spread over the whole run: a ratio is taken within each round (repetition i of one against
// repetition i of the other), and the median and spread of those ratios are reported.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

struct RatioSpread {
    double median, low, high; // 0 where either side did not run
};

class RatioReporter : public benchmark::ConsoleReporter {
  public:
    // Keeps every repetition; shows only the aggregates (median and the rest) of each.
    void ReportRuns(const std::vector<Run> &runs) override {
        std::vector<Run> shown;
        for (const Run &run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) {
                shown.push_back(run);
                continue;
            }
            size_t round = (size_t)run.repetition_index;
            for (auto *kept : {&times_, &cpu_}) {
                std::vector<double> &times = (*kept)[run.benchmark_name()];
                if (times.size() <= round)
                    times.resize(round + 1, 0.0);
                times[round] = kept == &times_ ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime();
            }
        }
        if (!shown.empty())
            ConsoleReporter::ReportRuns(shown);
    }

    // The median time per iteration of a benchmark by its full name, in nanoseconds, 0 where it
    // did not run.
    double Time(const std::string &name, bool cpu = false) const {
        std::vector<double> t = Times(name, cpu);
        return t.empty() ? 0.0 : Median(t);
    }

    // a's time over b's, round by round; with cpu, their CPU times (the process's, where the
    // benchmark measures it so).
    RatioSpread Ratio(const std::string &a, const std::string &b, bool cpu = false) const {
        std::vector<double> ta = Times(a, cpu), tb = Times(b, cpu), ratios;
        for (size_t i = 0; i < ta.size() && i < tb.size(); i++)
            if (ta[i] > 0 && tb[i] > 0)
                ratios.push_back(ta[i] / tb[i]);
        if (ratios.empty())
            return RatioSpread{0, 0, 0};
        std::sort(ratios.begin(), ratios.end());
        return RatioSpread{Median(ratios), ratios.front(), ratios.back()};
    }

  private:
    std::vector<double> Times(const std::string &name, bool cpu) const {
        const std::map<std::string, std::vector<double>> &kept = cpu ? cpu_ : times_;
        auto found = kept.find(name);
        return found == kept.end() ? std::vector<double>() : found->second;
    }

    static double Median(std::vector<double> v) {
        std::sort(v.begin(), v.end());
        size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }

    std::map<std::string, std::vector<double>> times_, cpu_;
};
