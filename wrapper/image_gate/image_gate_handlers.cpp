// The image gate's handlers: the image trigger mode (register pair, access of the trigger
// input records, the gate's geometry), the multi-buffer height, the image trigger input, the
// flash and the software trigger.
#include "FgQvWrapperImpl.h"
#include "line_trigger/line_trigger_support.h"

using namespace kor::handler;
using namespace applet::image_gate;
using kor::line::inTable;
using kor::line::within;

namespace {

// Records of the image trigger input, read-only in free run.
constexpr int32_t kTriggerInputRecords[] = {FG_IMGTRIGGERINSRC, FG_IMGTRIGGERINPOLARITY,
                                            FG_IMGTRIGGERGATEDELAY, FG_IMGTRIGGERDEBOUNCING};
constexpr int32_t kFreeRun = 0;
constexpr int32_t kAsyncTriggerMultiFrame = 8;
constexpr int32_t kSoftwareSource = -1;

const ImageTriggerModeRegisters* modeRegisters(int32_t mode) {
  for (const auto& row : kModeRegisters)
    if (row.mode == mode) return &row;
  return nullptr;
}

// "Device1_Process0_Trigger_Trigger_ImgTrgInSource" and the input select of a source.
uint32_t sourceRegister(int32_t source) {
  return source == kSoftwareSource ? kSourceSoftware : kSourceInput;
}
uint32_t sourceSelect(int32_t source) {
  return source == kSoftwareSource ? 0u : kor::line::inputSelect(source);
}

}  // namespace

void FgQvWrapperImpl::writeImageGateLines(uint32_t lines) {
  // The offset goes to 0 before the new line count and gets its value after it.
  design.Device1_Process0_Trigger_Trigger_YOffset.write(0u, true);
  design.Device1_Process0_Trigger_Trigger_YLength.write(lines, true);
  design.Device1_Process0_Trigger_Trigger_YOffset.write(value_FG_YOFFSET, true);
}

void FgQvWrapperImpl::set_sdk_param_FG_IMGTRIGGERMODE_P0(int32_t mode, bool throwErrors) {
  run(throwErrors, [&] {
    checkInTable(enums::ImageTriggerModesWithMultiBuffer, mode);
    const ImageTriggerModeRegisters* now = modeRegisters(mode);
    const ImageTriggerModeRegisters* before = modeRegisters(value_FG_IMGTRIGGERMODE);
    if (now == nullptr || before == nullptr) throw static_cast<int>(ERR_OUT_OF_RANGE);
    // Declared before the stored mode's guard, so the gate is rewritten with the old mode.
    UndoOnFailure undo;
    RestoreOnFailure keep(value_FG_IMGTRIGGERMODE, mode);
    for (int32_t id : kTriggerInputRecords)
      setAccess(*this, id, mode == kFreeRun ? ACCESS_R : ACCESS_RWC, undo);
    setAccess(*this, FG_IMGTRIGGER_ASYNC_HEIGHT, mode == kAsyncTriggerMultiFrame ? ACCESS_RWC : ACCESS_R,
              undo);
    undo.write(design.Device1_Process0_Trigger_Trigger_ImgTriggerMode, now->triggerMode, before->triggerMode);
    undo.write(design.Device1_Process0_Trigger_Trigger_MaxGatedHeight, now->maxGatedHeight,
               before->maxGatedHeight);
    undo.onFailure([this] { writeImageGateGeometry(); });
    writeImageGateGeometry();
  });
}

void FgQvWrapperImpl::set_sdk_param_FG_IMGTRIGGER_ASYNC_HEIGHT_P0(uint32_t lines, bool throwErrors) {
  run(throwErrors, [&] {
    checkAtLeast(lines, kMinimumAsyncHeight);
    checkAtMost(lines, kMaximumAsyncHeight);
    UndoOnFailure undo;
    RestoreOnFailure keep(value_FG_IMGTRIGGER_ASYNC_HEIGHT, lines);
    // Only the multi-buffer trigger mode cuts images of this height; the other modes keep it.
    if (value_FG_IMGTRIGGERMODE != kAsyncTriggerMultiFrame) return;
    undo.onFailure([this] { writeImageGateLines(value_FG_IMGTRIGGER_ASYNC_HEIGHT); });
    writeImageGateLines(lines);
  });
}

void FgQvWrapperImpl::set_sdk_param_FG_IMGTRIGGERINSRC_P0(int32_t source, bool throwErrors) {
  run(throwErrors, [&] {
    checkInTable(enums::TriggerInSource8Plus4Software, source);
    UndoOnFailure undo;
    RestoreOnFailure keep(value_FG_IMGTRIGGERINSRC, source);
    undo.write(design.Device1_Process0_Trigger_Trigger_ImgTrgInSource, sourceRegister(source),
               sourceRegister(keep.saved()));
    design.Device1_Process0_Trigger_InputSignal_ImgTrgInSource_Input_Select.write(sourceSelect(source), true);
  });
}

void FgQvWrapperImpl::set_sdk_param_FG_IMGTRIGGERDEBOUNCING_P0(double us, bool throwErrors) {
  run(throwErrors, [&] {
    checkBetween(us, applet::line_trigger::kMinimumDebouncing, applet::line_trigger::kMaximumDebouncing);
    RestoreOnFailure keep(value_FG_IMGTRIGGERDEBOUNCING, us);
    // No prescaler here: the image trigger's debouncer takes the time alone.
    design.Device1_Process0_Trigger_Trigger_ImgTrgDebouncingTime.write(us, true);
  });
}

void FgQvWrapperImpl::get_sdk_param_FG_IMGTRIGGER_IS_BUSY_P0(int32_t* busy) {
  checkedOutput(busy);
  // 1 while an image is being acquired (further image triggers are ignored), else 0.
  uint32_t flag = 0;
  design.Device1_Process0_Trigger_Trigger_ImgTrgIsBusy.read(&flag, true);
  *busy = static_cast<int32_t>(flag);
}

void FgQvWrapperImpl::set_sdk_param_FG_IMGTRIGGERON_P0(int32_t on, bool throwErrors) {
  storeAndWrite(throwErrors, value_FG_IMGTRIGGERON, on, inTable(enums::OnOff),
                design.Device1_Process0_Trigger_Trigger_ImgTriggerEnable, kor::line::asRegister);
}

void FgQvWrapperImpl::set_sdk_param_FG_IMGTRIGGERINPOLARITY_P0(int32_t polarity, bool throwErrors) {
  // HighOnZero: the value is already the design's flag (1 low active).
  storeAndWrite(throwErrors, value_FG_IMGTRIGGERINPOLARITY, polarity, inTable(enums::HighOnZero),
                design.Device1_Process0_Trigger_Trigger_ImgTrgInPolarity, kor::line::asRegister);
}

void FgQvWrapperImpl::set_sdk_param_FG_IMGTRIGGERGATEDELAY_P0(uint32_t lines, bool throwErrors) {
  storeAndWrite(throwErrors, value_FG_IMGTRIGGERGATEDELAY, lines, within(0, kMaximumGateDelay),
                design.Device1_Process0_Trigger_Trigger_ImgTrgDelay, kor::line::asCount);
}

void FgQvWrapperImpl::set_sdk_param_FG_FLASHON_P0(int32_t on, bool throwErrors) {
  storeAndWrite(throwErrors, value_FG_FLASHON, on, inTable(enums::OnOff),
                design.Device1_Process0_Trigger_Trigger_FlashEnable, kor::line::asRegister);
}

void FgQvWrapperImpl::set_sdk_param_FG_FLASH_POLARITY_P0(int32_t polarity, bool throwErrors) {
  storeAndWrite(throwErrors, value_FG_FLASH_POLARITY, polarity, inTable(enums::LowOnZero),
                design.Device1_Process0_Trigger_Trigger_FlashPolarity, kor::line::lowActiveFlag);
}

void FgQvWrapperImpl::set_sdk_param_FG_STROBEPULSEDELAY_P0(uint32_t lines, bool throwErrors) {
  storeAndWrite(throwErrors, value_FG_STROBEPULSEDELAY, lines, within(0, kMaximumFlashDelay),
                design.Device1_Process0_Trigger_Trigger_FlashDelay, kor::line::asCount);
}

void FgQvWrapperImpl::set_sdk_param_FG_SENDSOFTWARETRIGGER_P0(int32_t apply, bool throwErrors) {
  // One pulse whatever the image trigger mode and source: it serves an external mode whose
  // source is the software trigger.
  storeAndWrite(throwErrors, value_FG_SENDSOFTWARETRIGGER, apply, inTable(enums::Apply),
                design.Device1_Process0_Trigger_Trigger_SoftwareTrgPulse, kor::line::asRegister);
}

void FgQvWrapperImpl::set_sdk_param_FG_SETSOFTWARETRIGGER_P0(int32_t level, bool throwErrors) {
  storeAndWrite(throwErrors, value_FG_SETSOFTWARETRIGGER, level, inTable(enums::LowOnZero),
                design.Device1_Process0_Trigger_Trigger_SoftwareTrgInput, kor::line::asRegister);
}
