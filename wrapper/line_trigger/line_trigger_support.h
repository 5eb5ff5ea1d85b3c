// What the line-trigger and image-gate handlers share: the line trigger mode's register row,
// the exposure bound, the debouncer's prescaler, the input select codes and the small checks
// and conversions that one-register handlers pass to storeAndWrite.
#pragma once

#include <cstddef>
#include <cstdint>

#include "applet_constants.h"
#include "enum_tables.h"
#include "framework/handler_support.h"

namespace kor::line {

// The register row of a line trigger mode, or null for a value that is not a mode.
inline const applet::line_trigger::LineTriggerModeRegister* modeRegister(int32_t mode) {
  for (const auto& row : applet::line_trigger::kModeRegisters)
    if (row.mode == mode) return &row;
  return nullptr;
}

// The exposure's upper bound in a line trigger mode with a line period.
double exposureMaximum(int32_t lineTriggerMode, double period);

// The debouncer's prescaler of a debouncing time in microseconds: the time in units of
// kDebounceTicksPerUnit ticks (125 / 3 a microsecond) with one half added, truncated, computed in
// double step by step. Refused (ERR_OUT_OF_RANGE) when it is not a number or leaves the 32-bit
// register.
inline uint32_t debouncePrescaler(double us) {
  constexpr double ticksPerMicrosecond = 1000.0 / static_cast<double>(applet::line_trigger::kTickNs);
  constexpr double ticksPerUnit = static_cast<double>(applet::line_trigger::kDebounceTicksPerUnit);
  const double ticks = us * ticksPerMicrosecond;
  const double units = ticks / ticksPerUnit;
  const double halvesUp = units + 0.5;
  return static_cast<uint32_t>(handler::checkFitsWidth(handler::toIntegerChecked<uint64_t>(halvesUp), 32));
}

// The design's input select of a trigger input: GPI 0 to 7 as themselves, the front inputs 16
// to 19 as 8 to 11.
inline uint32_t inputSelect(int32_t source) {
  return static_cast<uint32_t>(source >= 16 ? source - applet::line_trigger::kFrontInputSelectOffset
                                            : source);
}

// Checks for storeAndWrite: a row of an enumeration table, or a count within bounds.
template <std::size_t N>
auto inTable(const EnumTableRow (&table)[N]) {
  return [&table](int32_t value) { handler::checkInTable(table, value); };
}
inline auto within(uint32_t minimum, uint32_t maximum) {
  return [minimum, maximum](uint32_t value) {
    handler::checkAtLeast(value, minimum);
    handler::checkAtMost(value, maximum);
  };
}

// Register values for storeAndWrite: the value as it stands, or a LowOnZero polarity as the
// design's flag (1 for low active).
inline uint32_t asRegister(int32_t value) {
  return static_cast<uint32_t>(value);
}
inline uint32_t asCount(uint32_t value) {
  return value;
}
inline uint32_t lowActiveFlag(int32_t polarity) {
  return polarity == 0 ? 1u : 0u;
}

}  // namespace kor::line
