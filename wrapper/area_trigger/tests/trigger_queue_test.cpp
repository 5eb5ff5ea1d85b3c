// Trigger queue and software trigger: the refusals in their order, the pulses sent, queue mode
// in and outside Generator mode, the multiplier's write order, thresholds and status readings.
#include <gtest/gtest.h>

#include "handler_cases.h"
#include "trigger_fixture.h"

namespace {

using namespace kor_test;
using Strings = std::vector<std::string>;
// The two accepted queue-mode values. Any other, such as 2, is a range error.
constexpr int32_t kOff = 0, kOn = 1;

// Each software pulse is one write to this register, which is why pulsesSent counts its journal
// entries.
const char* const kPulse = "Device1_Process1_Trigger_TriggerCam0_TriggerMode_SoftwareTrigger_Mode";
// These two status registers are read to decide whether a software pulse can go out without the
// queue.
const char* const kMaximumReached =
    "Device1_Process1_Trigger_TriggerCam0_Generators_Generator_MaximumReached_Status";
const char* const kQueueValue = "Device1_Process1_Trigger_TriggerCam0_Generators_QueueValue_Status";
// The monitoring status word whose bits the status getters below report.
const char* const kQueueStatus = "Device1_Process1_Trigger_Monitoring_ReadQueueStatus_Status";

class TriggerQueue : public kor_test::TriggerFixture {
 protected:
  Strings writes() { return designWrites("Device1_Process1_Trigger_TriggerCam0_"); }
  // Returns the code thrown by the send, or 0 when it succeeds.
  int send(uint32_t pulses) {
    return thrownCode([&] { applet().set_sdk_param_FG_SENDSOFTWARETRIGGER_P0(pulses, true); });
  }
  // Counts the pulse writes since the last MoxTest_clearJournal.
  size_t pulsesSent() { return moxtest::writesOf(kPulse).size(); }
};

TEST_F(TriggerQueue, SoftwareTriggerRefusalsInTheirOrder) {
  // The status is set to look idle, so that a busy reading is never what refuses the sends below.
  presetU32(kMaximumReached, 1);
  // Not in Software mode: -2140, whatever the state.
  EXPECT_EQ(send(1), ERR_NOT_SOFTWARE_TRIGGER);
  reach(kExternal, kAsyncStop);
  EXPECT_EQ(send(1), ERR_NOT_SOFTWARE_TRIGGER);
  // Software mode, not Active: -2141.
  reach(kSoftware, kSyncStop);
  EXPECT_EQ(send(1), ERR_TRIGGER_NOT_ACTIVE);
  // Count 0, or above 1 with the queue off: -6000 before anything else.
  applet().set_sdk_param_FG_AREATRIGGERMODE_P0(kGenerator, true);
  EXPECT_EQ(send(0), ERR_OUT_OF_RANGE);
  EXPECT_EQ(send(2), ERR_OUT_OF_RANGE);
  // The stored count stays 1 and no pulse is sent.
  EXPECT_EQ(applet().value_FG_SENDSOFTWARETRIGGER, 1u);
  EXPECT_EQ(pulsesSent(), 0u);
}

TEST_F(TriggerQueue, WithoutTheQueueAPulseWaitsForThePreviousOne) {
  reach(kSoftware, kActive);
  // MaximumReached 1 with an empty queue is the idle state, and one pulse goes out.
  presetU32(kMaximumReached, 1);
  presetU32(kQueueValue, 0);
  EXPECT_EQ(send(1), 0);
  EXPECT_EQ(pulsesSent(), 1u);

  // Every other pairing tried counts as busy: MaximumReached 0, or any queued pulses. Each gives
  // ERR_TRIGGER_BUSY with no pulse sent.
  const struct { uint32_t maximumReached, queued; } busy[] = {{0, 0}, {1, 3}, {0, 2}};
  for (const auto& b : busy) {
    presetU32(kMaximumReached, b.maximumReached);
    presetU32(kQueueValue, b.queued);
    MoxTest_clearJournal();
    EXPECT_EQ(send(1), ERR_TRIGGER_BUSY) << b.maximumReached << " " << b.queued;
    EXPECT_EQ(pulsesSent(), 0u);
  }
  // A failed read gives the SDK's code.
  presetU32(kMaximumReached, 1);
  presetU32(kQueueValue, 0);
  // The next read of the queue value fails with -41. The send throws that code and sends nothing.
  failNext(kQueueValue, -41, MOX_OP_READ);
  EXPECT_EQ(send(1), -41);
  EXPECT_EQ(pulsesSent(), 0u);
}

TEST_F(TriggerQueue, WithTheQueueOnEveryPulseIsSentWithoutAStatusRead) {
  reach(kSoftware, kActive);
  applet().set_sdk_param_FG_TRIGGERQUEUE_MODE_P0(kOn, true);
  // Turning the queue on raises the count's maximum to 2040.
  EXPECT_EQ(recordMaximum(FG_SENDSOFTWARETRIGGER), 2040u);
  MoxTest_clearJournal();
  failNext(kMaximumReached, -41, MOX_OP_READ, -1);  // any status read would fail
  failNext(kQueueValue, -41, MOX_OP_READ, -1);
  // All 2040 pulses go out as separate writes of the pulse register, and the stored count becomes
  // 2040.
  EXPECT_EQ(send(2040), 0);
  EXPECT_EQ(pulsesSent(), 2040u);
  EXPECT_EQ(moxtest::writesOf(kPulse).front(), "2");
  EXPECT_EQ(applet().value_FG_SENDSOFTWARETRIGGER, 2040u);
  // One past the maximum is a range error.
  EXPECT_EQ(send(2041), ERR_OUT_OF_RANGE);
  // A failed pulse ends the loop; the count goes back.
  MoxTest_clearFaults();
  MoxTest_clearJournal();
  // The first pulse write fails with -5, so no pulse is counted and the stored count returns to
  // 2040.
  failNext(kPulse, -5);
  EXPECT_EQ(send(3), -5);
  EXPECT_EQ(pulsesSent(), 0u);
  EXPECT_EQ(applet().value_FG_SENDSOFTWARETRIGGER, 2040u);
}

TEST_F(TriggerQueue, QueueModeReachesTheDesignOnlyOutsideGeneratorMode) {
  // In the fixture's starting mode, switching the queue changes only the count's maximum: 2040
  // with the queue on, 1 with it off.
  applet().set_sdk_param_FG_TRIGGERQUEUE_MODE_P0(kOn, true);
  EXPECT_TRUE(writes().empty());
  EXPECT_EQ(recordMaximum(FG_SENDSOFTWARETRIGGER), 2040u);
  applet().set_sdk_param_FG_TRIGGERQUEUE_MODE_P0(kOff, true);
  EXPECT_EQ(recordMaximum(FG_SENDSOFTWARETRIGGER), 1u);

  reach(kExternal, kAsyncStop);
  applet().set_sdk_param_FG_TRIGGERQUEUE_MODE_P0(kOff, true);
  // Outside Generator mode, the switch writes the minimum period, the queue-full value and the
  // enable, in that order.
  EXPECT_EQ(writes(),
            (Strings{"Generators_Generator_MinimumPeriod_Number=10",
                     "Generators_Queue_QueueFullValue_Number=1", "Generators_Queue_QueueEnabled_Select=0"}));
  MoxTest_clearJournal();
  applet().set_sdk_param_FG_TRIGGERQUEUE_MODE_P0(kOn, true);
  EXPECT_EQ(
      writes(),
      (Strings{"Generators_Generator_MinimumPeriod_Number=" + std::to_string(kor_cases::kPeriodAt8Hz),
               "Generators_Queue_QueueFullValue_Number=2040", "Generators_Queue_QueueEnabled_Select=1"}));
  // The refused value leaves queue mode on.
  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_TRIGGERQUEUE_MODE_P0(2, true); }), ERR_OUT_OF_RANGE);
  EXPECT_EQ(applet().value_FG_TRIGGERQUEUE_MODE, kOn);
}

// Switching the queue off brings the pulse count into the range that remains, as its setter
// would: the count it reads can be sent again. A failed switch keeps the count.
TEST_F(TriggerQueue, QueueOffBringsThePulseCountIntoItsRange) {
  reach(kSoftware, kActive);
  applet().set_sdk_param_FG_TRIGGERQUEUE_MODE_P0(kOn, true);
  // The stored count becomes 3. A failed switch off throws the SDK's -5 and keeps it.
  ASSERT_EQ(send(3), 0);
  failNext("Device1_Process1_Trigger_TriggerCam0_Generators_Queue_QueueEnabled_Select", -5);
  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_TRIGGERQUEUE_MODE_P0(kOff, true); }), -5);
  EXPECT_EQ(applet().value_FG_SENDSOFTWARETRIGGER, 3u);

  applet().set_sdk_param_FG_TRIGGERQUEUE_MODE_P0(kOff, true);
  // A successful switch off clamps the stored count to the new maximum of 1.
  EXPECT_EQ(recordMaximum(FG_SENDSOFTWARETRIGGER), 1u);
  EXPECT_EQ(applet().value_FG_SENDSOFTWARETRIGGER, 1u);
  presetU32(kMaximumReached, 1);
  presetU32(kQueueValue, 0);
  // The clamped count can be sent again at once.
  EXPECT_EQ(send(applet().value_FG_SENDSOFTWARETRIGGER), 0);
  // In Generator mode the switch writes nothing and still keeps the count in range.
  reach(kGenerator, kActive);
  applet().set_sdk_param_FG_TRIGGERQUEUE_MODE_P0(kOn, true);
  // The field is set directly, bypassing the setter, to show that the clamp does not depend on how
  // the count got there.
  applet().value_FG_SENDSOFTWARETRIGGER = 7;
  applet().set_sdk_param_FG_TRIGGERQUEUE_MODE_P0(kOff, true);
  EXPECT_EQ(applet().value_FG_SENDSOFTWARETRIGGER, 1u);
}

TEST_F(TriggerQueue, QueueOnWithARateThePulsesNoLongerAllowIsATimingConflict) {
  reach(kSoftware, kAsyncStop);
  // Generator 2 is given a width of 1000 ms in ticks, too long for the rate that queue mode would
  // need.
  presetU32("Device1_Process1_Trigger_TriggerCam0_PulseFormGenerators_PulseFormGenerator2_Width_Width",
            1000 * kor_cases::kTicksPerMillisecond);
  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_TRIGGERQUEUE_MODE_P0(kOn, true); }),
            ERR_TIMING_CONFLICT);
  // Everything stays as it was: queue off, 8 frames per second, count maximum 1, and no writes.
  EXPECT_EQ(applet().value_FG_TRIGGERQUEUE_MODE, kOff);
  EXPECT_EQ(applet().value_FG_TRIGGER_FRAMESPERSECOND, 8.0);
  EXPECT_EQ(recordMaximum(FG_SENDSOFTWARETRIGGER), 1u);
  EXPECT_TRUE(writes().empty());
}

TEST_F(TriggerQueue, MultiplierKeepsTheSelectedPulseWithinTheDownscale) {
  applet().set_sdk_param_FG_TRIGGER_MULTIPLY_PULSES_P0(5, true);
  applet().set_sdk_param_FG_TRIGGER_MULTIPLY_PULSES_P0(3, true);
  // Raising the multiplier to 5 writes Downscale before SelectedPulse. Lowering it to 3 writes
  // SelectedPulse first. Either way the selected pulse never exceeds the downscale between writes,
  // and each change ends with ClearDownscale_Mode=2.
  EXPECT_EQ(writes(), (Strings{"Generators_Sequence_Downscale=5", "Generators_Sequence_SelectedPulse=5",
                               "Generators_ClearDownscale_Mode=2", "Generators_Sequence_SelectedPulse=3",
                               "Generators_Sequence_Downscale=3", "Generators_ClearDownscale_Mode=2"}));
  // 0 and 65536 lie just outside the accepted multiplier range.
  for (uint32_t n : {0u, 65536u}) {
    EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_TRIGGER_MULTIPLY_PULSES_P0(n, true); }),
              ERR_OUT_OF_RANGE);
  }
  EXPECT_EQ(applet().value_FG_TRIGGER_MULTIPLY_PULSES, 3u);
}

TEST_F(TriggerQueue, ThresholdsAndTheExceededPeriodClear) {
  FgQvWrapperImpl& a = applet();
  a.set_sdk_param_FG_TRIGGER_QUEUE_FILLLEVEL_EVENT_ON_THRESHOLD_P0(2047, true);
  a.set_sdk_param_FG_TRIGGER_QUEUE_FILLLEVEL_EVENT_OFF_THRESHOLD_P0(2, true);
  a.set_sdk_param_FG_TRIGGER_EXCEEDED_PERIOD_LIMITS_CLEAR_P0(1, true);
  EXPECT_EQ(designWrites("Device1_Process1_Trigger_"),
            (Strings{"TriggerCam0_Hysteresis_OnLevel_Number=2047", "TriggerCam0_Hysteresis_OffLevel_Number=2",
                     "Monitoring_ClearOverrideCam0_Mode=2"}));
  // 1 and 2048 are refused for both thresholds, while 2047 and 2 were accepted above.
  for (uint32_t n : {1u, 2048u}) {
    EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_TRIGGER_QUEUE_FILLLEVEL_EVENT_ON_THRESHOLD_P0(n, true); }),
              ERR_OUT_OF_RANGE);
    EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_TRIGGER_QUEUE_FILLLEVEL_EVENT_OFF_THRESHOLD_P0(n, true); }),
              ERR_OUT_OF_RANGE);
  }
  // The clear action accepts 1, and 0 is a range error.
  EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_TRIGGER_EXCEEDED_PERIOD_LIMITS_CLEAR_P0(0, true); }),
            ERR_OUT_OF_RANGE);
}

TEST_F(TriggerQueue, StatusReadingsByModeAndState) {
  FgQvWrapperImpl& a = applet();
  int32_t flag = -1;
  uint32_t level = 99;
  // Generator mode reads nothing.
  failNext(kQueueStatus, -41, MOX_OP_READ, -1);
  failNext(kMaximumReached, -41, MOX_OP_READ, -1);
  a.get_sdk_param_FG_TRIGGER_EXCEEDED_PERIOD_LIMITS_P0(&flag);
  EXPECT_EQ(flag, 0);
  a.get_sdk_param_FG_SOFTWARETRIGGER_IS_BUSY_P0(&flag);
  EXPECT_EQ(flag, 0);
  a.get_sdk_param_FG_TRIGGERQUEUE_FILLLEVEL_P0(&level);
  EXPECT_EQ(level, 0u);
  MoxTest_clearFaults();

  reach(kExternal, kActive);
  presetU32(kQueueStatus, 0x3);  // period exceeded, queue full
  a.get_sdk_param_FG_TRIGGER_EXCEEDED_PERIOD_LIMITS_P0(&flag);
  EXPECT_EQ(flag, 1);
  a.get_sdk_param_FG_TRIGGERQUEUE_FILLLEVEL_P0(&level);
  // A full queue reports the queue maximum of 2040.
  EXPECT_EQ(level, 2040u);
  a.get_sdk_param_FG_SOFTWARETRIGGER_QUEUE_FILLLEVEL_P0(&level);
  EXPECT_EQ(level, 0u);  // not Software mode
  presetU32(kQueueStatus, 0);
  presetU32(kQueueValue, 0);
  presetU32(kMaximumReached, 0);
  a.get_sdk_param_FG_TRIGGERQUEUE_FILLLEVEL_P0(&level);
  EXPECT_EQ(level, 1u);  // the pulse being served
  // With MaximumReached set and nothing queued, the level is 0.
  presetU32(kMaximumReached, 1);
  a.get_sdk_param_FG_TRIGGERQUEUE_FILLLEVEL_P0(&level);
  EXPECT_EQ(level, 0u);

  reach(kSoftware, kActive);
  a.set_sdk_param_FG_TRIGGER_MULTIPLY_PULSES_P0(4, true);
  presetU32(kQueueValue, 3);
  a.get_sdk_param_FG_TRIGGERQUEUE_FILLLEVEL_P0(&level);
  EXPECT_EQ(level, 3u);
  a.get_sdk_param_FG_SOFTWARETRIGGER_QUEUE_FILLLEVEL_P0(&level);
  // With multiplier 4 and 3 queued, the software fill level is 3 × 4 = 12, while the queue fill
  // level stays 3.
  EXPECT_EQ(level, 12u);
  a.get_sdk_param_FG_SOFTWARETRIGGER_IS_BUSY_P0(&flag);
  // The busy flag is 1 while pulses are queued and 0 once the queue is empty.
  EXPECT_EQ(flag, 1);
  presetU32(kQueueValue, 0);
  a.get_sdk_param_FG_SOFTWARETRIGGER_IS_BUSY_P0(&flag);
  EXPECT_EQ(flag, 0);

  // In AsyncStop both fill levels read 0, despite 3 queued.
  applet().set_sdk_param_FG_TRIGGERSTATE_P0(kAsyncStop, true);
  presetU32(kQueueValue, 3);
  a.get_sdk_param_FG_SOFTWARETRIGGER_QUEUE_FILLLEVEL_P0(&level);
  EXPECT_EQ(level, 0u);
  a.get_sdk_param_FG_TRIGGERQUEUE_FILLLEVEL_P0(&level);
  EXPECT_EQ(level, 0u);

  for (auto get : {&FgQvWrapperImpl::get_sdk_param_FG_TRIGGER_EXCEEDED_PERIOD_LIMITS_P0,
                   &FgQvWrapperImpl::get_sdk_param_FG_SOFTWARETRIGGER_IS_BUSY_P0}) {
    // Every status getter refuses a null pointer with ERR_BAD_ARGUMENT.
    EXPECT_EQ(thrownCode([&] { (a.*get)(nullptr); }), ERR_BAD_ARGUMENT);
  }
  for (auto get : {&FgQvWrapperImpl::get_sdk_param_FG_TRIGGERQUEUE_FILLLEVEL_P0,
                   &FgQvWrapperImpl::get_sdk_param_FG_SOFTWARETRIGGER_QUEUE_FILLLEVEL_P0}) {
    EXPECT_EQ(thrownCode([&] { (a.*get)(nullptr); }), ERR_BAD_ARGUMENT);
  }
}

}  // namespace
