// The trigger's pulse queue: queue mode, software trigger, pulse multiplier, fill-level thresholds,
// the exceeded-period monitor and the status readings.
#include <time.h>

#include <algorithm>

#include "area_trigger_support.h"

using namespace kor::handler;
using namespace kor::trigger;

namespace {

constexpr uint32_t kQueueCapacity = applet::trigger::kQueueCapacity;
// Bits of the monitor's queue status word.
constexpr uint32_t kPeriodExceededBit = 0;
constexpr uint32_t kQueueFullBit = 1;
// Minimum period of the generator while the queue is off (outside Generator mode).
constexpr uint32_t kQueueOffMinimumPeriod = 10;
constexpr uint32_t kMaximumMultiplier = applet::trigger::kMaximumMultiplier;
constexpr uint32_t kMinimumFillLevel = applet::trigger::kMinimumFillLevel;
constexpr uint32_t kMaximumFillLevel = applet::trigger::kMaximumFillLevel;

bool isOn(int32_t onOff) {
  return onOff == 1;
}

}  // namespace

void FgQvWrapperImpl::set_sdk_param_FG_TRIGGERQUEUE_MODE_P0(int32_t mode, bool throwErrors) {
  run(throwErrors, [&] {
    checkInTable(enums::OnOff, mode);
    RestoreOnFailure keep(value_FG_TRIGGERQUEUE_MODE, mode);
    // In Generator mode the queue is not in the pulse path: it reaches the design when the
    // mode is set again outside Generator mode.
    if (static_cast<uint32_t>(value_FG_AREATRIGGERMODE) != kGenerator) {
      if (isOn(mode)) {
        reapplyFrameRate();
        design.Device1_Process1_Trigger_TriggerCam0_Generators_Queue_QueueFullValue_Number.write(
            kQueueCapacity, true);
        design.Device1_Process1_Trigger_TriggerCam0_Generators_Queue_QueueEnabled_Select.write(uint32_t{1},
                                                                                               true);
      } else {
        design.Device1_Process1_Trigger_TriggerCam0_Generators_Generator_MinimumPeriod_Number.write(
            kQueueOffMinimumPeriod, true);
        design.Device1_Process1_Trigger_TriggerCam0_Generators_Queue_QueueFullValue_Number.write(uint32_t{1},
                                                                                                 true);
        design.Device1_Process1_Trigger_TriggerCam0_Generators_Queue_QueueEnabled_Select.write(uint32_t{0},
                                                                                               true);
      }
    }
    const uint32_t pulseLimit = isOn(mode) ? kQueueCapacity : uint32_t{1};
    quietly([&] { setMaximum(*this, FG_SENDSOFTWARETRIGGER, pulseLimit); });
    // The pulse count reads back within its new range, as its own setter would keep it.
    value_FG_SENDSOFTWARETRIGGER = std::min(value_FG_SENDSOFTWARETRIGGER, pulseLimit);
  });
}

bool FgQvWrapperImpl::triggerGeneratorBusy() {
  // Both are read whatever the first one says.
  const uint32_t maximumReached =
      design.Device1_Process1_Trigger_TriggerCam0_Generators_Generator_MaximumReached_Status.read();
  const uint32_t queued = design.Device1_Process1_Trigger_TriggerCam0_Generators_QueueValue_Status.read();
  return maximumReached == 0 || queued != 0;
}

void FgQvWrapperImpl::set_sdk_param_FG_SENDSOFTWARETRIGGER_P0(uint32_t pulses, bool throwErrors) {
  run(throwErrors, [&] {
    checkAtLeast(pulses, 1u);
    checkAtMost(pulses, isOn(value_FG_TRIGGERQUEUE_MODE) ? kQueueCapacity : 1u);
    RestoreOnFailure keep(value_FG_SENDSOFTWARETRIGGER, pulses);
    if (static_cast<uint32_t>(value_FG_AREATRIGGERMODE) != kSoftware)
      throw static_cast<int>(ERR_NOT_SOFTWARE_TRIGGER);
    if (static_cast<uint32_t>(value_FG_TRIGGERSTATE) != kActive)
      throw static_cast<int>(ERR_TRIGGER_NOT_ACTIVE);
    // Without the queue a pulse is refused while the previous one is still being served.
    if (!isOn(value_FG_TRIGGERQUEUE_MODE) && triggerGeneratorBusy()) throw static_cast<int>(ERR_TRIGGER_BUSY);
    const timespec pause{0, applet::trigger::kSoftwarePulsePauseNs};
    for (uint32_t i = 0; i < pulses; ++i) {
      design.Device1_Process1_Trigger_TriggerCam0_TriggerMode_SoftwareTrigger_Mode.write(kSignalPulse, true);
      nanosleep(&pause, nullptr);
    }
  });
}

void FgQvWrapperImpl::set_sdk_param_FG_TRIGGER_MULTIPLY_PULSES_P0(uint32_t n, bool throwErrors) {
  run(throwErrors, [&] {
    checkAtLeast(n, 1u);
    checkAtMost(n, kMaximumMultiplier);
    RestoreOnFailure keep(value_FG_TRIGGER_MULTIPLY_PULSES, n);
    // The selected pulse never exceeds the downscale in the design: it follows a growing
    // downscale and leads a shrinking one.
    const auto& downscale = design.Device1_Process1_Trigger_TriggerCam0_Generators_Sequence_Downscale;
    const auto& selected = design.Device1_Process1_Trigger_TriggerCam0_Generators_Sequence_SelectedPulse;
    const bool growing = n > keep.saved();
    (growing ? downscale : selected).write(n, true);
    (growing ? selected : downscale).write(n, true);
    design.Device1_Process1_Trigger_TriggerCam0_Generators_ClearDownscale_Mode.write(kSignalPulse, true);
  });
}

void FgQvWrapperImpl::setTriggerFillLevelThreshold(uint32_t& member, uint32_t level,
                                                   const kor::design::WriteU32& designParam,
                                                   bool throwErrors) {
  run(throwErrors, [&] {
    checkAtLeast(level, kMinimumFillLevel);
    checkAtMost(level, kMaximumFillLevel);
    RestoreOnFailure keep(member, level);
    designParam.write(level, true);
  });
}

void FgQvWrapperImpl::set_sdk_param_FG_TRIGGER_EXCEEDED_PERIOD_LIMITS_CLEAR_P0(int32_t apply,
                                                                               bool throwErrors) {
  setTriggerApplyPulse(value_FG_TRIGGER_EXCEEDED_PERIOD_LIMITS_CLEAR, apply,
                       design.Device1_Process1_Trigger_Monitoring_ClearOverrideCam0_Mode, throwErrors);
}

// ---- status ----------------------------------------------------------------------------------------

uint32_t FgQvWrapperImpl::triggerQueueFillLevel() {
  const uint32_t status = design.Device1_Process1_Trigger_Monitoring_ReadQueueStatus_Status.read();
  if ((status >> kQueueFullBit) & 1u) return kQueueCapacity;
  const uint32_t queued = design.Device1_Process1_Trigger_TriggerCam0_Generators_QueueValue_Status.read();
  if (queued != 0) return queued;
  // An empty queue still holds the pulse being served until the generator reaches its maximum.
  const uint32_t maximumReached =
      design.Device1_Process1_Trigger_TriggerCam0_Generators_Generator_MaximumReached_Status.read();
  return maximumReached == 0 ? 1u : 0u;
}

void FgQvWrapperImpl::get_sdk_param_FG_TRIGGER_EXCEEDED_PERIOD_LIMITS_P0(int32_t* value) {
  if (value == nullptr) throw static_cast<int>(ERR_BAD_ARGUMENT);
  if (static_cast<uint32_t>(value_FG_AREATRIGGERMODE) == kGenerator) {
    *value = 0;
    return;
  }
  const uint32_t status = design.Device1_Process1_Trigger_Monitoring_ReadQueueStatus_Status.read();
  *value = static_cast<int32_t>((status >> kPeriodExceededBit) & 1u);
}

void FgQvWrapperImpl::get_sdk_param_FG_SOFTWARETRIGGER_IS_BUSY_P0(int32_t* value) {
  if (value == nullptr) throw static_cast<int>(ERR_BAD_ARGUMENT);
  const bool software = static_cast<uint32_t>(value_FG_AREATRIGGERMODE) == kSoftware;
  *value = software && triggerGeneratorBusy() ? 1 : 0;
}

void FgQvWrapperImpl::get_sdk_param_FG_TRIGGERQUEUE_FILLLEVEL_P0(uint32_t* value) {
  if (value == nullptr) throw static_cast<int>(ERR_BAD_ARGUMENT);
  const bool idle = static_cast<uint32_t>(value_FG_AREATRIGGERMODE) == kGenerator ||
                    static_cast<uint32_t>(value_FG_TRIGGERSTATE) == kAsyncStop;
  *value = idle ? 0u : triggerQueueFillLevel();
}

void FgQvWrapperImpl::get_sdk_param_FG_SOFTWARETRIGGER_QUEUE_FILLLEVEL_P0(uint32_t* value) {
  if (value == nullptr) throw static_cast<int>(ERR_BAD_ARGUMENT);
  const bool idle = static_cast<uint32_t>(value_FG_AREATRIGGERMODE) != kSoftware ||
                    static_cast<uint32_t>(value_FG_TRIGGERSTATE) == kAsyncStop;
  // Every queued pulse stands for as many camera triggers as the multiplier gives.
  *value = idle ? 0u : triggerQueueFillLevel() * value_FG_TRIGGER_MULTIPLY_PULSES;
}
