// Area trigger mode and state: the transitions of the trigger block with their fixed register
// sequences, the generator starts, the frame rate and its period check, the access-mode reset.
#include <array>
#include <iterator>

#include "area_trigger_support.h"

using namespace kor::handler;
using namespace kor::trigger;

namespace {

// The steps a transition is made of. GeneratorStart and QueueStart are the two recurring
// sequences; the others are single operations of the trigger block.
enum class Step : uint8_t {
  // kNone fills the unused slots of a Sequence. A brace list shorter than three steps
  // value-initialises the remaining slots to the first enumerator, which is kNone, and runStep
  // returns at once for it.
  kNone,
  kOutputsOff,
  kOutputsOn,
  kExternalOn,
  kExternalOff,
  kGeneratorOff,
  kGeneratorOn,
  kClearPulseForms,
  kGeneratorStart,  // clear pulse forms, outputs on, generator on
  kQueueStart,      // input downscaler clear, queue reset, sequencer clear, clear pulse forms, outputs on
};
using Sequence = std::array<Step, 3>;
using S = Step;

// Mode changes while the state is Active.
struct ModeChange {
  // from and to are compared with the old and new trigger mode, as switchTriggerModeAndState_P0
  // passes them after casting the stored int32_t values to uint32_t.
  uint32_t from;
  uint32_t to;
  Sequence steps;
};
// Each from/to pair appears once, so the first match findModeChange returns is the only one. A
// pair with from equal to to has no row and runs nothing. Example: Software to Generator while
// Active turns the outputs off and then runs GeneratorStart.
constexpr ModeChange kModeChangesWhileActive[] = {
    {kGenerator, kExternal, {S::kOutputsOff, S::kQueueStart, S::kExternalOn}},
    {kGenerator, kSoftware, {S::kOutputsOff, S::kQueueStart}},
    {kExternal, kGenerator, {S::kExternalOff, S::kOutputsOff, S::kGeneratorStart}},
    {kExternal, kSoftware, {S::kExternalOff, S::kOutputsOff, S::kQueueStart}},
    {kSoftware, kGenerator, {S::kOutputsOff, S::kGeneratorStart}},
    {kSoftware, kExternal, {S::kOutputsOff, S::kQueueStart, S::kExternalOn}},
};
// Mode changes while stopped: only the generator needs stopping; the new mode's registers are
// written when the state returns to Active.
constexpr ModeChange kModeChangesWhileStopped[] = {
    {kExternal, kGenerator, {S::kGeneratorOff}},
    {kSoftware, kGenerator, {S::kGeneratorOff}},
};

// State changes within one mode.
struct StateChange {
  // mode is the mode the block is in before the change. The lookup passes oldMode, which equals
  // newMode whenever only the state changes.
  uint32_t mode;
  uint32_t from;
  uint32_t to;
  Sequence steps;
};
// Rows written with empty braces, such as AsyncStop to SyncStop, are still found but run three
// kNone slots. Example: Generator SyncStop to Active clears the pulse forms and turns the
// generator on, without GeneratorStart's outputs-on step.
constexpr StateChange kStateChanges[] = {
    {kGenerator, kActive, kAsyncStop, {S::kOutputsOff, S::kGeneratorOff}},
    {kGenerator, kActive, kSyncStop, {S::kGeneratorOff}},
    {kGenerator, kAsyncStop, kActive, {S::kGeneratorStart}},
    {kGenerator, kSyncStop, kActive, {S::kClearPulseForms, S::kGeneratorOn}},
    {kGenerator, kSyncStop, kAsyncStop, {S::kOutputsOff}},
    {kGenerator, kAsyncStop, kSyncStop, {}},
    {kExternal, kActive, kAsyncStop, {S::kOutputsOff, S::kExternalOff}},
    {kExternal, kActive, kSyncStop, {S::kExternalOff}},
    {kExternal, kAsyncStop, kActive, {S::kQueueStart, S::kExternalOn}},
    {kExternal, kSyncStop, kActive, {S::kOutputsOff, S::kQueueStart, S::kExternalOn}},
    {kExternal, kSyncStop, kAsyncStop, {S::kOutputsOff}},
    {kExternal, kAsyncStop, kSyncStop, {}},
    {kSoftware, kActive, kAsyncStop, {S::kOutputsOff}},
    {kSoftware, kActive, kSyncStop, {}},
    {kSoftware, kAsyncStop, kActive, {S::kQueueStart}},
    {kSoftware, kSyncStop, kActive, {S::kOutputsOff, S::kQueueStart}},
    {kSoftware, kSyncStop, kAsyncStop, {S::kOutputsOff}},
    {kSoftware, kAsyncStop, kSyncStop, {}},
};
static_assert(std::size(kStateChanges) == 18, "six state changes in each of three modes");

// The records that every transition makes writable again, in this order.
constexpr int32_t kTriggerRecordsMadeWritable[] = {
    FG_AREATRIGGERMODE,
    FG_TRIGGERSTATE,
    FG_TRIGGER_FRAMESPERSECOND,
    FG_TRIGGER_EXCEEDED_PERIOD_LIMITS_CLEAR,
    FG_TRIGGER_QUEUE_FILLLEVEL_EVENT_ON_THRESHOLD,
    FG_TRIGGER_QUEUE_FILLLEVEL_EVENT_OFF_THRESHOLD,
    FG_TRIGGER_OUTPUT_EVENT_SELECT,
    FG_TRIGGERIN_DEBOUNCE,
    FG_TRIGGERIN_SRC,
    FG_TRIGGERIN_POLARITY,
    FG_SENDSOFTWARETRIGGER,
    FG_TRIGGERIN_DOWNSCALE,
    FG_TRIGGERIN_DOWNSCALE_PHASE,
    FG_TRIGGER_MULTIPLY_PULSES,
    FG_TRIGGERQUEUE_MODE,
    FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE,
    FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE_PHASE,
    FG_TRIGGER_PULSEFORMGEN0_DELAY,
    FG_TRIGGER_PULSEFORMGEN0_WIDTH,
    FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE,
    FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE_PHASE,
    FG_TRIGGER_PULSEFORMGEN1_DELAY,
    FG_TRIGGER_PULSEFORMGEN1_WIDTH,
    FG_TRIGGER_PULSEFORMGEN2_DOWNSCALE,
    FG_TRIGGER_PULSEFORMGEN2_DOWNSCALE_PHASE,
    FG_TRIGGER_PULSEFORMGEN2_DELAY,
    FG_TRIGGER_PULSEFORMGEN2_WIDTH,
    FG_TRIGGER_PULSEFORMGEN3_DOWNSCALE,
    FG_TRIGGER_PULSEFORMGEN3_DOWNSCALE_PHASE,
    FG_TRIGGER_PULSEFORMGEN3_DELAY,
    FG_TRIGGER_PULSEFORMGEN3_WIDTH,
    FG_TRIGGERCAMERA_OUT_SELECT,
    FG_TRIGGERCAMERA_GPO0,
    FG_TRIGGERCAMERA_GPO1,
    FG_TRIGGERCAMERA_GPO2,
    FG_TRIGGERCAMERA_GPO3,
    FG_TRIGGERCAMERA_GPO4,
    FG_TRIGGERCAMERA_GPO5,
    FG_TRIGGERCAMERA_GPO6,
    FG_TRIGGERCAMERA_GPO7,
    FG_MISSING_CAMERA_FRAME_RESPONSE_CLEAR,
};
// setAllTriggerAccessModesToRWC_P0 walks this array, so adding or removing a record also needs the
// count changed here.
static_assert(std::size(kTriggerRecordsMadeWritable) == 41, "41 trigger records");

// Linear search over a table passed with its length. It returns the steps of the row whose from
// and to both match, or null, which runSequence treats as nothing to do.
const Sequence* findModeChange(const ModeChange* rows, std::size_t count, uint32_t from, uint32_t to) {
  for (std::size_t i = 0; i < count; ++i)
    if (rows[i].from == from && rows[i].to == to) return &rows[i].steps;
  return nullptr;
}

// The same search over kStateChanges, keyed also by mode. It returns null for any triple that has
// no row.
const Sequence* findStateChange(uint32_t mode, uint32_t from, uint32_t to) {
  for (const StateChange& row : kStateChanges)
    if (row.mode == mode && row.from == from && row.to == to) return &row.steps;
  return nullptr;
}

// Every case returns a void call, so each step ends the function. The two compound steps run their
// calls in the order the register sequence needs.
void runStep(FgQvWrapperImpl& object, Step step) {
  switch (step) {
    case Step::kNone:
      return;
    case Step::kOutputsOff:
      return object.triggerOutputsEnable_P0(false);
    case Step::kOutputsOn:
      return object.triggerOutputsEnable_P0(true);
    case Step::kExternalOn:
      return object.triggerExternalEnable_P0(true);
    case Step::kExternalOff:
      return object.triggerExternalEnable_P0(false);
    case Step::kGeneratorOff:
      return object.triggerGeneratorEnable_P0(false);
    case Step::kGeneratorOn:
      return object.triggerGeneratorEnable_P0(true);
    case Step::kClearPulseForms:
      return object.triggerClearPulseFormDownscales_P0();
    case Step::kGeneratorStart:
      // GeneratorStart clears the pulse forms, turns the outputs on, then enables the generator.
      // That last call goes through triggerGeneratorStart(0), so it also rewrites the minimum
      // period from the stored frame rate.
      object.triggerClearPulseFormDownscales_P0();
      object.triggerOutputsEnable_P0(true);
      return object.triggerGeneratorEnable_P0(true);
    case Step::kQueueStart:
      // The input downscaler clear is pulsed first. The queue reset follows; it is
      // triggerGeneratorStart(1), which enables the queue and reapplies the frame rate. The
      // generators' downscale clear and the pulse-form clear come next, and the outputs are turned
      // on last.
      object.design.Device1_Process1_Trigger_TriggerCam0_Downscale_Clear_Mode.write(kSignalPulse, true);
      object.triggerResetQueue_P0();
      object.design.Device1_Process1_Trigger_TriggerCam0_Generators_ClearDownscale_Mode.write(kSignalPulse,
                                                                                              true);
      object.triggerClearPulseFormDownscales_P0();
      return object.triggerOutputsEnable_P0(true);
  }
}

// A null sequence from a failed lookup does nothing. Otherwise all three slots run in array order,
// and kNone slots are skipped inside runStep.
void runSequence(FgQvWrapperImpl& object, const Sequence* steps) {
  if (steps == nullptr) return;
  for (Step step : *steps) runStep(object, step);
}

}  // namespace

// ---- mode and state handlers ------------------------------------------------------------------

void FgQvWrapperImpl::set_sdk_param_FG_AREATRIGGERMODE_P0(int32_t mode, bool throwErrors) {
  // The mode is checked against its enumeration table before keep stores it. keep.saved() gives
  // the mode held before this call. The state goes in as both old and new, so only the mode part
  // of the switch runs. Setting the mode it already has runs no steps but still resets the access
  // modes.
  run(throwErrors, [&] {
    checkInTable(enums::AreaTriggerModes, mode);
    RestoreOnFailure keep(value_FG_AREATRIGGERMODE, mode);
    const auto state = static_cast<uint32_t>(value_FG_TRIGGERSTATE);
    switchTriggerModeAndState_P0(static_cast<uint32_t>(keep.saved()), state, static_cast<uint32_t>(mode),
                                 state);
  });
}

// This mirrors the mode handler: the mode goes in unchanged as both old and new, and the previous
// state comes from keep.saved(), so only the state part runs.
void FgQvWrapperImpl::set_sdk_param_FG_TRIGGERSTATE_P0(int32_t state, bool throwErrors) {
  run(throwErrors, [&] {
    checkInTable(enums::TriggerStates, state);
    RestoreOnFailure keep(value_FG_TRIGGERSTATE, state);
    const auto mode = static_cast<uint32_t>(value_FG_AREATRIGGERMODE);
    switchTriggerModeAndState_P0(mode, static_cast<uint32_t>(keep.saved()), mode,
                                 static_cast<uint32_t>(state));
  });
}

void FgQvWrapperImpl::switchTriggerModeAndState_P0(uint32_t oldMode, uint32_t oldState, uint32_t newMode,
                                                   uint32_t newState) {
  // The mode part, chosen by the state the block is in; then the state part, chosen by the mode.
  // Callers change one of the two at a time, so one part is empty.
  if (oldMode != newMode) {
    // Any state other than kActive uses the stopped table. Example: External to Generator while in
    // SyncStop runs only GeneratorOff. Generator to External while stopped has no row and writes
    // nothing, and the new mode's registers follow on the next move to Active.
    if (oldState == kActive)
      runSequence(*this, findModeChange(kModeChangesWhileActive, std::size(kModeChangesWhileActive), oldMode,
                                        newMode));
    else
      runSequence(*this, findModeChange(kModeChangesWhileStopped, std::size(kModeChangesWhileStopped),
                                        oldMode, newMode));
  }
  // This looks up with oldMode; because callers change one of the two at a time, oldMode equals
  // newMode whenever this part runs.
  if (oldState != newState) runSequence(*this, findStateChange(oldMode, oldState, newState));

  // Every call ends here, even one that ran no steps: all 41 records become ACCESS_RWC. Only
  // afterwards does External mode narrow FG_SENDSOFTWARETRIGGER to ACCESS_R, so swapping these two
  // lines would leave it writable.
  setAllTriggerAccessModesToRWC_P0();
  if (newMode == kExternal) setAccess(*this, FG_SENDSOFTWARETRIGGER, ACCESS_R);
}

void FgQvWrapperImpl::setAllTriggerAccessModesToRWC_P0() {
  for (int32_t id : kTriggerRecordsMadeWritable) setAccess(*this, id, ACCESS_RWC);
}

// ---- operations of the trigger block ------------------------------------------------------------

void FgQvWrapperImpl::triggerOutputsEnable_P0(bool on) {
  // On writes kSignalClear and off writes kSignalSet to the same pulse-form clear register that
  // triggerClearPulseFormDownscales_P0 pulses.
  design.Device1_Process1_Trigger_TriggerCam0_PulseFormGenerators_Clear_Mode.write(
      on ? kSignalClear : kSignalSet, true);
}

void FgQvWrapperImpl::triggerExternalEnable_P0(bool on) {
  // 1 selects the external trigger input and 0 deselects it.
  design.Device1_Process1_Trigger_TriggerCam0_TriggerMode_SelectExternal_Select.write(
      on ? uint32_t{1} : uint32_t{0}, true);
}

void FgQvWrapperImpl::triggerClearPulseFormDownscales_P0() {
  // The missing-frame monitor's reset is pulsed before the pulse-form generators' clear.
  design.Device1_Process1_Trigger_Monitoring_CheckForMissingFrame_Cam0_ResetMissing_Mode.write(kSignalPulse,
                                                                                               true);
  design.Device1_Process1_Trigger_TriggerCam0_PulseFormGenerators_Clear_Mode.write(kSignalPulse, true);
}

void FgQvWrapperImpl::triggerGeneratorEnable_P0(bool on) {
  // Off only sets ClearQueuePulse and returns. On runs the whole start sequence with the queue
  // disabled (0).
  if (!on) {
    design.Device1_Process1_Trigger_TriggerCam0_Generators_ClearQueuePulse_Mode.write(kSignalSet, true);
    return;
  }
  triggerGeneratorStart(0);
}

void FgQvWrapperImpl::triggerResetQueue_P0() {
  // A queue reset is a generator start with the queue enabled. It therefore also reapplies the
  // frame rate and enables the pulse-form generators.
  triggerGeneratorStart(1);
}

// ClearQueuePulse is set first. The queue enable, the minimum period (through reapplyFrameRate)
// and the pulse-form enable are written while it is set, and ClearQueuePulse is cleared last.
void FgQvWrapperImpl::triggerGeneratorStart(uint32_t enableQueue) {
  design.Device1_Process1_Trigger_TriggerCam0_Generators_ClearQueuePulse_Mode.write(kSignalSet, true);
  design.Device1_Process1_Trigger_TriggerCam0_Generators_EnableQueue_Select.write(enableQueue, true);
  reapplyFrameRate();
  design.Device1_Process1_Trigger_TriggerCam0_PulseFormGenerators_Enable_Select.write(uint32_t{1}, true);
  design.Device1_Process1_Trigger_TriggerCam0_Generators_ClearQueuePulse_Mode.write(kSignalClear, true);
}

void FgQvWrapperImpl::reapplyFrameRate() {
  // throwErrors is true, so a stored rate that now fails the frame-rate checks throws out of this
  // step and out of the transition that ran it.
  set_sdk_param_FG_TRIGGER_FRAMESPERSECOND_P0(effectiveFrameRate(value_FG_TRIGGER_FRAMESPERSECOND), true);
}

// ---- frame rate ---------------------------------------------------------------------------------

void FgQvWrapperImpl::set_sdk_param_FG_TRIGGER_FRAMESPERSECOND_P0(double fps, bool throwErrors) {
  // Order: the range checks run, then the register value is computed, then the rate is stored.
  // Next every pulse form is checked against the new period, and the register is written only
  // after all of these pass.
  run(throwErrors, [&] {
    // A rate that is not a number passes the range test and is refused as a timing conflict.
    checkAtLeast(fps, applet::trigger::kMinimumFrameRate);
    // The bounds come from the design clock. With a 160000000 Hz clock the slowest rate is about
    // 0.0373 Hz (clock / 2^32), and the fastest is 16000000 Hz or the largest double below it.
    checkAtMost(fps, applet::trigger::kMaximumFrameRate);
    const uint32_t minimumPeriod = minimumPeriodValue(fps, ERR_TIMING_CONFLICT);
    RestoreOnFailure keep(value_FG_TRIGGER_FRAMESPERSECOND, fps);
    // The pulse-form check reads the delay and width registers, not the cached member values. A
    // refused rate throws after keep has stored it, and the rate is put back as the other handlers
    // rely on.
    if (!checkNewFrequency_P0(fps)) throw static_cast<int>(ERR_TIMING_CONFLICT);
    design.Device1_Process1_Trigger_TriggerCam0_Generators_Generator_MinimumPeriod_Number.write(minimumPeriod,
                                                                                                true);
  });
}

void FgQvWrapperImpl::get_sdk_param_FG_TRIGGER_FRAMESPERSECOND_P0(double* value) {
  // A null pointer is refused. The answer is derived from the stored rate through frameRateAnswer,
  // not read back from the period register.
  if (value == nullptr) throw static_cast<int>(ERR_BAD_ARGUMENT);
  *value = frameRateAnswer(value_FG_TRIGGER_FRAMESPERSECOND);
}

// Two passes are made: all registers are read first, then each generator is judged with its own
// cached downscale. It returns false at the first generator that periodLongerThanPulse rejects,
// and true when none is rejected.
bool FgQvWrapperImpl::checkNewFrequency_P0(double fps) {
  // Every generator's delay and width are read (delay first) before the period is compared.
  long double delayUs[kPulseFormGeneratorCount];
  long double widthUs[kPulseFormGeneratorCount];
  for (unsigned k = 0; k < kPulseFormGeneratorCount; ++k) {
    const PulseFormGenerator& generator = kPulseFormGenerators[k];
    delayUs[k] = ticksToMicroseconds((design.*generator.delayDesign).read());
    widthUs[k] = ticksToMicroseconds((design.*generator.widthDesign).read());
  }
  // The period is computed once from the candidate rate, before the stored rate changes in the
  // design.
  const long double periodUs = periodMicroseconds(fps);
  for (unsigned k = 0; k < kPulseFormGeneratorCount; ++k) {
    if (!periodLongerThanPulse(periodUs, delayUs[k], widthUs[k], this->*kPulseFormGenerators[k].downscale))
      return false;
  }
  return true;
}
