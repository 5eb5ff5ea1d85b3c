// Pixel format (what the camera sends) and output format, bit alignment and custom shift (what
// the application receives).
#include <algorithm>
#include <cstring>
#include <iterator>

#include "FgQvWrapperImpl.h"
#include "enum_tables.h"
#include "framework/handler_support.h"

using namespace kor::handler;
namespace format = applet::format;

namespace {

// The output-format words of the design's selector description.
constexpr FgQvWrapperImpl::OutputFormatWord kOutputFormatWords[] = {
    {"FG_GRAY", 3, 8},      {"FG_GRAY10", 21, 10},  {"FG_GRAY12", 22, 12},  {"FG_GRAY14", 23, 14},
    {"FG_GRAY16", 1, 16},   {"FG_COL24", 2, 8},     {"FG_COL30", 5, 10},    {"FG_COL36", 7, 12},
    {"FG_COL42", 9, 14},    {"FG_COL48", 6, 16},    {"FG_RGBX32", 408, 8},  {"FG_RGBX40", 410, 10},
    {"FG_RGBX48", 412, 12}, {"FG_RGBX56", 414, 14}, {"FG_RGBX64", 416, 16},
};
static_assert(std::size(kOutputFormatWords) == 15, "fifteen output-format words");

// The largest custom shift of each output-format code that has one.
struct CustomShiftRow {
  int32_t format;
  uint32_t maximum;
};
constexpr CustomShiftRow kCustomShiftMaxima[] = {
    {1, 15}, {6, 15}, {2, 7},  {3, 7},   {50, 7}, {4, 31}, {20, 31},
    {5, 9},  {21, 9}, {7, 11}, {22, 11}, {8, 0},  {9, 13}, {23, 13},
};

enum Alignment : int32_t { kRightAligned = 0, kLeftAligned = 1, kCustomShift = 2 };

// A shift of the aligned modes: one below 0 (an input width below the format's bits) is refused.
int32_t notBelowZero(int32_t shift) {
  if (shift < 0) throw static_cast<int>(ERR_OUT_OF_RANGE);
  return shift;
}

// The right shift of the output stage: the selector's input width inBits against the chosen
// input's outBits, by alignment. Custom shifts outside 0 to inBits - 1 are refused.
int32_t outputShift(int32_t alignment, int32_t inBits, int32_t outBits, uint32_t customShift) {
  switch (alignment) {
    case kLeftAligned:
      return notBelowZero(inBits - outBits);
    case kRightAligned:
      return notBelowZero(inBits - std::min(outBits, format::kRightAlignedMaxBits));
    case kCustomShift: {
      const int64_t shift = int64_t{inBits} - outBits + customShift;
      if (shift < 0 || shift >= inBits) throw static_cast<int>(ERR_OUT_OF_RANGE);
      return static_cast<int32_t>(shift);
    }
    default:
      throw static_cast<int>(ERR_INTERNAL);
  }
}

// Component width of a pixel-format depth field (bits 0 to 3); 0 when it has none.
uint32_t depthBits(int32_t depth) {
  return depth >= 1 && depth <= 5 ? static_cast<uint32_t>(6 + 2 * depth) : 0;
}

}  // namespace

const FgQvWrapperImpl::OutputFormatWord* FgQvWrapperImpl::findOutputFormatWord(const char* word) {
  if (word == nullptr) return nullptr;
  for (const OutputFormatWord& row : kOutputFormatWords)
    if (std::strcmp(row.word, word) == 0) return &row;
  return nullptr;
}

bool FgQvWrapperImpl::customShiftMaximum(int32_t format, uint32_t* maximum) {
  for (const CustomShiftRow& row : kCustomShiftMaxima) {
    if (row.format == format) {
      if (maximum) *maximum = row.maximum;
      return true;
    }
  }
  return false;
}

void FgQvWrapperImpl::set_sdk_param_FG_PIXELFORMAT_P0(int32_t value, bool throwErrors) {
  run(throwErrors, [&] {
    checkInTable(format::kPixelFormats, value);
    RestoreOnFailure keep(value_FG_PIXELFORMAT, value);
    if (((value >> 8) & 0xFF) != format::kPixelFormatClass) throw static_cast<int>(ERR_NOT_APPLICABLE);
    const uint32_t bits = depthBits(value & 0xF);
    if (bits == 0) throw static_cast<int>(ERR_NOT_APPLICABLE);
    design.Device1_Process0_Buffer_0_PixelFormat.write(bits, true);
#if KOR_GEOMETRY_BAYER
    // A refused format keeps the pattern of the format that stays.
    RestoreOnFailure keepPattern(bayerPattern, bayerPattern);
    static constexpr int32_t kPatternOfColourOrder[] = {-1, 3, 2, 0, 1};  // GR, RG, GB, BG
    const int32_t order = (value >> 4) & 0xF;
    if (order < 1 || order > 4) throw static_cast<int>(ERR_NOT_APPLICABLE);
    updateBayerInit_P0(kPatternOfColourOrder[order], value_FG_VANTAGEPOINT);
#endif
    setBufferGeometry_P0(value_FG_SENSORWIDTH, value_FG_SENSORHEIGHT, value_FG_VANTAGEPOINT,
                         value_FG_VANTAGEPOINT, value_FG_XOFFSET, value_FG_WIDTH, value_FG_YOFFSET,
                         value_FG_HEIGHT, bits);
    updateGeometryMaxima();
  });
}

void FgQvWrapperImpl::applyOutputFormat(int32_t outputFormat) {
  const int count = std::clamp(outputFormatInputCount, 0, kMaxOutputFormatInputs);
  // Find the input and the shift first, so that a refused format writes nothing.
  int selected = -1;
  for (int i = 0; i < count; ++i)
    if (outputFormatInputs[i].format == outputFormat) selected = i;  // the last match counts
  if (selected < 0) throw static_cast<int>(ERR_OUT_OF_RANGE);
  const int32_t shift = outputShift(value_FG_BITALIGNMENT, outputFormatMaxBits,
                                    outputFormatInputs[selected].outBits, value_FG_CUSTOM_BIT_SHIFT_RIGHT);

  for (int i = 0; i < count; ++i) {
    const OutputFormatInput& input = outputFormatInputs[i];
    if (!input.hasTrashSwitch) continue;
    const uint32_t discard = input.format == outputFormat ? 0u : 1u;
    try {
      kor::design::WriteU32(this, input.trashSwitchId).write(discard, true);
    } catch (int) {
      throw static_cast<int>(ERR_INTERNAL);
    }
  }
  design.Device1_Process0_OutputFormat_DynamicShift_Shift_Value.write(static_cast<uint32_t>(shift), true);
  design.Device1_Process0_OutputFormat_FG_FORMAT_SelectSource.write(static_cast<uint32_t>(selected), true);

  uint32_t maximum = 0;
  if (customShiftMaximum(value_FG_FORMAT, &maximum))
    quietly([&] { setMaximum(*this, FG_CUSTOM_BIT_SHIFT_RIGHT, maximum); });
}

void FgQvWrapperImpl::set_sdk_param_FG_FORMAT_P0(int32_t value, bool throwErrors) {
  run(throwErrors, [&] {
    checkInTable(format::kOutputFormats, value);
    RestoreOnFailure keep(value_FG_FORMAT, value);
    applyOutputFormat(value_FG_FORMAT);
  });
}

void FgQvWrapperImpl::set_sdk_param_FG_BITALIGNMENT_P0(int32_t value, bool throwErrors) {
  run(throwErrors, [&] {
    checkInTable(enums::AlignmentModesBothWithCustom, value);
    RestoreOnFailure keep(value_FG_BITALIGNMENT, value);
    set_sdk_param_FG_FORMAT_P0(value_FG_FORMAT, true);
  });
}

void FgQvWrapperImpl::set_sdk_param_FG_CUSTOM_BIT_SHIFT_RIGHT_P0(uint32_t value, bool throwErrors) {
  run(throwErrors, [&] {
    uint32_t maximum = 0;
    if (!customShiftMaximum(value_FG_FORMAT, &maximum)) throw static_cast<int>(ERR_INTERNAL);
    checkAtMost(value, maximum);
    RestoreOnFailure keep(value_FG_CUSTOM_BIT_SHIFT_RIGHT, value);
    set_sdk_param_FG_BITALIGNMENT_P0(value_FG_BITALIGNMENT, true);
  });
}
