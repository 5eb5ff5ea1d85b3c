// A change of FG_PROCESSING_GAMMA through the export: the curve is computed again and every
// lookup table written to the design.
#include "baselines.h"
#include "bench_applet.h"
#include "ratio_report.h"

namespace kor_bench {
namespace {

void changeGamma(benchmark::State& state) {
  AppletObject object;
  if (!usable(state, object)) return;
  const int id = object.id("FG_PROCESSING_GAMMA");
  if (!succeeded(state, id > 0 ? 0 : id, "Fg_getParameterIdByName(FG_PROCESSING_GAMMA)")) return;
  if (!succeeded(state, object.set(id, &kGammas[0], VALTYPE_DOUBLE), "typed set of FG_PROCESSING_GAMMA"))
    return;
  std::size_t call = 1;
  for (auto _ : state) object.set(id, &kGammas[call++ % 2], VALTYPE_DOUBLE);
}

const bool registered = [] {
  benchmark::RegisterBenchmark("processing/FG_PROCESSING_GAMMA", changeGamma)->Unit(benchmark::kMicrosecond);
  compareWith("processing/FG_PROCESSING_GAMMA", kPowerBaseline, 1.5);
  compareWith("processing/FG_PROCESSING_GAMMA", kPowerOneTableBaseline);
  return true;
}();

}  // namespace
}  // namespace kor_bench
