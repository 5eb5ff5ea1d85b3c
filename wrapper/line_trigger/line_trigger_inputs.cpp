// The line trigger's mode and input A (source, polarity, debouncing, downscale and its start
// phase), and the shaft encoder with input B, its filter mode, leading source and rollback
// compensation. The mode decides which of these parameters take effect (their records' access).
#include "FgQvWrapperImpl.h"
#include "line_trigger_support.h"

using namespace kor::handler;
using namespace applet::line_trigger;
using kor::line::inTable;
using kor::line::within;

namespace {

// Records that the line trigger mode makes writable in the external modes, and the shaft
// encoder's dependents, which follow the mode while the encoder is on.
constexpr int32_t kLineInputRecords[] = {FG_LINETRIGGERINSRC,      FG_LINETRIGGERINPOLARITY,
                                         FG_LINETRIGGERDEBOUNCING, FG_LINE_DOWNSCALE,
                                         FG_LINE_DOWNSCALEINIT,    FG_SHAFTENCODERON};
constexpr int32_t kShaftEncoderRecords[] = {FG_SHAFTENCODERMODE, FG_SHAFTENCODERINSRC, FG_SHAFTENCODERLEADING,
                                            FG_SHAFTENCODER_COMPENSATION_ENABLE,
                                            FG_SHAFTENCODER_COMPENSATION_COUNT};

// "Device1_Process0_Trigger_Trigger_LineTrgInSourceA" and "...SourceB": which input each is.
constexpr uint32_t kSourceA = 0;
constexpr uint32_t kSourceB = 1;

}  // namespace

void FgQvWrapperImpl::setShaftEncoderAccess(int32_t accessMode, UndoOnFailure* undo) {
  for (int32_t id : kShaftEncoderRecords) {
    if (undo != nullptr)
      setAccess(*this, id, accessMode, *undo);
    else
      setAccess(*this, id, accessMode);
  }
}

void FgQvWrapperImpl::setLineInputAccess(int32_t accessMode, UndoOnFailure& undo) {
  for (int32_t id : kLineInputRecords) setAccess(*this, id, accessMode, undo);
  if (value_FG_SHAFTENCODERON == 1) setShaftEncoderAccess(accessMode, &undo);
}

void FgQvWrapperImpl::set_sdk_param_FG_LINETRIGGERMODE_P0(int32_t mode, bool throwErrors) {
  run(throwErrors, [&] {
    checkInTable(enums::LineTriggerModes, mode);
    const LineTriggerModeRegister* row = kor::line::modeRegister(mode);
    if (row == nullptr) throw static_cast<int>(ERR_OUT_OF_RANGE);
    UndoOnFailure undo;
    RestoreOnFailure keep(value_FG_LINETRIGGERMODE, mode);
    // The access changes come before the write; a failed write puts them back.
    setLineInputAccess(row->external ? ACCESS_RWC : ACCESS_R, undo);
    design.Device1_Process0_Trigger_Trigger_LineTriggerMode.write(row->registerValue, true);
    update_dynamic_range_FG_LINEEXPOSURE_P0();
  });
}

void FgQvWrapperImpl::set_sdk_param_FG_SHAFTENCODERON_P0(int32_t on, bool throwErrors) {
  run(throwErrors, [&] {
    checkInTable(enums::OnOff, on);
    RestoreOnFailure keep(value_FG_SHAFTENCODERON, on);
    // On: the filter mode, and the dependents take the access that the line trigger mode gave
    // the switch itself. Off: 0, and the dependents are read-only.
    const RegisterInfo* self = recordOf(*this, FG_SHAFTENCODERON);
    const int32_t access = on != 0 && self != nullptr ? self->accessMode : ACCESS_R;
    const uint32_t encoderMode = on != 0 ? static_cast<uint32_t>(value_FG_SHAFTENCODERMODE) : 0u;
    design.Device1_Process0_Trigger_Trigger_EncoderABMode.write(encoderMode, true);
    setShaftEncoderAccess(access, nullptr);
  });
}

void FgQvWrapperImpl::set_sdk_param_FG_SHAFTENCODERMODE_P0(int32_t mode, bool throwErrors) {
  run(throwErrors, [&] {
    checkInTable(enums::ShaftEncoderMode, mode);
    RestoreOnFailure keep(value_FG_SHAFTENCODERMODE, mode);
    // While the encoder is off its register holds 0; the mode is kept for when it is switched on.
    if (value_FG_SHAFTENCODERON != 0)
      design.Device1_Process0_Trigger_Trigger_EncoderABMode.write(static_cast<uint32_t>(mode), true);
  });
}

void FgQvWrapperImpl::setLineInputSource(int32_t& member, int32_t source,
                                         const kor::design::WriteU32& sourceRegister, uint32_t input,
                                         const kor::design::WriteU32& select, bool throwErrors) {
  run(throwErrors, [&] {
    checkInTable(enums::TriggerInSource8Plus4, source);
    RestoreOnFailure keep(member, source);
    // Which of the two inputs this is, then the general-purpose input it listens to.
    sourceRegister.write(input, true);
    select.write(kor::line::inputSelect(source), true);
  });
}

void FgQvWrapperImpl::set_sdk_param_FG_LINETRIGGERINSRC_P0(int32_t source, bool throwErrors) {
  setLineInputSource(value_FG_LINETRIGGERINSRC, source,
                     design.Device1_Process0_Trigger_Trigger_LineTrgInSourceA, kSourceA,
                     design.Device1_Process0_Trigger_InputSignal_LineTrgInSourceA_Input_Select, throwErrors);
}

void FgQvWrapperImpl::set_sdk_param_FG_SHAFTENCODERINSRC_P0(int32_t source, bool throwErrors) {
  setLineInputSource(value_FG_SHAFTENCODERINSRC, source,
                     design.Device1_Process0_Trigger_Trigger_LineTrgInSourceB, kSourceB,
                     design.Device1_Process0_Trigger_InputSignal_LineTrgInSourceB_Input_Select, throwErrors);
}

void FgQvWrapperImpl::set_sdk_param_FG_LINETRIGGERDEBOUNCING_P0(double us, bool throwErrors) {
  run(throwErrors, [&] {
    checkBetween(us, kMinimumDebouncing, kMaximumDebouncing);
    const uint32_t prescaler = kor::line::debouncePrescaler(us);
    UndoOnFailure undo;
    RestoreOnFailure keep(value_FG_LINETRIGGERDEBOUNCING, us);
    // The time, then the prescaler that the input's debouncer counts with; a failed prescaler
    // puts the old time back.
    undo.write(design.Device1_Process0_Trigger_Trigger_LineTrgDebouncingTime, us, keep.saved());
    design.Device1_Process1_Trigger_Inputs_Debounce8_Prescale_Period.write(prescaler, true);
  });
}

void FgQvWrapperImpl::set_sdk_param_FG_LINETRIGGERINPOLARITY_P0(int32_t polarity, bool throwErrors) {
  // HighOnZero: the value is already the design's flag (1 low active).
  storeAndWrite(throwErrors, value_FG_LINETRIGGERINPOLARITY, polarity, inTable(enums::HighOnZero),
                design.Device1_Process0_Trigger_Trigger_LineTrgInPolarity, kor::line::asRegister);
}

void FgQvWrapperImpl::set_sdk_param_FG_LINE_DOWNSCALE_P0(uint32_t n, bool throwErrors) {
  storeAndWrite(throwErrors, value_FG_LINE_DOWNSCALE, n, within(kMinimumDownscale, kMaximumDownscale),
                design.Device1_Process0_Trigger_Trigger_LineTrgDownscaler, kor::line::asCount);
}

void FgQvWrapperImpl::set_sdk_param_FG_LINE_DOWNSCALEINIT_P0(uint32_t phase, bool throwErrors) {
  // Not compared with the downscale.
  storeAndWrite(throwErrors, value_FG_LINE_DOWNSCALEINIT, phase, within(kMinimumDownscale, kMaximumDownscale),
                design.Device1_Process0_Trigger_Trigger_LineTrgPhase, kor::line::asCount);
}

void FgQvWrapperImpl::set_sdk_param_FG_SHAFTENCODERLEADING_P0(int32_t source, bool throwErrors) {
  storeAndWrite(throwErrors, value_FG_SHAFTENCODERLEADING, source, inTable(enums::ShaftEncoderLeadSource),
                design.Device1_Process0_Trigger_Trigger_EncoderABLead, kor::line::asRegister);
}

void FgQvWrapperImpl::set_sdk_param_FG_SHAFTENCODER_COMPENSATION_ENABLE_P0(int32_t on, bool throwErrors) {
  storeAndWrite(throwErrors, value_FG_SHAFTENCODER_COMPENSATION_ENABLE, on, inTable(enums::OnOff),
                design.Device1_Process0_Trigger_Trigger_EncoderCompensation, kor::line::asRegister);
}

void FgQvWrapperImpl::set_sdk_param_FG_SHAFTENCODER_COMPENSATION_COUNT_P0(uint32_t count, bool throwErrors) {
  // Writing 0 resets the counter.
  storeAndWrite(throwErrors, value_FG_SHAFTENCODER_COMPENSATION_COUNT, count,
                within(0, kMaximumCompensationCount),
                design.Device1_Process0_Trigger_Trigger_EncoderCompensationCount, kor::line::asCount);
}

void FgQvWrapperImpl::get_sdk_param_FG_SHAFTENCODER_COMPENSATION_COUNT_P0(uint32_t* count) {
  // The backward steps still to be compensated, live from the design.
  design.Device1_Process0_Trigger_Trigger_EncoderCompensationCount.read(checkedOutput(count), true);
}
