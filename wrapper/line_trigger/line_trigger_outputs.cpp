// The output mapping (camera trigger, GPO 0 to 7, front GPO 0 and 1), the signal analyzers and
// the custom signal events: a source and a polarity each, written as a select code and an
// invert flag; the legacy digital output over GPO 3 and 7; the analyzers' readings and clear.
#include <iterator>

#include "FgQvWrapperImpl.h"
#include "line_trigger_support.h"

using namespace kor::handler;
using namespace applet::outputs;

namespace {

// Signal sources of the two tables and their select codes; Gnd and Vcc ignore the polarity.
constexpr int32_t kGnd = 4;
constexpr int32_t kVcc = 5;
struct SourceSelect {
  int32_t first;  // source of the first row (a run of `count` sources `stride` apart)
  int32_t count;
  int32_t stride;
  uint32_t select;  // select code of the first one, one more for each next
};
constexpr SourceSelect kSourceSelects[] = {
    {2000, 3, 1, 1},    // Cam0 Exsync, Exsync2, Flash
    {2007, 2, 1, 4},    // Cam0 LVAL, FVAL
    {1001, 8, 10, 21},  // GPI 0 to 7
    {1081, 4, 10, 29},  // front GPI 0 to 3
    {2100, 4, 1, 33},   // line transfer start and end, frame transfer start and end
};

// One mapped output: its cached source and polarity, the pair last applied (the camera
// trigger has none: its cached pair is what it applied), its sources and its design parameters.
struct LineOutput {
  int32_t FgQvWrapperImpl::*source;
  int32_t FgQvWrapperImpl::*polarity;
  int32_t FgQvWrapperImpl::*appliedSource;
  int32_t FgQvWrapperImpl::*appliedPolarity;
  const EnumTableRow* sources;
  std::size_t sourceCount;
  kor::design::WriteU32 DesignParameters::*select;
  kor::design::WriteU32 DesignParameters::*invert;
};
#define KOR_OUTPUT_DESIGN(prefix)                                             \
  &DesignParameters::Device1_Process1_Trigger_##prefix##_SelectSignal_Select, \
      &DesignParameters::Device1_Process1_Trigger_##prefix##_Polarity_Invert
#define KOR_OUTPUT(name, table, prefix)                                                           \
  {                                                                                               \
    &FgQvWrapperImpl::value_##name##_SOURCE, &FgQvWrapperImpl::value_##name##_POLARITY,           \
        &FgQvWrapperImpl::reported_##name##_SOURCE, &FgQvWrapperImpl::reported_##name##_POLARITY, \
        enums::table, std::size(enums::table), KOR_OUTPUT_DESIGN(prefix)                          \
  }
const LineOutput kOutputs[] = {
    {&FgQvWrapperImpl::value_FG_TRIGGERCAMERA_SOURCE, &FgQvWrapperImpl::value_FG_TRIGGERCAMERA_POLARITY,
     &FgQvWrapperImpl::value_FG_TRIGGERCAMERA_SOURCE, &FgQvWrapperImpl::value_FG_TRIGGERCAMERA_POLARITY,
     enums::SignalMappingLine_1Cam, std::size(enums::SignalMappingLine_1Cam),
     KOR_OUTPUT_DESIGN(OutputMapping_CamTrigger0_SelectTrigger)},
    KOR_OUTPUT(FG_TRIGGEROUT_GPO_0, SignalMappingLine_1Cam, OutputMapping_SelectGPO_Select0),
    KOR_OUTPUT(FG_TRIGGEROUT_GPO_1, SignalMappingLine_1Cam, OutputMapping_SelectGPO_Select1),
    KOR_OUTPUT(FG_TRIGGEROUT_GPO_2, SignalMappingLine_1Cam, OutputMapping_SelectGPO_Select2),
    KOR_OUTPUT(FG_TRIGGEROUT_GPO_3, SignalMappingLine_1Cam, OutputMapping_SelectGPO_Select3),
    KOR_OUTPUT(FG_TRIGGEROUT_GPO_4, SignalMappingLine_1Cam, OutputMapping_SelectGPO_Select4),
    KOR_OUTPUT(FG_TRIGGEROUT_GPO_5, SignalMappingLine_1Cam, OutputMapping_SelectGPO_Select5),
    KOR_OUTPUT(FG_TRIGGEROUT_GPO_6, SignalMappingLine_1Cam, OutputMapping_SelectGPO_Select6),
    KOR_OUTPUT(FG_TRIGGEROUT_GPO_7, SignalMappingLine_1Cam, OutputMapping_SelectGPO_Select7),
    KOR_OUTPUT(FG_TRIGGEROUT_FRONT_GPO_0, SignalMappingLine_1Cam, OutputMapping_SelectFrontGPO_Select0),
    KOR_OUTPUT(FG_TRIGGEROUT_FRONT_GPO_1, SignalMappingLine_1Cam, OutputMapping_SelectFrontGPO_Select1),
    KOR_OUTPUT(FG_SIGNAL_ANALYZER_0, SignalMappingAnalyzer_1Cam, Analyzer_Analyzer0_Select),
    KOR_OUTPUT(FG_SIGNAL_ANALYZER_1, SignalMappingAnalyzer_1Cam, Analyzer_Analyzer1_Select),
    KOR_OUTPUT(FG_CUSTOM_SIGNAL_EVENT_0, SignalMappingAnalyzer_1Cam, Events_SelectCustomSignalEvent0),
    KOR_OUTPUT(FG_CUSTOM_SIGNAL_EVENT_1, SignalMappingAnalyzer_1Cam, Events_SelectCustomSignalEvent1),
};
#undef KOR_OUTPUT
#undef KOR_OUTPUT_DESIGN
static_assert(std::size(kOutputs) == 15,
              "camera trigger, eight GPO, two front GPO, two analyzers, two events");
// Indexes that the legacy digital output drives (as KOR_LINE_OUTPUTS numbers them).
constexpr unsigned kGpo3 = 1 + kDigitalOutputGpoBit0;
constexpr unsigned kGpo7 = 1 + kDigitalOutputGpoBit1;

const LineOutput& outputAt(unsigned index) {
  if (index >= std::size(kOutputs)) throw static_cast<int>(ERR_BAD_ARGUMENT);
  return kOutputs[index];
}

void checkSource(const LineOutput& output, int32_t source) {
  for (std::size_t i = 0; i < output.sourceCount; ++i)
    if (output.sources[i].value == source) return;
  throw static_cast<int>(ERR_OUT_OF_RANGE);
}

// A fixed level of the legacy digital output: bit set Vcc, clear Gnd.
int32_t levelOf(int32_t value, int bit) {
  return (value >> bit) & 1 ? kVcc : kGnd;
}

}  // namespace

void FgQvWrapperImpl::getOutputMapping_P0(uint32_t* select, uint32_t* invert, uint32_t source,
                                          uint32_t polarity) {
  *select = 0;
  *invert = 0;
  if (source == kGnd) return;
  if (source == kVcc) {
    *invert = 1;
    return;
  }
  for (const SourceSelect& run : kSourceSelects) {
    const int64_t offset = static_cast<int64_t>(source) - run.first;
    if (offset < 0 || offset % run.stride != 0 || offset / run.stride >= run.count) continue;
    *select = run.select + static_cast<uint32_t>(offset / run.stride);
    *invert = polarity == 0 ? 1u : 0u;  // FG_LOW inverts
    return;
  }
  throw static_cast<int>(ERR_INTERNAL);
}

void FgQvWrapperImpl::writeOutput(unsigned index, int32_t source, int32_t polarity, int32_t previousSource,
                                     int32_t previousPolarity) {
  const LineOutput& output = outputAt(index);
  uint32_t select = 0, invert = 0, previousSelect = 0, previousInvert = 0;
  getOutputMapping_P0(&select, &invert, static_cast<uint32_t>(source), static_cast<uint32_t>(polarity));
  getOutputMapping_P0(&previousSelect, &previousInvert, static_cast<uint32_t>(previousSource),
                      static_cast<uint32_t>(previousPolarity));
  UndoOnFailure undo;
  undo.write(design.*output.select, select, previousSelect);
  (design.*output.invert).write(invert, true);
}

void FgQvWrapperImpl::setOutputSource(unsigned index, int32_t source, bool throwErrors) {
  run(throwErrors, [&] {
    const LineOutput& output = outputAt(index);
    checkSource(output, source);
    const int32_t appliedSource = this->*output.appliedSource;
    const int32_t partner = this->*output.appliedPolarity;
    RestoreOnFailure keep(this->*output.source, source);
    writeOutput(index, source, partner, appliedSource, partner);
    this->*output.appliedSource = source;
  });
}

void FgQvWrapperImpl::setOutputPolarity(unsigned index, int32_t polarity, bool throwErrors) {
  run(throwErrors, [&] {
    const LineOutput& output = outputAt(index);
    checkInTable(enums::LowOnZero, polarity);
    const int32_t appliedPolarity = this->*output.appliedPolarity;
    const int32_t partner = this->*output.appliedSource;
    RestoreOnFailure keep(this->*output.polarity, polarity);
    writeOutput(index, partner, polarity, partner, appliedPolarity);
    this->*output.appliedPolarity = polarity;
  });
}

void FgQvWrapperImpl::set_sdk_param_FG_DIGIO_OUTPUT_P0(int32_t value, bool throwErrors) {
  run(throwErrors, [&] {
    checkAtLeast(value, kMinimumDigitalOutput);
    checkAtMost(value, kMaximumDigitalOutput);
    UndoOnFailure undo;
    RestoreOnFailure keep(value_FG_DIGIO_OUTPUT, value);
    if (value == -1) return;  // leaves the outputs as they are
    // GPO 3 by bit 0, then GPO 7 by bit 1. When GPO 7 fails, GPO 3 goes back to what it had.
    const LineOutput& gpo3 = kOutputs[kGpo3];
    const int32_t gpo3Source = this->*gpo3.source;
    const int32_t gpo3Applied = this->*gpo3.appliedSource;
    setOutputSource(kGpo3, levelOf(value, 0), true);
    undo.onFailure([this, gpo3Source, gpo3Applied] {
      setOutputSource(kGpo3, gpo3Applied, true);
      this->*kOutputs[kGpo3].source = gpo3Source;
    });
    setOutputSource(kGpo7, levelOf(value, 1), true);
  });
}

void FgQvWrapperImpl::get_sdk_param_FG_DIGIO_OUTPUT_P0(int32_t* value) {
  // What GPO 3 and GPO 7 apply, not the stored value: -1 when either carries a signal.
  checkedOutput(value);
  int32_t bits = 0;
  const int32_t levels[] = {this->*kOutputs[kGpo3].appliedSource, this->*kOutputs[kGpo7].appliedSource};
  for (int bit = 0; bit < 2; ++bit) {
    if (levels[bit] != kGnd && levels[bit] != kVcc) {
      *value = -1;
      return;
    }
    if (levels[bit] == kVcc) bits |= 1 << bit;
  }
  *value = bits;
}

void FgQvWrapperImpl::get_sdk_param_FG_DIGIO_INPUT_P0(uint32_t* value) {
  design.Device1_Process1_Trigger_Inputs_InputStatus_Status.read(checkedOutput(value), true);
}

void FgQvWrapperImpl::set_sdk_param_FG_SIGNAL_ANALYZER_CLEAR_P0(int32_t apply, bool throwErrors) {
  run(throwErrors, [&] {
    checkInTable(enums::Apply, apply);
    UndoOnFailure undo;
    RestoreOnFailure keep(value_FG_SIGNAL_ANALYZER_CLEAR, apply);
    // A pulse on the clear line: both analyzers restart their periods, extremes and counts.
    undo.write(design.Device1_Process1_Trigger_Analyzer_Clear_Value, 1u, 0u);
    design.Device1_Process1_Trigger_Analyzer_Clear_Value.write(0u, true);
  });
}

#define KOR_ANALYZER_GETTERS(k)                                                                         \
  void FgQvWrapperImpl::get_sdk_param_FG_SIGNAL_ANALYZER_##k##_PERIOD_CURRENT_P0(double* us) {          \
    design.Device1_Process1_Trigger_Analyzer_Analyzer##k##_PeriodCurrent.read(checkedOutput(us), true); \
  }                                                                                                     \
  void FgQvWrapperImpl::get_sdk_param_FG_SIGNAL_ANALYZER_##k##_PERIOD_MAX_P0(double* us) {              \
    design.Device1_Process1_Trigger_Analyzer_Analyzer##k##_PeriodMax.read(checkedOutput(us), true);     \
  }                                                                                                     \
  void FgQvWrapperImpl::get_sdk_param_FG_SIGNAL_ANALYZER_##k##_PERIOD_MIN_P0(double* us) {              \
    design.Device1_Process1_Trigger_Analyzer_Analyzer##k##_PeriodMin.read(checkedOutput(us), true);     \
  }                                                                                                     \
  void FgQvWrapperImpl::get_sdk_param_FG_SIGNAL_ANALYZER_##k##_PULSE_COUNT_P0(uint32_t* count) {        \
    design.Device1_Process1_Trigger_Analyzer_Analyzer##k##_PulseCountSignal_Status.read(                \
        checkedOutput(count), true);                                                                    \
  }
KOR_ANALYZER_GETTERS(0)
KOR_ANALYZER_GETTERS(1)
#undef KOR_ANALYZER_GETTERS

void FgQvWrapperImpl::get_sdk_param_FG_SIGNAL_ANALYZER_PULSE_COUNT_DIFFERENCE_P0(int64_t* difference) {
  checkedOutput(difference);
  // Analyzer 0's count minus analyzer 1's as a 33-bit two's-complement number.
  int64_t raw = 0;
  design.Device1_Process1_Trigger_Analyzer_Difference_Status.read(&raw, true);
  uint64_t bits = static_cast<uint64_t>(raw);
  if ((bits >> kDifferenceSignBit) & 1) bits |= ~uint64_t{0} << kDifferenceSignBit;
  *difference = static_cast<int64_t>(bits);
}
