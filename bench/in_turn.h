// A case timed in turn with its baseline: a batch of calls of the one, then a batch of the
// other, over and over within one benchmark, so that both are measured at the same speed of a
// busy machine and their ratio holds where two benchmarks timed seconds apart would not.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace kor_bench {

// The counters that carry the case's and the baseline's time per call (in seconds), each the
// median of their turns: a turn that the machine took away from the benchmark counts no more
// than any other.
inline constexpr const char* kInTurnCaseCounter = "case_in_turn";
inline constexpr const char* kInTurnCounter = "baseline_in_turn";

// The median of the times of the turns, per call.
inline double medianPerCall(std::vector<double>& turns, int batch) {
  auto middle = turns.begin() + static_cast<long>(turns.size() / 2);
  std::nth_element(turns.begin(), middle, turns.end());
  return *middle / batch;
}

// Runs `oneCall` and `baselineCall` in turns of `batch` calls each. The benchmark's time is
// the case's (register it with UseManualTime); the medians go to the two counters.
template <typename Case, typename Baseline>
void timeInTurn(benchmark::State& state, int batch, Case&& oneCall, Baseline&& baselineCall) {
  using Clock = std::chrono::steady_clock;
  using Seconds = std::chrono::duration<double>;
  std::vector<double> caseTurns;
  std::vector<double> baselineTurns;
  while (state.KeepRunningBatch(batch)) {
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < batch; ++i) oneCall();
    const Clock::time_point between = Clock::now();
    for (int i = 0; i < batch; ++i) baselineCall();
    const Clock::time_point end = Clock::now();
    caseTurns.push_back(Seconds(between - start).count());
    baselineTurns.push_back(Seconds(end - between).count());
    state.SetIterationTime(caseTurns.back());
  }
  if (caseTurns.empty()) return;
  state.counters[kInTurnCaseCounter] = medianPerCall(caseTurns, batch);
  state.counters[kInTurnCounter] = medianPerCall(baselineTurns, batch);
}

}  // namespace kor_bench
