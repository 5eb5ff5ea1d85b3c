// Typed get and set of FG_WIDTH through the exports, and typed gets from 1 to 8 threads, each
// thread on its own object or all on one.
#include "baselines.h"
#include "bench_applet.h"
#include "in_turn.h"
#include "ratio_report.h"

namespace kor_bench {
namespace {

constexpr int kMostThreads = 8;
// Gets, and lock and unlock pairs, timed together in turns: about ten microseconds of gets.
constexpr int kGetsInTurn = 256;

// Reads FG_WIDTH once; false (the case skipped) when the applet cannot answer it.
bool widthReadable(benchmark::State& state, const AppletObject& object, int& id) {
  if (!usable(state, object)) return false;
  id = object.id("FG_WIDTH");
  uint32_t width = 0;
  return succeeded(state, id > 0 ? 0 : id, "Fg_getParameterIdByName(FG_WIDTH)") &&
         succeeded(state, object.get(id, &width, VALTYPE_UINT32), "typed get of FG_WIDTH");
}

void typedGet(benchmark::State& state, const AppletObject& object) {
  int id = 0;
  widthReadable(state, object, id);  // when it fails, the loop does not run
  uint32_t width = 0;
  for (auto _ : state) {
    object.get(id, &width, VALTYPE_UINT32);
    benchmark::DoNotOptimize(width);
  }
}

// Against the lock and unlock timed in turn with it: the target's ratio.
void getStoredWidth(benchmark::State& state) {
  const AppletObject& object = pooled(0);
  int id = 0;
  widthReadable(state, object, id);  // when it fails, the loop does not run
  uint32_t width = 0;
  ErrorCheckingMutex mutex;
  timeInTurn(
      state, kGetsInTurn,
      [&] {
        object.get(id, &width, VALTYPE_UINT32);
        benchmark::DoNotOptimize(width);
      },
      [&] { mutex.lockUnlock(); });
}

void getOnOwnObject(benchmark::State& state) {
  typedGet(state, pooled(state.thread_index()));
}

void getOnOneObject(benchmark::State& state) {
  typedGet(state, pooled(0));
}

// Two accepted widths in turn, so that every call changes the value.
void setWidth(benchmark::State& state) {
  AppletObject object;
  int id = 0;
  if (widthReadable(state, object, id)) {
    uint32_t width = 0;
    object.get(id, &width, VALTYPE_UINT32);
    const uint32_t widths[2] = {width / 2, width};
    if (succeeded(state, object.set(id, &widths[0], VALTYPE_UINT32), "typed set of FG_WIDTH") &&
        succeeded(state, object.set(id, &widths[1], VALTYPE_UINT32), "typed set of FG_WIDTH")) {
      std::size_t call = 0;
      for (auto _ : state) object.set(id, &widths[call++ % 2], VALTYPE_UINT32);
    }
  }
}

const bool registered = [] {
  benchmark::RegisterBenchmark("typed_get/FG_WIDTH", getStoredWidth)->UseManualTime();
  benchmark::RegisterBenchmark("typed_set/FG_WIDTH", setWidth);
  auto* own = benchmark::RegisterBenchmark("typed_get/FG_WIDTH/own_object_each", getOnOwnObject);
  auto* shared = benchmark::RegisterBenchmark("typed_get/FG_WIDTH/one_object_all", getOnOneObject);
  for (int threads = 1; threads <= kMostThreads; threads *= 2) {
    own->Threads(threads);
    shared->Threads(threads);
  }
  own->UseRealTime();
  shared->UseRealTime();
  compareInTurn("typed_get/FG_WIDTH", kMutexBaseline, 4.0);
  compareWith("typed_get/FG_WIDTH", kPlainMutexBaseline);
  compareWith("typed_set/FG_WIDTH", kMutexBaseline);
  compareWith("typed_get/FG_WIDTH/own_object_each", kMutexBaseline);
  compareWith("typed_get/FG_WIDTH/one_object_all", kMutexBaseline);
  return true;
}();

}  // namespace
}  // namespace kor_bench
