// The start-up routines: the design's own description of its debug points and output-format
// inputs, the camera simulator's start state and the trigger's start sequence.
#include <algorithm>
#include <cstring>
#include <string>

#include "FgQvWrapperImpl.h"
#include "handler_support.h"

namespace {

constexpr const char* kDebugEntries = "Device1_Process0_Debug_Entries";
constexpr const char* kDebugName = "Device1_Process0_Debug_Name";
constexpr const char* kDebugType = "Device1_Process0_Debug_Type";
constexpr const char* kDebugPath = "Device1_Process0_Debug_Path";
constexpr const char* kFormatInputCount = "Device1_Process0_OutputFormat_FG_FORMAT_NoOfInputs";
constexpr const char* kFormatMaxBits = "Device1_Process0_OutputFormat_FG_FORMAT_MaxBits";
constexpr const char* kFormatInput = "Device1_Process0_OutputFormat_FG_FORMAT_Input";
constexpr const char* kFormatInputFlag = "Device1_Process0_OutputFormat_FG_FORMAT_InputFlag";
constexpr const char* kTrashSwitchPrefix = "Device1_Process0_OutputFormat_Convert";
constexpr const char* kTrashSwitchSuffix = "_VirtualTrash_EnableTrash_Value";

// Signals of SignalMappingEx_1Port_Process0 that the board outputs report at start.
constexpr int32_t kNotPulseGenerator0 = 60;
constexpr int32_t kNotPulseGenerator1 = 61;
constexpr int32_t kVcc = 5;

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// A count of the design: a text of exactly one digit, else 0.
int countOf(const std::string& text) {
  return text.size() == 1 && isDigit(text[0]) ? text[0] - '0' : 0;
}

// Bits per component: one or two digits ("14", "08", "8"), else 0.
int bitsOf(const std::string& text) {
  if (text.empty() || text.size() > 2 || !std::all_of(text.begin(), text.end(), isDigit)) return 0;
  return std::stoi(text);
}

// `name` followed by the digit of `index` (below 10: counts are one digit).
std::string indexed(const char* name, int index) {
  return name + std::string(1, static_cast<char>('0' + index));
}

// A design text into a field, cut to fit with its NUL.
template <std::size_t N>
void copyField(char (&field)[N], const std::string& text) {
  const std::size_t length = std::min(text.size(), N - 1);
  std::memcpy(field, text.data(), length);
  field[length] = '\0';
}

}  // namespace

void FgQvWrapperImpl::executeInitRoutines() {
  try {
    readDebugEntries_P0();
    readOutputFormatInputs_P0();
    startSimulator_P0();
    startTrigger_P0();
  } catch (...) {
    // The routine ends quietly at its first failure; what it stored before stays.
  }
}

std::string FgQvWrapperImpl::readNamedDesignText_P0(const std::string& name) {
  return readDesignText_P0(getParameterIdByName(name.c_str()), ERR_INTERNAL);
}

void FgQvWrapperImpl::readDebugEntries_P0() {
  std::string countText;
  try {
    countText = readNamedDesignText_P0(kDebugEntries);
  } catch (int) {
    // No count: no debug points.
  }
  const int count = std::min(countOf(countText), kMaxDebugEntries);
  debugEntryCount = 0;
  for (int i = 0; i < count; ++i) {
    DebugEntry& entry = debugEntries[i];
    copyField(entry.sourceName, readNamedDesignText_P0(indexed(kDebugName, i)));
    const std::string type = readNamedDesignText_P0(indexed(kDebugType, i));
    if (type == "Inject") {
      entry.type = kDebugInject;
    } else if (type == "InjectMonitor") {
      entry.type = kDebugInjectMonitor;
    } else {
      throw static_cast<int>(ERR_INTERNAL);
    }
    copyField(entry.path, readNamedDesignText_P0(indexed(kDebugPath, i)));
    debugEntryCount = i + 1;
  }
}

void FgQvWrapperImpl::readOutputFormatInputs_P0() {
  std::string countText;
  std::string bitsText;
  try {
    countText = readNamedDesignText_P0(kFormatInputCount);
  } catch (int) {
  }
  try {
    bitsText = readNamedDesignText_P0(kFormatMaxBits);
  } catch (int) {
  }
  const int count = std::min(countOf(countText), kMaxOutputFormatInputs);
  outputFormatMaxBits = bitsOf(bitsText);
  outputFormatInputCount = 0;
  for (int i = 0; i < count; ++i) {
    OutputFormatInput& input = outputFormatInputs[i];
    const OutputFormatWord* word =
        findOutputFormatWord(readNamedDesignText_P0(indexed(kFormatInput, i)).c_str());
    if (word == nullptr) throw static_cast<int>(ERR_INTERNAL);
    input.format = word->format;
    input.outBits = word->outBits;
    const std::string flag = readNamedDesignText_P0(indexed(kFormatInputFlag, i));
    input.hasTrashSwitch = !flag.empty() && flag[0] == '1';
    input.trashSwitchId = 0;
    if (input.hasTrashSwitch) {
      const std::string name = indexed(kTrashSwitchPrefix, i) + kTrashSwitchSuffix;
      input.trashSwitchId = std::max(getParameterIdByName(name.c_str()), 0);
    }
    outputFormatInputCount = i + 1;
  }
}

void FgQvWrapperImpl::startSimulator_P0() {
  simulatorWidth = 1024;
  simulatorPixelClock = applet::simulator::kPixelClock;
  simulatorLineGap = 0;
  simulatorHeight = 1024;
  simulatorFrameGap = 0;
  // The pixel frequency's bound in MHz: one step below 1000 for the 125 MHz clock.
  kor::handler::setMaximum(*this, FG_CAMERASIMULATOR_PIXEL_FREQUENCY, simulatorPixelClock / 1000000);
  simulatorFrameRate = 10.0;
  bayerPattern = 2;
}

void FgQvWrapperImpl::startTrigger_P0() {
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
