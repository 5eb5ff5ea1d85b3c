// The area trigger's start-up step: its start sequence and the sources its board outputs report.
#include <cstdint>

#include "FgQvWrapperImpl.h"

namespace {

// Signals of SignalMappingEx_1Port_Process0 that the board outputs report at start.
constexpr int32_t kNotPulseGenerator0 = 60;
constexpr int32_t kNotPulseGenerator1 = 61;
constexpr int32_t kVcc = 5;

}  // namespace

void FgQvWrapperImpl::startTrigger() {
  triggerOutputsEnable_P0(false);
  triggerGeneratorEnable_P0(false);
  triggerOutputsEnable_P0(true);
  reported_FG_TRIGGEROUT_SELECT_GPO_0 = kNotPulseGenerator0;
  reported_FG_TRIGGEROUT_SELECT_GPO_1 = kNotPulseGenerator1;
  reported_FG_TRIGGEROUT_SELECT_GPO_2 = kVcc;
  reported_FG_TRIGGEROUT_SELECT_GPO_3 = kVcc;
  reported_FG_TRIGGEROUT_SELECT_GPO_4 = kVcc;
  reported_FG_TRIGGEROUT_SELECT_GPO_5 = kVcc;
  reported_FG_TRIGGEROUT_SELECT_GPO_6 = kVcc;
  reported_FG_TRIGGEROUT_SELECT_GPO_7 = kVcc;
  reported_FG_TRIGGEROUT_SELECT_FRONT_GPO_0 = kNotPulseGenerator0;
  reported_FG_TRIGGEROUT_SELECT_FRONT_GPO_1 = kNotPulseGenerator1;
}
