// A started applet object whose camera simulator is in a chosen speed mode, with the helpers
// the simulator tests share.
#pragma once

#include <string>
#include <vector>

#include "handler_cases.h"
#include "handler_fixture.h"

namespace kor_test {

inline constexpr int32_t kPixelFrequencyMode = 0;
inline constexpr int32_t kLineRateMode = 1;
inline constexpr int32_t kFrameRateMode = 2;
// One tick of the design clock in seconds, ticks a second, the pixel clock and the line limit.
inline constexpr long double kTick = kor_cases::kSimulatorTick;
inline constexpr double kTicksPerSecond = kor_cases::kSimulatorTicksPerSecond;
inline constexpr double kPixelClock = kor_cases::kSimulatorPixelClock;
inline constexpr uint32_t kLineLimit = kor_cases::kSimulatorLineLimit;
// The clock and line limit the area derives from the deliverable's constants are its own numbers.
static_assert(applet::simulator::kPixelClock == kPixelClock);
static_assert(applet::simulator::kLineLimit == kLineLimit);
// The line period in ticks of the start line rate (10240 Hz).
inline constexpr uint32_t kStartLineTicks = kor_cases::kSimulatorStartLineTicks;

class SimulatorFixture : public HandlerFixture {
 protected:
  // The speed mode through its handler, then a clean journal.
  void selectMode(int32_t mode) {
    applet().set_sdk_param_FG_CAMERASIMULATOR_SELECT_MODE_P0(mode, true);
    MoxTest_clearJournal();
  }
  std::vector<std::string> writes() { return designWrites("Device1_Process0_CameraSimulator_"); }
  // The current value of a simulator design parameter.
  static std::string design(const std::string& suffix) {
    return moxtest::valueOf(("Device1_Process0_CameraSimulator_" + suffix).c_str());
  }
  double doubleMaximum(int32_t id) {
    RegisterInfo* r = record(id);
    return r ? r->value.dbl.maximum : 0.0;
  }
  int32_t access(int32_t id) {
    RegisterInfo* r = record(id);
    return r ? r->accessMode : -1;
  }
  double get(void (FgQvWrapperImpl::*getter)(double*)) {
    double value = -1.0;
    (applet().*getter)(&value);
    return value;
  }
  uint32_t get(void (FgQvWrapperImpl::*getter)(uint32_t*), uint32_t start = 12345) {
    uint32_t value = start;
    (applet().*getter)(&value);
    return value;
  }
};

}  // namespace kor_test
