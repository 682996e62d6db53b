#pragma once
// A benchmark main that prints, after the usual table, each of our figures as a ratio to the
// baseline measured in the same run:  WK_BENCH_RATIO("BM_Ours/10000", "BM_Baseline/10000");
// Ratios compare CPU time, which other work on a shared machine disturbs least; benchmarks that
// measure real time (their names end in /real_time, such as those waiting on a disk) compare that.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace wk::bench {

inline std::vector<std::pair<std::string, std::string>>& RatioPairs() {
  static std::vector<std::pair<std::string, std::string>> pairs;
  return pairs;
}

struct RatioRegistrar {
  RatioRegistrar(const char* ours, const char* baseline) { RatioPairs().emplace_back(ours, baseline); }
};

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.run_type == Run::RT_Iteration && r.iterations > 0) {
        const std::string name = r.benchmark_name();
        const bool real = name.size() >= 10 && name.compare(name.size() - 10, 10, "/real_time") == 0;
        times_[name] = real ? r.GetAdjustedRealTime() : r.GetAdjustedCPUTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void PrintRatios() const {
    for (const auto& [ours, base] : RatioPairs()) {
      auto a = times_.find(ours);
      auto b = times_.find(base);
      if (a == times_.end() || b == times_.end() || b->second <= 0) continue;
      std::printf("ratio %-45s / %-40s = %.3g\n", ours.c_str(), base.c_str(), a->second / b->second);
    }
  }

 private:
  std::map<std::string, double> times_;
};

inline int RunWithRatios(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}

}  // namespace wk::bench

#define WK_BENCH_RATIO_CAT2(a, b) a##b
#define WK_BENCH_RATIO_CAT(a, b) WK_BENCH_RATIO_CAT2(a, b)
#define WK_BENCH_RATIO(ours, baseline) \
  static ::wk::bench::RatioRegistrar WK_BENCH_RATIO_CAT(wkRatio_, __LINE__)(ours, baseline)
#define WK_BENCH_MAIN() \
  int main(int argc, char** argv) { return ::wk::bench::RunWithRatios(argc, argv); }
