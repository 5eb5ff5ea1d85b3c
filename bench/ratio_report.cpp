// The table of ratios at the end of the console output: each case's real time per call
// divided by its baseline's, measured in the same run, with the target where there is one.
#include "ratio_report.h"

#include <cstdio>
#include <ostream>

namespace kor_bench {
namespace {

struct Comparison {
  std::string caseName;
  std::string baseline;
  double target;
};

std::vector<Comparison>& comparisons() {
  static std::vector<Comparison> rows;
  return rows;
}

// A time in the unit that suits it.
std::string readable(double seconds) {
  const char* units[] = {"ns", "us", "ms", "s"};
  double value = seconds * 1e9;
  int unit = 0;
  while (unit < 3 && value >= 1000.0) {
    value /= 1000.0;
    ++unit;
  }
  char text[32];
  std::snprintf(text, sizeof text, "%.4g %s", value, units[unit]);
  return text;
}

}  // namespace

void compareWith(const std::string& caseName, const std::string& baseline, double target) {
  comparisons().push_back({caseName, baseline, target});
}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
  for (const Run& run : runs) {
    const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
    if (run.run_type == Run::RT_Aggregate && !median) continue;
    Result result{run.run_name.str(),
                  run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit),
                  run.error_occurred ? run.error_message : std::string()};
    bool replaced = false;
    for (auto& [name, kept] : results) {
      // Of several repetitions the median stands for them all.
      if (kept.label == result.label) {
        if (median) kept = result;
        replaced = true;
      }
    }
    if (!replaced) results.emplace_back(run.run_name.function_name, result);
  }
  ConsoleReporter::ReportRuns(runs);
}

const RatioReporter::Result* RatioReporter::baselineResult(const std::string& name) const {
  for (const auto& [caseName, result] : results) {
    if (caseName == name) return &result;
  }
  return nullptr;
}

void RatioReporter::Finalize() {
  std::ostream& out = GetOutputStream();
  int missed = 0;
  bool heading = false;
  for (const Comparison& c : comparisons()) {
    const Result* base = baselineResult(c.baseline);
    for (const auto& [caseName, result] : results) {
      if (caseName != c.caseName) continue;
      if (!heading) {
        out << "\nRatios to the baselines of this run (real time per call; with threads, the wall time\n"
               "divided by the calls of all threads):\n";
#ifndef NDEBUG
        out << "(an unoptimised build: the targets are those of the release build)\n";
#endif
        char line[256];
        std::snprintf(line, sizeof line, "%-56s %10s  %-38s %10s %9s  %s\n", "case", "time", "baseline",
                      "time", "ratio", "target");
        out << line;
        heading = true;
      }
      std::string verdict;
      char ratio[32] = "-";
      if (!result.error.empty()) {
        verdict = "not measured: " + result.error;
      } else if (base == nullptr || !base->error.empty() || base->seconds <= 0.0) {
        verdict = "baseline not measured";
      } else {
        const double value = result.seconds / base->seconds;
        std::snprintf(ratio, sizeof ratio, "%.3g", value);
        if (c.target > 0.0) {
          char text[64];
          std::snprintf(text, sizeof text, "at most %g: %s", c.target, value <= c.target ? "met" : "MISSED");
          verdict = text;
          if (value > c.target) ++missed;
        }
      }
      char line[512];
      std::snprintf(line, sizeof line, "%-56s %10s  %-38s %10s %9s  %s\n", result.label.c_str(),
                    result.error.empty() ? readable(result.seconds).c_str() : "-", c.baseline.c_str(),
                    base != nullptr && base->error.empty() ? readable(base->seconds).c_str() : "-", ratio,
                    verdict.c_str());
      out << line;
    }
  }
  if (heading && missed > 0) out << missed << " target(s) missed.\n";
  ConsoleReporter::Finalize();
}

}  // namespace kor_bench
