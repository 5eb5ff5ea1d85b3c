// The trigger's signal path: input source, polarity and debouncing, input and output statistics,
// the output event, the missing-frame monitor, and the signals mapped to camera and board outputs.
#include <iterator>

#include "area_trigger_support.h"

using namespace kor::handler;
using namespace kor::trigger;

namespace {

// Debounce times in microseconds.
constexpr double kMinimumDebounceUs = applet::trigger::kMinimumDebounceUs;
// Both debounce bounds are checked before the time is converted to the prescale units the register
// holds.
constexpr double kMaximumDebounceUs = applet::trigger::kMaximumDebounceUs;
// Bit of the monitor's queue status word that flags a missing camera frame.
constexpr uint32_t kMissingFrameBit = 2;

// How each signal of SignalMappingEx_1Port_Process0 is written: the select code of its source
// (0 to 3 pulse-form generators, 8 to 15 GPI 0 to 7, 16 to 19 front GPI 0 to 3, 20 constant
// low) and whether it is inverted. Rows in the order of the enumeration table.
struct SignalSelect {
  // value is the signal enumerator a caller passes. selectCode and invert are the words written to
  // an output's select register and polarity register.
  int32_t value;
  uint32_t selectCode;
  uint32_t invert;
};
// Example: signal 61 writes select code 1 with invert 1. Vcc is the constant-low source (20)
// inverted, and Gnd is the same source not inverted. Values 0 to 3 and 6 to 9 write the same codes
// as 50 to 53 and 60 to 63.
constexpr SignalSelect SignalSelectCodeTable[] = {
    {5, 20, 1},  {4, 20, 0},                                          // Vcc, Gnd
    {50, 0, 0},  {51, 1, 0},  {52, 2, 0},  {53, 3, 0},                // Cam A pulse generators
    {60, 0, 1},  {61, 1, 1},  {62, 2, 1},  {63, 3, 1},                // their inversions
    {10, 8, 0},  {20, 8, 1},  {11, 9, 0},  {21, 9, 1},  {12, 10, 0},  // GPI 0 to 7, each with
    {22, 10, 1}, {13, 11, 0}, {23, 11, 1}, {14, 12, 0}, {24, 12, 1},  // its inversion
    {15, 13, 0}, {25, 13, 1}, {16, 14, 0}, {26, 14, 1}, {17, 15, 0},  //
    {27, 15, 1}, {30, 16, 0}, {40, 16, 1}, {31, 17, 0}, {41, 17, 1},  // front GPI 0 to 3
    {32, 18, 0}, {42, 18, 1}, {33, 19, 0}, {43, 19, 1},               //
    {0, 0, 0},   {1, 1, 0},   {2, 2, 0},   {3, 3, 0},                 // pulse generators
    {6, 0, 1},   {7, 1, 1},   {8, 2, 1},   {9, 3, 1},                 // their inversions
};
// This keeps the table the same length as the enumeration, so the lookup can offer every signal
// the enumeration lists.
static_assert(std::size(SignalSelectCodeTable) == std::size(enums::SignalMappingEx_1Port_Process0),
              "one select code per signal");
// Each row's value is compared with the enumeration row at the same index, at compile time. The
// static_assert below fails if either table gains, loses or reorders a signal.
constexpr bool selectRowsFollowTheSignals() {
  for (std::size_t i = 0; i < std::size(SignalSelectCodeTable); ++i)
    if (SignalSelectCodeTable[i].value != enums::SignalMappingEx_1Port_Process0[i].value) return false;
  return true;
}
static_assert(selectRowsFollowTheSignals(), "select codes in the order of the signals");

// The select row of a signal (first in table order), or null when the signal is not offered.
const SignalSelect* findSignal(int32_t signal) {
  for (const SignalSelect& row : SignalSelectCodeTable)
    if (row.value == signal) return &row;
  return nullptr;
}

// The value reported for a board output: the pulse generators as their Cam A signals, which
// are written alike.
int32_t reportedSignal(int32_t signal) {
  // Example: 2 reports as 52 and 8 reports as 62. All other signals, including 50 to 53
  // themselves, report unchanged.
  if (signal >= 0 && signal <= 3) return signal + 50;
  if (signal >= 6 && signal <= 9) return signal + 54;
  return signal;
}

// The outputs: cached signal, select and invert parameters, and (board outputs only) the
// reported value. Indexes as the set handlers of the member fragment pass them.
struct TriggerOutput {
  // These are member pointers into the wrapper and its design registers. reported is null for
  // camera outputs, which keep no reported value.
  int32_t FgQvWrapperImpl::*signal;
  kor::design::WriteU32 DesignParameters::*selectDesign;
  kor::design::WriteU32 DesignParameters::*invertDesign;
  int32_t FgQvWrapperImpl::*reported;
};
// The prefix is pasted into the names of one output's two design registers: the select value and
// the polarity invert.
#define KOR_OUTPUT_IDS(prefix)                                                              \
  &DesignParameters::Device1_Process1_Trigger_TriggerOutput_##prefix##_Select_Select_Value, \
      &DesignParameters::Device1_Process1_Trigger_TriggerOutput_##prefix##_Polarity_Invert
// A camera output has no reported member, so its third field is null.
#define KOR_CAMERA_OUTPUT(name, prefix) \
  { &FgQvWrapperImpl::value_##name, KOR_OUTPUT_IDS(prefix), nullptr }
// A board output's reported member is the cached value's name with reported_ in place of value_.
#define KOR_BOARD_OUTPUT(name, prefix) \
  { &FgQvWrapperImpl::value_##name, KOR_OUTPUT_IDS(prefix), &FgQvWrapperImpl::reported_##name }
// The array index is the index setTriggerOutput takes: 0 is the camera trigger, 1 to 8 are camera
// GPO 0 to 7, 9 to 16 are board GPO 0 to 7, and 17 and 18 are front GPO 0 and 1.
constexpr TriggerOutput kTriggerOutputs[] = {
    KOR_CAMERA_OUTPUT(FG_TRIGGERCAMERA_OUT_SELECT, CameraControl0_SelectTrigger),
    KOR_CAMERA_OUTPUT(FG_TRIGGERCAMERA_GPO0, CameraControl0_Select0),
    KOR_CAMERA_OUTPUT(FG_TRIGGERCAMERA_GPO1, CameraControl0_Select1),
    KOR_CAMERA_OUTPUT(FG_TRIGGERCAMERA_GPO2, CameraControl0_Select2),
    KOR_CAMERA_OUTPUT(FG_TRIGGERCAMERA_GPO3, CameraControl0_Select3),
    KOR_CAMERA_OUTPUT(FG_TRIGGERCAMERA_GPO4, CameraControl0_Select4),
    KOR_CAMERA_OUTPUT(FG_TRIGGERCAMERA_GPO5, CameraControl0_Select5),
    KOR_CAMERA_OUTPUT(FG_TRIGGERCAMERA_GPO6, CameraControl0_Select6),
    KOR_CAMERA_OUTPUT(FG_TRIGGERCAMERA_GPO7, CameraControl0_Select7),
    KOR_BOARD_OUTPUT(FG_TRIGGEROUT_SELECT_GPO_0, SelectOutput_Select0),
    KOR_BOARD_OUTPUT(FG_TRIGGEROUT_SELECT_GPO_1, SelectOutput_Select1),
    KOR_BOARD_OUTPUT(FG_TRIGGEROUT_SELECT_GPO_2, SelectOutput_Select2),
    KOR_BOARD_OUTPUT(FG_TRIGGEROUT_SELECT_GPO_3, SelectOutput_Select3),
    KOR_BOARD_OUTPUT(FG_TRIGGEROUT_SELECT_GPO_4, SelectOutput_Select4),
    KOR_BOARD_OUTPUT(FG_TRIGGEROUT_SELECT_GPO_5, SelectOutput_Select5),
    KOR_BOARD_OUTPUT(FG_TRIGGEROUT_SELECT_GPO_6, SelectOutput_Select6),
    KOR_BOARD_OUTPUT(FG_TRIGGEROUT_SELECT_GPO_7, SelectOutput_Select7),
    KOR_BOARD_OUTPUT(FG_TRIGGEROUT_SELECT_FRONT_GPO_0, SelectFrontOutput_Select0),
    KOR_BOARD_OUTPUT(FG_TRIGGEROUT_SELECT_FRONT_GPO_1, SelectFrontOutput_Select1),
};
#undef KOR_BOARD_OUTPUT
#undef KOR_CAMERA_OUTPUT
#undef KOR_OUTPUT_IDS
static_assert(std::size(kTriggerOutputs) == 19, "camera trigger, eight camera lines, ten board outputs");

// Front inputs 16 to 19 are selected as 8 to 11; GPI 0 to 7 as themselves.
uint32_t inputSelectCode(int32_t source) {
  // Example: source 18 writes 10 and source 3 writes 3. Any source below 16 passes through
  // unchanged.
  return static_cast<uint32_t>(source >= 16 ? source - 8 : source);
}

}  // namespace

// ---- outputs -------------------------------------------------------------------------------------

void FgQvWrapperImpl::setTriggerOutput(unsigned index, int32_t signal, bool throwErrors) {
  run(throwErrors, [&] {
    // An index beyond the 19 outputs is refused before anything is stored or written.
    if (index >= std::size(kTriggerOutputs)) throw static_cast<int>(ERR_BAD_ARGUMENT);
    const TriggerOutput& output = kTriggerOutputs[index];
    const SignalSelect* select = findSignal(signal);
    // A signal not in the select table is refused as out of range, again before anything is
    // stored.
    if (select == nullptr) throw static_cast<int>(ERR_OUT_OF_RANGE);
    RestoreOnFailure keep(this->*output.signal, signal);
    // Board outputs report the signal too; a failed write puts both back.
    int32_t unused = 0;
    // A camera output binds keepReported to the local unused, so one code path serves both kinds
    // of output. Its reported value lands there and is dropped when the lambda returns.
    RestoreOnFailure keepReported(output.reported ? this->*output.reported : unused, reportedSignal(signal));
    (design.*output.selectDesign).write(select->selectCode, true);
    (design.*output.invertDesign).write(select->invert, true);
  });
}

// ---- inputs --------------------------------------------------------------------------------------

void FgQvWrapperImpl::setTriggerInputSource(int32_t& member, int32_t source,
                                            const kor::design::WriteU32& designParam, bool throwErrors) {
  run(throwErrors, [&] {
    // The source is checked against the 8-plus-4 input table, then stored, then converted by
    // inputSelectCode, so front inputs reach the register as 8 to 11.
    checkInTable(enums::TriggerInSource8Plus4, source);
    RestoreOnFailure keep(member, source);
    designParam.write(inputSelectCode(source), true);
  });
}

// This template is shared by the polarity, statistics-source and output-event setters. The checked
// value is written unchanged, so each table's enumerator numbers must be the register codes.
template <std::size_t N>
void FgQvWrapperImpl::setTriggerTableValue(int32_t& member, const EnumTableRow (&table)[N], int32_t value,
                                           const kor::design::WriteU32& designParam, bool throwErrors) {
  run(throwErrors, [&] {
    checkInTable(table, value);
    RestoreOnFailure keep(member, value);
    designParam.write(static_cast<uint32_t>(value), true);
  });
}

// The apply value is only checked and cached. The register receives one kSignalPulse whichever
// valid value was passed.
void FgQvWrapperImpl::setTriggerApplyPulse(int32_t& member, int32_t apply,
                                           const kor::design::WriteU32& designParam, bool throwErrors) {
  run(throwErrors, [&] {
    checkInTable(enums::Apply, apply);
    RestoreOnFailure keep(member, apply);
    designParam.write(kSignalPulse, true);
  });
}

void FgQvWrapperImpl::set_sdk_param_FG_TRIGGERIN_SRC_P0(int32_t source, bool throwErrors) {
  // The trigger input and the input-statistics source share one conversion, so both accept the
  // same sources and codes.
  setTriggerInputSource(value_FG_TRIGGERIN_SRC, source,
                        design.Device1_Process1_Trigger_TriggerCam0_InputSelect_Select_Value, throwErrors);
}

void FgQvWrapperImpl::set_sdk_param_FG_TRIGGERIN_STATS_SOURCE_P0(int32_t source, bool throwErrors) {
  setTriggerInputSource(value_FG_TRIGGERIN_STATS_SOURCE, source,
                        design.Device1_Process1_Trigger_TriggerCam0_StatisticsSelect_Select_Value,
                        throwErrors);
}

// Polarities are written as the invert flag they are (Low Active 1 inverts).
void FgQvWrapperImpl::set_sdk_param_FG_TRIGGERIN_POLARITY_P0(int32_t polarity, bool throwErrors) {
  setTriggerTableValue(value_FG_TRIGGERIN_POLARITY, enums::TriggerPolarity, polarity,
                       design.Device1_Process1_Trigger_TriggerCam0_InputSelect_Polarity_Invert, throwErrors);
}

void FgQvWrapperImpl::set_sdk_param_FG_TRIGGERIN_STATS_POLARITY_P0(int32_t polarity, bool throwErrors) {
  // This is the same polarity table and write as the trigger input, aimed at the statistics
  // input's invert register.
  setTriggerTableValue(value_FG_TRIGGERIN_STATS_POLARITY, enums::TriggerPolarity, polarity,
                       design.Device1_Process1_Trigger_TriggerCam0_StatisticsSelect_Polarity_Invert,
                       throwErrors);
}

void FgQvWrapperImpl::set_sdk_param_FG_TRIGGERIN_DEBOUNCE_P0(double us, bool throwErrors) {
  // Order: bounds, conversion, store, write. A time refused at any check leaves the cached value
  // and the register as they were.
  run(throwErrors, [&] {
    checkAtLeast(us, kMinimumDebounceUs);
    checkAtMost(us, kMaximumDebounceUs);
    // Not a number passes the bounds and is refused here, before anything is stored.
    const uint32_t units = microsecondsToDebounceUnits(us);
    RestoreOnFailure keep(value_FG_TRIGGERIN_DEBOUNCE, us);
    design.Device1_Process1_Trigger_TriggerInput_Debounce8_Prescale_Period.write(units, true);
  });
}

void FgQvWrapperImpl::get_sdk_param_FG_TRIGGERIN_DEBOUNCE_P0(double* us) {
  if (us == nullptr) throw static_cast<int>(ERR_BAD_ARGUMENT);
  // The answer is derived from the prescale register, not from value_FG_TRIGGERIN_DEBOUNCE.
  const uint32_t units = design.Device1_Process1_Trigger_TriggerInput_Debounce8_Prescale_Period.read();
  *us = static_cast<double>(debounceUnitsToMicroseconds(units));
}

// ---- statistics, output event and missing-frame monitor -------------------------------------------

void FgQvWrapperImpl::set_sdk_param_FG_TRIGGERIN_STATS_PULSECOUNT_CLEAR_P0(int32_t apply, bool throwErrors) {
  setTriggerApplyPulse(value_FG_TRIGGERIN_STATS_PULSECOUNT_CLEAR, apply,
                       design.Device1_Process1_Trigger_TriggerCam0_InputStatistics_ClearPulses_Mode,
                       throwErrors);
}

void FgQvWrapperImpl::set_sdk_param_FG_TRIGGERIN_STATS_MINMAXFREQUENCY_CLEAR_P0(int32_t apply,
                                                                                bool throwErrors) {
  run(throwErrors, [&] {
    checkInTable(enums::Apply, apply);
    RestoreOnFailure keep(value_FG_TRIGGERIN_STATS_MINMAXFREQUENCY_CLEAR, apply);
    // The clear takes effect on every change of the value.
    const auto& clear = design.Device1_Process1_Trigger_TriggerCam0_InputStatistics_ClearMinMax_Value;
    // This toggles the register: it reads the current value and writes the other one. Example: it
    // reads 0 and writes 1, and the next call reads 1 and writes 0.
    clear.write(clear.read() == 0 ? uint32_t{1} : uint32_t{0}, true);
  });
}

void FgQvWrapperImpl::set_sdk_param_FG_TRIGGEROUT_STATS_SOURCE_P0(int32_t source, bool throwErrors) {
  // The output statistics and the output event take their sources from the same enumeration table.
  setTriggerTableValue(value_FG_TRIGGEROUT_STATS_SOURCE, enums::TriggerOutStatsSources_Gen4, source,
                       design.Device1_Process1_Trigger_TriggerCam0_OutputStatistics_Select_Select,
                       throwErrors);
}

void FgQvWrapperImpl::set_sdk_param_FG_TRIGGEROUT_STATS_PULSECOUNT_CLEAR_P0(int32_t apply, bool throwErrors) {
  setTriggerApplyPulse(value_FG_TRIGGEROUT_STATS_PULSECOUNT_CLEAR, apply,
                       design.Device1_Process1_Trigger_TriggerCam0_OutputStatistics_ClearPulses_Mode,
                       throwErrors);
}

void FgQvWrapperImpl::set_sdk_param_FG_MISSING_CAMERA_FRAME_RESPONSE_CLEAR_P0(int32_t apply,
                                                                              bool throwErrors) {
  // The missing-frame clear is a one-shot pulse; the flag itself is read back from bit 2 of the
  // queue status word below.
  setTriggerApplyPulse(value_FG_MISSING_CAMERA_FRAME_RESPONSE_CLEAR, apply,
                       design.Device1_Process1_Trigger_Monitoring_ClearMissingFrame_Cam0_Mode, throwErrors);
}

void FgQvWrapperImpl::set_sdk_param_FG_TRIGGER_OUTPUT_EVENT_SELECT_P0(int32_t source, bool throwErrors) {
  setTriggerTableValue(value_FG_TRIGGER_OUTPUT_EVENT_SELECT, enums::TriggerOutStatsSources_Gen4, source,
                       design.Device1_Process1_Trigger_TriggerCam0_OutputEvent_Select_Select, throwErrors);
}

// ---- read-only values ---------------------------------------------------------------------------

namespace {
// The output pointer is checked before the register is read, so a null pointer throws without any
// design access. The const void* type lets one helper serve every getter's pointer type.
uint32_t readTo(const void* out, const kor::design::ReadU32& designParam) {
  if (out == nullptr) throw static_cast<int>(ERR_BAD_ARGUMENT);
  return designParam.read();
}
}  // namespace

// The frequency is converted from the period count that the statistics register holds, through
// ticksToFrequency.
void FgQvWrapperImpl::getTriggerFrequency(const kor::design::ReadU32& designParam, double* hz) {
  *hz = static_cast<double>(ticksToFrequency(readTo(hz, designParam)));
}

void FgQvWrapperImpl::get_sdk_param_FG_GPI_P0(uint32_t* value) {
  *value = readTo(value, design.Device1_Process1_Trigger_TriggerInput_InputStatus_Status);
}

void FgQvWrapperImpl::get_sdk_param_FG_FRONT_GPI_P0(uint32_t* value) {
  *value = readTo(value, design.Device1_Process1_Trigger_TriggerInput_InputStatusFrontGPI_Status);
}

void FgQvWrapperImpl::get_sdk_param_FG_TRIGGERIN_STATS_PULSECOUNT_P0(uint32_t* value) {
  *value = readTo(value, design.Device1_Process1_Trigger_TriggerCam0_InputStatistics_ReadPulses_Status);
}

void FgQvWrapperImpl::get_sdk_param_FG_TRIGGERIN_STATS_FREQUENCY_P0(double* hz) {
  // This is the input statistics' last measured period, converted to a frequency.
  getTriggerFrequency(design.Device1_Process1_Trigger_TriggerCam0_InputStatistics_ReadPeriod_Status, hz);
}

// The longest period measured gives the lowest frequency, the shortest the highest.
void FgQvWrapperImpl::get_sdk_param_FG_TRIGGERIN_STATS_MINFREQUENCY_P0(double* hz) {
  getTriggerFrequency(design.Device1_Process1_Trigger_TriggerCam0_InputStatistics_ReadMax_Status, hz);
}

void FgQvWrapperImpl::get_sdk_param_FG_TRIGGERIN_STATS_MAXFREQUENCY_P0(double* hz) {
  getTriggerFrequency(design.Device1_Process1_Trigger_TriggerCam0_InputStatistics_ReadMin_Status, hz);
}

void FgQvWrapperImpl::get_sdk_param_FG_TRIGGEROUT_STATS_PULSECOUNT_P0(uint32_t* value) {
  *value = readTo(value, design.Device1_Process1_Trigger_TriggerCam0_OutputStatistics_ReadPulses_Status);
}

void FgQvWrapperImpl::get_sdk_param_FG_MISSING_CAMERA_FRAME_RESPONSE_P0(int32_t* value) {
  // This reads the same monitor status word whose bits 0 and 1 give the exceeded-period and
  // queue-full flags.
  const uint32_t status = readTo(value, design.Device1_Process1_Trigger_Monitoring_ReadQueueStatus_Status);
  *value = static_cast<int32_t>((status >> kMissingFrameBit) & 1u);
}
