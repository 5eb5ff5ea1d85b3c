// The output format's start-up step: the design's own description of the output-format inputs.
#include <algorithm>
#include <string>

#include "FgQvWrapperImpl.h"
#include "framework/DesignText.h"

using namespace kor::design_text;

namespace {

constexpr const char* kFormatInputCount = "Device1_Process0_OutputFormat_FG_FORMAT_NoOfInputs";
constexpr const char* kFormatMaxBits = "Device1_Process0_OutputFormat_FG_FORMAT_MaxBits";
constexpr const char* kFormatInput = "Device1_Process0_OutputFormat_FG_FORMAT_Input";
constexpr const char* kFormatInputFlag = "Device1_Process0_OutputFormat_FG_FORMAT_InputFlag";
constexpr const char* kTrashSwitchPrefix = "Device1_Process0_OutputFormat_Convert";
constexpr const char* kTrashSwitchSuffix = "_VirtualTrash_EnableTrash_Value";

}  // namespace

void FgQvWrapperImpl::readOutputFormatInputs() {
  std::string countText;
  std::string bitsText;
  // A missing count or width is no error: each read is caught on its own, so one absent key leaves
  // only its own text empty.
  try {
    countText = readNamedDesignText(kFormatInputCount);
  } catch (int) {
  }
  try {
    bitsText = readNamedDesignText(kFormatMaxBits);
  } catch (int) {
  }
  // At most kMaxOutputFormatInputs inputs are read, whatever countOf makes of the text.
  const int count = std::min(countOf(countText), kMaxOutputFormatInputs);
  outputFormatMaxBits = bitsOf(bitsText);
  outputFormatInputCount = 0;
  for (int i = 0; i < count; ++i) {
    OutputFormatInput& input = outputFormatInputs[i];
    const OutputFormatWord* word =
        findOutputFormatWord(readNamedDesignText(indexed(kFormatInput, i)).c_str());
    // An input word missing from the output-format table ends start-up with ERR_INTERNAL, leaving
    // outputFormatInputCount at the inputs read before it.
    if (word == nullptr) throw static_cast<int>(ERR_INTERNAL);
    input.format = word->format;
    input.outBits = word->outBits;
    const std::string flag = readNamedDesignText(indexed(kFormatInputFlag, i));
    // Only a flag whose first character is '1' gives a trash switch; empty text or any other first
    // character gives none.
    input.hasTrashSwitch = !flag.empty() && flag[0] == '1';
    input.trashSwitchId = 0;
    if (input.hasTrashSwitch) {
      const std::string name = indexed(kTrashSwitchPrefix, i) + kTrashSwitchSuffix;
      // A negative id from the lookup is kept as 0.
      input.trashSwitchId = std::max(getParameterIdByName(name.c_str()), 0);
    }
    outputFormatInputCount = i + 1;
  }
}
