// Each case's baseline (and target, where it has one), and the console reporter that ends the
// output with every case's ratio to its baseline.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace kor_bench {

// The case named `caseName` (the registered name, before "/threads:N" and the like) is
// reported as a ratio to `baseline`; a target above 0 is the ratio it must not exceed.
void compareWith(const std::string& caseName, const std::string& baseline, double target = 0.0);
// The same for a case that times `baseline` in turns with itself (timeInTurn, in_turn.h): the
// ratio is that of the two medians of that one benchmark, not of the baseline's own run.
void compareInTurn(const std::string& caseName, const std::string& baseline, double target = 0.0);

// The console output of Google Benchmark, followed by a table of the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  explicit RatioReporter(OutputOptions options) : ConsoleReporter(options) {}
  void ReportRuns(const std::vector<Run>& runs) override;
  void Finalize() override;

 private:
  struct Result {
    std::string label;  // the run's full name
    double seconds;     // real time per iteration
    std::string error;  // set when the case was skipped
    double inTurnCase;  // the median times per call of the case and of the baseline timed in
    double inTurn;      // turns with it, else 0
  };
  const Result* baselineResult(const std::string& name) const;

  std::vector<std::pair<std::string, Result>> results;  // case name, result; in run order
};

}  // namespace kor_bench
