// A started applet object for the area-trigger tests, with the trigger's modes and
// states and a way to bring the trigger block into one of their combinations.
#pragma once

#include "handler_cases.h"
#include "handler_fixture.h"

namespace kor_test {

// Values of AreaTriggerModes and TriggerStates.
inline constexpr int32_t kGenerator = 1, kExternal = 2, kSoftware = 4;
inline constexpr int32_t kActive = 0, kAsyncStop = 1, kSyncStop = 2;
// The frame-rate bounds the area derives from the deliverable's clock are its own numbers, and
// the exact period of a rate that divides the clock is one tick above the handler's.
static_assert(applet::trigger::kMinimumFrameRate == kor_cases::kMinimumFrameRate);
static_assert(applet::trigger::kMaximumFrameRate == kor_cases::kMaximumFrameRate);
static_assert(applet::trigger::exactMinimumPeriod(8) == kor_cases::kPeriodAt8Hz + 1);

class TriggerFixture : public HandlerFixture {
 protected:
  // Sets the mode, then the state (from wherever the block is), then clears the journal.
  void reach(int32_t mode, int32_t state) {
    applet().set_sdk_param_FG_AREATRIGGERMODE_P0(mode, true);
    applet().set_sdk_param_FG_TRIGGERSTATE_P0(state, true);
    MoxTest_clearJournal();
  }
};

}  // namespace kor_test
