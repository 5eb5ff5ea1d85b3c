// A change of FG_PROCESSING_GAMMA through the export: the curve is computed again and every
// lookup table written to the design.
#include "baselines.h"
#include "bench_applet.h"
#include "in_turn.h"
#include "ratio_report.h"

namespace kor_bench {
namespace {

void changeGamma(benchmark::State& state) {
  if (!withArea(state, kor_test::kLookupTables)) return;
  AppletObject object;
  if (!usable(state, object)) return;
  const int id = object.id("FG_PROCESSING_GAMMA");
  if (!succeeded(state, id > 0 ? 0 : id, "Fg_getParameterIdByName(FG_PROCESSING_GAMMA)")) return;
  if (!succeeded(state, object.set(id, &kGammas[0], VALTYPE_DOUBLE), "typed set of FG_PROCESSING_GAMMA"))
    return;
  std::size_t call = 1;
  const auto change = [&] { object.set(id, &kGammas[call++ % 2], VALTYPE_DOUBLE); };
  // Each change in turn with the power loop over the same tables: the target's ratio. Without
  // tables the loop stands for nothing, and the change is timed alone.
  const LookupShape& shape = lookupShape();
  if (shape.tables == 0 || shape.entries < 2) {
    timeInTurn(state, 1, change, [] {});
    state.counters.erase(kInTurnCaseCounter);
    state.counters.erase(kInTurnCounter);
    return;
  }
  PowerLoop power(shape.tables, shape.entries);
  timeInTurn(state, 1, change, power);
}

const bool registered = [] {
  benchmark::RegisterBenchmark("processing/FG_PROCESSING_GAMMA", changeGamma)
      ->Unit(benchmark::kMicrosecond)
      ->UseManualTime();
  compareInTurn("processing/FG_PROCESSING_GAMMA", kPowerBaseline, 1.5);
  compareWith("processing/FG_PROCESSING_GAMMA", kPowerOneTableBaseline);
  return true;
}();

}  // namespace
}  // namespace kor_bench
