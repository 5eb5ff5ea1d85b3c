// A case timed in turn with its baseline: a batch of calls of the one, then a batch of the
// other, over and over within one benchmark, so that both are measured at the same speed of a
// busy machine and their ratio holds where two benchmarks timed seconds apart would not.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

namespace kor_bench {

// The counter that carries the baseline's time per call (in seconds) beside the case's own.
inline constexpr const char* kInTurnCounter = "baseline_in_turn";

// Runs `oneCall` and `baselineCall` in turns of `batch` calls each. The case's time per call
// is the benchmark's time (register it with UseManualTime), the baseline's goes to
// kInTurnCounter.
template <typename Case, typename Baseline>
void timeInTurn(benchmark::State& state, int batch, Case&& oneCall, Baseline&& baselineCall) {
  using Clock = std::chrono::steady_clock;
  using Seconds = std::chrono::duration<double>;
  double baselineSeconds = 0.0;
  while (state.KeepRunningBatch(batch)) {
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < batch; ++i) oneCall();
    const Clock::time_point between = Clock::now();
    for (int i = 0; i < batch; ++i) baselineCall();
    const Clock::time_point end = Clock::now();
    state.SetIterationTime(Seconds(between - start).count());
    baselineSeconds += Seconds(end - between).count();
  }
  state.counters[kInTurnCounter] = benchmark::Counter(baselineSeconds, benchmark::Counter::kAvgIterations);
}

}  // namespace kor_bench
