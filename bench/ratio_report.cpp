// The table of ratios at the end of the console output: each case's real time per call
// divided by its baseline's, measured in the same run, with the target where there is one.
#include "ratio_report.h"

#include "in_turn.h"

#include <cstdio>
#include <ostream>

namespace kor_bench {
namespace {

// One row of the table, added before the run by compareWith or compareInTurn; Finalize prints rows
// in the order they were added, one line for each kept result whose function name matches
// caseName, so a case run at 1, 2, 4 and 8 threads gives four lines against the same baseline.
struct Comparison {
  std::string caseName;
  std::string baseline;
  double target;
  bool inTurn;  // the baseline was timed in turn with the case, in the case's benchmark
};

// A function-local static is built on first use, so the registering lambdas in other files can add
// rows during static initialisation whatever order the files are initialised in.
std::vector<Comparison>& comparisons() {
  static std::vector<Comparison> rows;
  return rows;
}

// A time in the unit that suits it.
std::string readable(double seconds) {
  // Scales from nanoseconds by thousands, up to seconds at most, with four significant digits:
  // 0.0000125 seconds is 12500 ns, then 12.5 us.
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
  comparisons().push_back({caseName, baseline, target, false});
}

void compareInTurn(const std::string& caseName, const std::string& baseline, double target) {
  comparisons().push_back({caseName, baseline, target, true});
}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
  for (const Run& run : runs) {
    // Of the aggregates only the median is kept; means and deviations are passed over, while plain
    // iterations always count.
    const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
    if (run.run_type == Run::RT_Aggregate && !median) continue;
    // The adjusted real time is in the run's time unit; dividing by the unit's multiplier gives
    // seconds, so 3.2 with microseconds becomes 0.0000032.
    Result result{run.run_name.str(),
                  run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit),
                  run.error_occurred ? run.error_message : std::string(), 0.0, 0.0};
    const auto caseTurns = run.counters.find(kInTurnCaseCounter);
    const auto baselineTurns = run.counters.find(kInTurnCounter);
    // Both counters or neither: with either missing, the in-turn times stay 0, which Finalize
    // reads as not timed in turns.
    if (caseTurns != run.counters.end() && baselineTurns != run.counters.end()) {
      result.inTurnCase = caseTurns->second.value;
      result.inTurn = baselineTurns->second.value;
    }
    // A later run whose label is already kept overwrites it only when it is the median and is
    // dropped otherwise; a new label is appended under its function name, which is what the
    // comparisons match.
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

// The first kept result with that function name; for a baseline run at several thread counts, this
// is the one that ran first.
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
  bool inTurn = false;
  for (const Comparison& c : comparisons()) {
    const Result* ownBase = baselineResult(c.baseline);
    for (const auto& [caseName, measured] : results) {
      if (caseName != c.caseName) continue;
      // A baseline timed in turns with the case stands in the case's own result, and the two
      // medians of the turns are compared.
      Result result = measured;
      // The in-turn median replaces the case's time only when the case ran and the counter is
      // above 0; otherwise the benchmark's own time is divided.
      if (c.inTurn && result.error.empty() && measured.inTurnCase > 0.0) result.seconds = measured.inTurnCase;
      // An in-turn baseline time of 0 carries an error text, so the line reads baseline not
      // measured instead of dividing by 0.
      const Result inTurns{c.baseline, measured.inTurn, measured.inTurn > 0.0 ? "" : "not timed in turns",
                           0.0, 0.0};
      const Result* base = c.inTurn ? &inTurns : ownBase;
      inTurn = inTurn || c.inTurn;
      // The heading is written with the first matching result, so a run filtered down to no
      // compared case prints no table.
      if (!heading) {
        out << "\nRatios to the baselines of this run (real time per call; with threads, the wall time\n"
               "divided by the calls of all threads):\n";
#ifndef NDEBUG
        out << "(an unoptimised build: the targets are those of the release build)\n";
#endif
        char line[256];
        std::snprintf(line, sizeof line, "%-56s %10s  %-40s %10s %9s  %s\n", "case", "time", "baseline",
                      "time", "ratio", "target");
        out << line;
        heading = true;
      }
      std::string verdict;
      char ratio[32] = "-";
      // A case's own error comes before any baseline problem; only then is the ratio formed. For
      // example, 2.4 us over 0.8 us gives 3, which meets a target of 4 and misses one of 2.5.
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
      const std::string baselineName = c.baseline + (c.inTurn ? " *" : "");
      std::snprintf(line, sizeof line, "%-56s %10s  %-40s %10s %9s  %s\n", result.label.c_str(),
                    result.error.empty() ? readable(result.seconds).c_str() : "-", baselineName.c_str(),
                    base != nullptr && base->error.empty() ? readable(base->seconds).c_str() : "-", ratio,
                    verdict.c_str());
      out << line;
    }
  }
  if (inTurn)
    out << "* timed in turns with the case, batch by batch, in the case's own benchmark; both times\n"
           "  are the medians of the turns\n";
  if (heading && missed > 0) out << missed << " target(s) missed.\n";
  ConsoleReporter::Finalize();
}

}  // namespace kor_bench
