// Area trigger mode and state machine: the register sequences of every transition in order, a
// failure in the middle of one, the access-mode reset, the frame rate's minimum period in
// extended precision and its period check.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "area_trigger/area_trigger_support.h"
#include "handler_cases.h"
#include "trigger_fixture.h"

namespace {

using namespace kor_test;
using Strings = std::vector<std::string>;

// The expected step strings below leave off this prefix, which writes() hands to designWrites, so
// each step names only the part of the register under the trigger block.
const char* const kPrefix = "Device1_Process1_Trigger_";
// The full name, because presetU32 and failNext are given whole register names rather than the
// prefixed tail.
const char* const kDelay0 =
    "Device1_Process1_Trigger_TriggerCam0_PulseFormGenerators_PulseFormGenerator0_Delay_Delay_Width";

// The steps of the sequences, as the design sees them (8 Hz gives the minimum period).
const Strings kOutputsOff{"TriggerCam0_PulseFormGenerators_Clear_Mode=1"};
// Clear_Mode follows the block's action signals: 1 holds the pulse-form outputs cleared, 0
// releases them, 2 gives a single clearing pulse.
const Strings kOutputsOn{"TriggerCam0_PulseFormGenerators_Clear_Mode=0"};
const Strings kExternalOn{"TriggerCam0_TriggerMode_SelectExternal_Select=1"};
const Strings kExternalOff{"TriggerCam0_TriggerMode_SelectExternal_Select=0"};
// Holding ClearQueuePulse at 1 stops the generator; generatorOn starts with this same write and
// ends by releasing it to 0.
const Strings kGeneratorOff{"TriggerCam0_Generators_ClearQueuePulse_Mode=1"};
// Two one-pulse writes (=2): reset the missing-frame monitor of camera 0 and clear the pulse-form
// generators.
const Strings kClearPulseForms{"Monitoring_CheckForMissingFrame_Cam0_ResetMissing_Mode=2",
                               "TriggerCam0_PulseFormGenerators_Clear_Mode=2"};
// A generator start: with ClearQueuePulse held, it selects the queue, writes the 8 Hz minimum
// period (the fixture's rate), enables the pulse forms, then releases ClearQueuePulse. Generator
// mode uses queue 0; kQueueStart uses queue 1.
Strings generatorOn(int queue) {
  return {"TriggerCam0_Generators_ClearQueuePulse_Mode=1",
          "TriggerCam0_Generators_EnableQueue_Select=" + std::to_string(queue),
          "TriggerCam0_Generators_Generator_MinimumPeriod_Number=" + std::to_string(kor_cases::kPeriodAt8Hz),
          "TriggerCam0_PulseFormGenerators_Enable_Select=1", "TriggerCam0_Generators_ClearQueuePulse_Mode=0"};
}
// Concatenates the parts in the order given, so a joined list is the exact write order a
// transition must produce.
Strings join(std::initializer_list<Strings> parts) {
  Strings out;
  for (const Strings& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}
// Generator mode's start: clearing pulses and outputs on come before the generator, so its outputs
// are on when it begins.
const Strings kGeneratorStart = join({kClearPulseForms, kOutputsOn, generatorOn(0)});
// The External and Software start: downscale pulses wrap the queue-1 generator start, and the
// outputs come on last. It has 10 writes: 1 + 5 + 1 + 2 + 1.
const Strings kQueueStart = join({{"TriggerCam0_Downscale_Clear_Mode=2"},
                                  generatorOn(1),
                                  {"TriggerCam0_Generators_ClearDownscale_Mode=2"},
                                  kClearPulseForms,
                                  kOutputsOn});

class TriggerModes : public kor_test::TriggerFixture {
 protected:
  // Only writes under the trigger prefix since the journal was last cleared, which reach does.
  Strings writes() { return designWrites(kPrefix); }
  // The last value written to the minimum-period register, or an empty string when none was
  // written, so a missing write fails the comparison with to_string.
  std::string minimumPeriod() {
    const Strings w =
        moxtest::writesOf("Device1_Process1_Trigger_TriggerCam0_Generators_Generator_MinimumPeriod_Number");
    return w.empty() ? "" : w.back();
  }
};

// One row: the starting mode and state, which parameter is set, its new value, and the writes
// expected in order.
struct Transition {
  int32_t mode, state;  // where the block is
  bool changeMode;      // the mode (else the state) changes to `to`
  int32_t to;
  Strings writes;
};

TEST_F(TriggerModes, EveryTransitionWritesItsSequenceInOrder) {
  // Each mode gets all six ordered pairs of distinct states, plus all six mode changes while
  // Active. For example, Generator/Active to External expects 12 writes: outputs off (1), the
  // queue start (10), then external select on (1).
  const Transition cases[] = {
      // mode changes while Active
      {kGenerator, kActive, true, kExternal, join({kOutputsOff, kQueueStart, kExternalOn})},
      {kGenerator, kActive, true, kSoftware, join({kOutputsOff, kQueueStart})},
      {kExternal, kActive, true, kGenerator, join({kExternalOff, kOutputsOff, kGeneratorStart})},
      {kExternal, kActive, true, kSoftware, join({kExternalOff, kOutputsOff, kQueueStart})},
      {kSoftware, kActive, true, kGenerator, join({kOutputsOff, kGeneratorStart})},
      {kSoftware, kActive, true, kExternal, join({kOutputsOff, kQueueStart, kExternalOn})},
      // mode changes while stopped: only a change to Generator stops the generator
      {kExternal, kAsyncStop, true, kGenerator, kGeneratorOff},
      {kSoftware, kSyncStop, true, kGenerator, kGeneratorOff},
      {kGenerator, kSyncStop, true, kExternal, {}},
      {kExternal, kAsyncStop, true, kSoftware, {}},
      // state changes, per mode
      {kGenerator, kActive, false, kAsyncStop, join({kOutputsOff, kGeneratorOff})},
      {kGenerator, kActive, false, kSyncStop, kGeneratorOff},
      {kGenerator, kAsyncStop, false, kActive, kGeneratorStart},
      {kGenerator, kSyncStop, false, kActive, join({kClearPulseForms, generatorOn(0)})},
      {kGenerator, kSyncStop, false, kAsyncStop, kOutputsOff},
      {kGenerator, kAsyncStop, false, kSyncStop, {}},
      {kExternal, kActive, false, kAsyncStop, join({kOutputsOff, kExternalOff})},
      {kExternal, kActive, false, kSyncStop, kExternalOff},
      {kExternal, kAsyncStop, false, kActive, join({kQueueStart, kExternalOn})},
      {kExternal, kSyncStop, false, kActive, join({kOutputsOff, kQueueStart, kExternalOn})},
      {kExternal, kSyncStop, false, kAsyncStop, kOutputsOff},
      {kExternal, kAsyncStop, false, kSyncStop, {}},
      {kSoftware, kActive, false, kAsyncStop, kOutputsOff},
      {kSoftware, kActive, false, kSyncStop, {}},
      {kSoftware, kAsyncStop, false, kActive, kQueueStart},
      {kSoftware, kSyncStop, false, kActive, join({kOutputsOff, kQueueStart})},
      {kSoftware, kSyncStop, false, kAsyncStop, kOutputsOff},
      {kSoftware, kAsyncStop, false, kSyncStop, {}},
      // to the same mode or state: nothing
      {kExternal, kActive, true, kExternal, {}},
      {kSoftware, kAsyncStop, false, kAsyncStop, {}},
  };
  for (const Transition& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " state " << c.state
                                    << (c.changeMode ? " mode " : " state ") << "to " << c.to);
    // Each row reaches its start from wherever the previous row left the block, and the journal is
    // cleared so only the transition's writes remain.
    reach(c.mode, c.state);
    if (c.changeMode)
      applet().set_sdk_param_FG_AREATRIGGERMODE_P0(c.to, true);
    else
      applet().set_sdk_param_FG_TRIGGERSTATE_P0(c.to, true);
    EXPECT_EQ(writes(), c.writes);
    // Only the parameter that was set moves; the other keeps its starting value.
    EXPECT_EQ(applet().value_FG_AREATRIGGERMODE, c.changeMode ? c.to : c.mode);
    EXPECT_EQ(applet().value_FG_TRIGGERSTATE, c.changeMode ? c.state : c.to);
  }
}

TEST_F(TriggerModes, ValuesOutsideTheirTablesAreRefusedWithoutWrites) {
  // The mode table holds only 1, 2 and 4, so 0, 3, 5 and -1 lie outside it.
  for (int32_t mode : {0, 3, 5, -1}) {
    EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_AREATRIGGERMODE_P0(mode, true); }),
              ERR_OUT_OF_RANGE);
  }
  for (int32_t state : {3, -1}) {
    EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_TRIGGERSTATE_P0(state, true); }), ERR_OUT_OF_RANGE);
  }
  // No reach ran, so these are the fixture's starting values, left untouched by every refusal.
  EXPECT_EQ(applet().value_FG_AREATRIGGERMODE, kGenerator);
  EXPECT_EQ(applet().value_FG_TRIGGERSTATE, kSyncStop);
  EXPECT_TRUE(writes().empty());
}

TEST_F(TriggerModes, AFailedWriteEndsTheSequenceKeepsEarlierWritesAndTheOldState) {
  // Software/SyncStop to Active expects outputs off and then the queue start. Failing
  // EnableQueue_Select, the fourth write, lets exactly the first three reach the design.
  reach(kSoftware, kSyncStop);
  // Made read-only so the test can see whether the step that makes the trigger records writable
  // ran after the failure.
  record(FG_TRIGGERIN_SRC)->accessMode = ACCESS_R;
  failNext("Device1_Process1_Trigger_TriggerCam0_Generators_EnableQueue_Select", -77);

  // The SDK code of the failing write is what is thrown.
  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_TRIGGERSTATE_P0(kActive, true); }), -77);
  EXPECT_EQ(writes(),
            (Strings{"TriggerCam0_PulseFormGenerators_Clear_Mode=1", "TriggerCam0_Downscale_Clear_Mode=2",
                     "TriggerCam0_Generators_ClearQueuePulse_Mode=1"}));
  EXPECT_EQ(applet().value_FG_TRIGGERSTATE, kSyncStop);
  // The access-mode step did not run.
  EXPECT_EQ(record(FG_TRIGGERIN_SRC)->accessMode, ACCESS_R);

  // Without throwErrors the same failure is quiet, with the same restore.
  failNext("Device1_Process1_Trigger_TriggerCam0_Generators_EnableQueue_Select", -77);
  // thrownCode gives 0 because nothing is thrown when throwErrors is false.
  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_TRIGGERSTATE_P0(kActive, false); }), 0);
  EXPECT_EQ(applet().value_FG_TRIGGERSTATE, kSyncStop);
}

TEST_F(TriggerModes, AFrameRateThatNoLongerFitsStopsAGeneratorStart) {
  // SyncStop to Active in Generator mode would write the pulse clears and generatorOn(0), but no
  // outputs-on step.
  reach(kGenerator, kSyncStop);
  // Pulse-form generator 0 delays by 1 s: 8 Hz is too fast for it.
  presetU32(kDelay0, 1000 * kor_cases::kTicksPerMillisecond);
  // At 8 Hz the period is 125000 us, not longer than the 1000000 us delay at downscale 1.
  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_TRIGGERSTATE_P0(kActive, true); }),
            ERR_TIMING_CONFLICT);
  // The sequence stops right after the queue select, where the minimum period would be written.
  // The earlier writes stay.
  EXPECT_EQ(writes(), join({kClearPulseForms,
                            {"TriggerCam0_Generators_ClearQueuePulse_Mode=1",
                             "TriggerCam0_Generators_EnableQueue_Select=0"}}));
  EXPECT_EQ(applet().value_FG_TRIGGERSTATE, kSyncStop);
  EXPECT_EQ(applet().value_FG_TRIGGER_FRAMESPERSECOND, 8.0);
}

TEST_F(TriggerModes, EveryTransitionMakesTheTriggerRecordsWritableAndExternalLocksTheSoftwareTrigger) {
  // A spread of trigger records, all made read-only first, to show that a transition restores each
  // of them to read-write.
  const int32_t sample[] = {FG_AREATRIGGERMODE,     FG_TRIGGER_FRAMESPERSECOND,
                            FG_SENDSOFTWARETRIGGER, FG_TRIGGER_PULSEFORMGEN3_WIDTH,
                            FG_TRIGGERCAMERA_GPO7,  FG_MISSING_CAMERA_FRAME_RESPONSE_CLEAR};
  for (int32_t id : sample) record(id)->accessMode = ACCESS_R;
  record(FG_TRIGGEROUT_SELECT_GPO_0)->accessMode = ACCESS_R;  // not one of the trigger's records

  // Setting the mode to its current value writes nothing, yet still resets the access modes.
  applet().set_sdk_param_FG_AREATRIGGERMODE_P0(kGenerator, true);  // its current value
  EXPECT_TRUE(writes().empty());
  for (int32_t id : sample) EXPECT_EQ(record(id)->accessMode, ACCESS_RWC) << id;
  EXPECT_EQ(record(FG_TRIGGEROUT_SELECT_GPO_0)->accessMode, ACCESS_R);

  // External mode makes the software trigger read-only. A state change while still External keeps
  // it so, and Software restores it.
  applet().set_sdk_param_FG_AREATRIGGERMODE_P0(kExternal, true);
  EXPECT_EQ(record(FG_SENDSOFTWARETRIGGER)->accessMode, ACCESS_R);
  applet().set_sdk_param_FG_TRIGGERSTATE_P0(kAsyncStop, true);  // still External
  EXPECT_EQ(record(FG_SENDSOFTWARETRIGGER)->accessMode, ACCESS_R);
  applet().set_sdk_param_FG_AREATRIGGERMODE_P0(kSoftware, true);
  EXPECT_EQ(record(FG_SENDSOFTWARETRIGGER)->accessMode, ACCESS_RWC);
}

TEST_F(TriggerModes, StartUpSequenceOfTheBlock) {
  // The same three calls, in the same order, that startTrigger makes at start-up.
  applet().triggerOutputsEnable_P0(false);
  applet().triggerGeneratorEnable_P0(false);
  applet().triggerOutputsEnable_P0(true);
  EXPECT_EQ(writes(), join({kOutputsOff, kGeneratorOff, kOutputsOn}));
}

// ---- frame rate ----

TEST(TriggerTicks, MinimumPeriodReferenceValues) {
  using kor::trigger::minimumPeriodValue;
  // Reference cases from kor_cases. The NaN code is never used here because every rate in the
  // table is a number.
  for (const kor_cases::PeriodCase& c : kor_cases::kFrameRatePeriods)
    EXPECT_EQ(minimumPeriodValue(c.fps, ERR_TIMING_CONFLICT), c.written) << c.fps;
  // The rate goes through its period and back unchanged for ordinary values.
  for (double rate : {8.0, 25.0, 999.0, kor_cases::kMaximumFrameRate, kor_cases::kMinimumFrameRate}) {
    // Holds whether or not the deliverable sends the rate through its period and back.
    EXPECT_EQ(kor::trigger::effectiveFrameRate(rate), rate) << rate;
  }
}

TEST_F(TriggerModes, FrameRateWritesItsMinimumPeriodInEveryModeAndState) {
  // Starting from the fixture's Generator/SyncStop, each rate writes its minimum period. The read
  // check shows the getter returns the set rate even when the round trip is on.
  for (const kor_cases::PeriodCase& c : kor_cases::kFrameRatePeriods) {
    applet().set_sdk_param_FG_TRIGGER_FRAMESPERSECOND_P0(c.fps, true);
    EXPECT_EQ(minimumPeriod(), std::to_string(c.written)) << c.fps;
    EXPECT_EQ(applet().value_FG_TRIGGER_FRAMESPERSECOND, c.fps);
    // A read answers the rate that was set, also where it goes through the period and back.
    double read = 0;
    applet().get_sdk_param_FG_TRIGGER_FRAMESPERSECOND_P0(&read);
    EXPECT_EQ(read, c.fps);
  }
  // In Software/AsyncStop the rate still writes the minimum period, and it is the only design
  // write.
  reach(kSoftware, kAsyncStop);
  applet().set_sdk_param_FG_TRIGGER_FRAMESPERSECOND_P0(25.0, true);
  EXPECT_EQ(writes(), (Strings{"TriggerCam0_Generators_Generator_MinimumPeriod_Number=" +
                               std::to_string(kor_cases::kPeriodAt25Hz)}));
  double fps = 0;
  applet().get_sdk_param_FG_TRIGGER_FRAMESPERSECOND_P0(&fps);
  EXPECT_EQ(fps, 25.0);
  // A null out-pointer is refused rather than written through.
  EXPECT_EQ(thrownCode([&] { applet().get_sdk_param_FG_TRIGGER_FRAMESPERSECOND_P0(nullptr); }),
            ERR_BAD_ARGUMENT);
}

TEST_F(TriggerModes, FrameRateRefusals) {
  const double lowest = kor_cases::kMinimumFrameRate;
  // The cases go one step past the lowest and highest rate, then zero, a negative rate and
  // infinity. Comparisons with NaN are false, so the bound checks let NaN through.
  const struct {
    double fps;
    int code;
  } cases[] = {
      {std::nextafter(lowest, 0.0), ERR_OUT_OF_RANGE},
      {std::nextafter(kor_cases::kMaximumFrameRate, 2e7), ERR_OUT_OF_RANGE},
      {0.0, ERR_OUT_OF_RANGE},
      {-8.0, ERR_OUT_OF_RANGE},
      {std::numeric_limits<double>::infinity(), ERR_OUT_OF_RANGE},
      // Not a number passes the bounds and fails as a timing conflict.
      {std::numeric_limits<double>::quiet_NaN(), ERR_TIMING_CONFLICT},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_TRIGGER_FRAMESPERSECOND_P0(c.fps, true); }), c.code)
        << c.fps;
    // Each refusal leaves the fixture's 8 Hz in place.
    EXPECT_EQ(applet().value_FG_TRIGGER_FRAMESPERSECOND, 8.0);
  }
  EXPECT_TRUE(writes().empty());
}

TEST_F(TriggerModes, FrameRatePeriodCheckAgainstTheScaledPulses) {
  // 1000 us of delay on generator 0, at downscale 1.
  presetU32(kDelay0, kor_cases::kTicksPerMillisecond);  // 1000 us
  // 1000 Hz gives a period of exactly 1000 us, which is not strictly longer than the delay.
  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_TRIGGER_FRAMESPERSECOND_P0(1000.0, true); }),
            ERR_TIMING_CONFLICT);
  EXPECT_EQ(applet().value_FG_TRIGGER_FRAMESPERSECOND, 8.0);
  EXPECT_TRUE(writes().empty());
  // checkNewFrequency_P0 runs the same check but writes nothing. 999 Hz gives about 1001.001 us,
  // which passes.
  EXPECT_FALSE(applet().checkNewFrequency_P0(1000.0));
  EXPECT_TRUE(applet().checkNewFrequency_P0(999.0));
  applet().set_sdk_param_FG_TRIGGER_FRAMESPERSECOND_P0(999.0, true);
  EXPECT_EQ(applet().value_FG_TRIGGER_FRAMESPERSECOND, 999.0);

  // Downscale 2 halves what generator 0 asks of the period.
  applet().set_sdk_param_FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE_P0(2, true);
  // At downscale 2 the delay counts as 500 us, so a 1000 us period now passes.
  applet().set_sdk_param_FG_TRIGGER_FRAMESPERSECOND_P0(1000.0, true);
  EXPECT_EQ(applet().value_FG_TRIGGER_FRAMESPERSECOND, 1000.0);

  // The last generator counts as much as the first; its width as much as a delay.
  presetU32("Device1_Process1_Trigger_TriggerCam0_PulseFormGenerators_PulseFormGenerator3_Width_Width",
            2 * kor_cases::kTicksPerMillisecond);
  // A width of 2000 us on generator 3: 500 Hz gives 2000 us and fails, while 499 Hz gives about
  // 2004 us and passes.
  EXPECT_FALSE(applet().checkNewFrequency_P0(500.0));
  EXPECT_TRUE(applet().checkNewFrequency_P0(499.0));

  // A failed read gives the SDK's code, and the old rate stays.
  failNext(kDelay0, -55, MOX_OP_READ);
  // The failing read of generator 0's delay happens during the period check, before any write, so
  // the rate stays at 1000 Hz.
  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_TRIGGER_FRAMESPERSECOND_P0(100.0, true); }), -55);
  EXPECT_EQ(applet().value_FG_TRIGGER_FRAMESPERSECOND, 1000.0);
}

}  // namespace
