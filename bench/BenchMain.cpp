// The benchmark program: runs every registered benchmark with the usual
// Google Benchmark flags, then prints one line per ratio of engine cost to
// the baseline measured in the same run:
//     ratio NAME = X (goal <= Y) ok|MISSED
// and one per absolute budget:
//     goal NAME = X us (goal <= Y us) ok|MISSED
// Each side is the median real time per iteration over its repetitions, so
// --benchmark_repetitions=N makes the ratios steadier. Goals are reported,
// not enforced: the exit code only says whether every benchmark ran.

#include "bench/BenchSupport.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// The console table as usual, plus the per-iteration times the ratios need.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(OutputOptions options) : ConsoleReporter(options) {}

    void ReportRuns(const std::vector<Run>& reports) override {
        for (const Run& run : reports) {
            if (run.error_occurred) {
                failed_ = true;
                continue;
            }
            const double seconds =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            if (run.run_type == Run::RT_Iteration) {
                samples_[run.run_name.str()].push_back(seconds);
            } else if (run.aggregate_name == "median") {
                // Present with repetitions; the only record left when only aggregates are reported.
                medians_[run.run_name.str()] = seconds;
            }
        }
        ConsoleReporter::ReportRuns(reports);
    }

    // Median seconds per iteration, or a negative value when the benchmark did not run.
    double Median(const std::string& name) const {
        if (auto found = medians_.find(name); found != medians_.end()) return found->second;
        auto found = samples_.find(name);
        if (found == samples_.end() || found->second.empty()) return -1.0;
        std::vector<double> values = found->second;
        std::sort(values.begin(), values.end());
        const size_t middle = values.size() / 2;
        return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
    }
    bool Failed() const { return failed_; }

private:
    std::map<std::string, std::vector<double>> samples_;
    std::map<std::string, double> medians_;
    bool failed_ = false;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::RegisterUpdateDispatch();
    bench::RegisterRoutineResume();
    bench::RegisterTimedWaits();
    bench::RegisterPhysics();
    bench::RegisterHandleResolve();
    bench::RegisterHttpPoll();
    bench::RegisterHttpFetch();
    bench::RegisterVideo();
    bench::RegisterGameplayFrame();

    RatioReporter reporter(isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_Defaults
                                                 : benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\n");
    for (const bench::Ratio& ratio : bench::Ratios()) {
        const double numerator = reporter.Median(ratio.Numerator);
        const double denominator = reporter.Median(ratio.Denominator);
        if (numerator < 0.0 || denominator <= 0.0) {
            std::printf("ratio %s = n/a (%s or %s did not run)\n", ratio.Name.c_str(),
                        ratio.Numerator.c_str(), ratio.Denominator.c_str());
            continue;
        }
        const double value = numerator / denominator;
        if (ratio.Goal > 0.0) {
            std::printf("ratio %s = %.3f (goal <= %.2f) %s\n", ratio.Name.c_str(), value, ratio.Goal,
                        value <= ratio.Goal ? "ok" : "MISSED");
        } else {
            std::printf("ratio %s = %.3f (for information, no goal)\n", ratio.Name.c_str(), value);
        }
    }
    for (const bench::Goal& goal : bench::Goals()) {
        const double seconds = reporter.Median(goal.Benchmark);
        if (seconds < 0.0) {
            std::printf("goal %s = n/a (%s did not run)\n", goal.Name.c_str(), goal.Benchmark.c_str());
            continue;
        }
        std::printf("goal %s = %.3f us (goal <= %.1f us) %s\n", goal.Name.c_str(), seconds * 1e6,
                    goal.MaxSeconds * 1e6, seconds <= goal.MaxSeconds ? "ok" : "MISSED");
    }
    std::fflush(stdout);
    return reporter.Failed() ? 1 : 0;
}
