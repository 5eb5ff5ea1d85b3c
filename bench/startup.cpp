// Std_entry to a ready object with default values, then Fg_FreeGrabber, through the stand-in
// SDK's host side as the SDK opens a board.
#include "baselines.h"
#include "bench_applet.h"
#include "ratio_report.h"

namespace kor_bench {
namespace {

void startAndFree(benchmark::State& state) {
  char message[512] = "";
  MoxHostApplet* applet = MoxHost_open(appletPath().c_str(), message, sizeof message);
  if (applet == nullptr) {
    state.SkipWithError(message);
    return;
  }
  if (succeeded(state, MoxHost_start(applet, 0), "Std_entry") &&
      succeeded(state, MoxHost_stop(applet), "Fg_FreeGrabber")) {
    for (auto _ : state) {
      MoxHost_start(applet, 0);
      MoxHost_stop(applet);
    }
  }
  MoxHost_close(applet);
}

const bool registered = [] {
  benchmark::RegisterBenchmark("startup/Std_entry_and_Fg_FreeGrabber", startAndFree)
      ->Unit(benchmark::kMicrosecond);
  compareWith("startup/Std_entry_and_Fg_FreeGrabber", kMutexBaseline);
  return true;
}();

}  // namespace
}  // namespace kor_bench
