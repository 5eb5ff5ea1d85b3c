// What the camera-simulator handlers share: the speed modes, the design clock's arithmetic in
// extended precision and the limits that saturate instead of wrapping.
#pragma once

#include <cstdint>

#include "applet_config.h"
#include "enum_tables.h"
#include "framework/handler_support.h"

namespace kor::simulator {

using namespace applet::simulator;

// Values of CameraSimulatorMode.
inline constexpr int32_t kPixelFrequencyMode = 0;
inline constexpr int32_t kLineRateMode = 1;
inline constexpr int32_t kFrameRateMode = 2;
static_assert(enums::CameraSimulatorMode[0].value == kPixelFrequencyMode &&
                  enums::CameraSimulatorMode[1].value == kLineRateMode &&
                  enums::CameraSimulatorMode[2].value == kFrameRateMode,
              "speed modes as the table has them");

// Every rate is computed in long double from the tick as a double, and stored as a double.
using Real = long double;
inline constexpr Real kTick = kTickSeconds;

// num / den, or 0 when den is 0: a quantity with a zero divisor is no rate at all.
inline Real quotient(Real num, Real den) {
  return den == 0 ? 0 : num / den;
}

// Line rate in Hz of a line period of `ticks`.
inline Real lineRateOf(uint32_t ticks) {
  return quotient(1, ticks * kTick);
}

// Frame rate in Hz of `lines` lines of `ticks` each.
inline Real frameRateOf(uint32_t lines, uint32_t ticks) {
  return quotient(1, static_cast<Real>(lines) * ticks * kTick);
}

// Pixel rate of the pixel-frequency pattern with `active` ticks of every sequence.
inline Real pixelRateOf(uint32_t active) {
  return ((static_cast<Real>(active) * kPixelsPerTick / kSequenceLength / kTick) / 1e6L) * 1e6L;
}

// A maximum from a computed value: truncated toward zero, 0 for NaN and values at or below
// 0, `cap` for values at or above it.
inline uint32_t limitOf(Real value, uint32_t cap) {
  if (!(value > 0)) return 0;
  if (value >= cap) return cap;
  return static_cast<uint32_t>(value);
}

// A tick count: the value rounded half up, which must fit the 32-bit design register.
inline uint32_t roundedTicks(Real value) {
  return handler::toIntegerChecked<uint32_t>(value + 0.5L);
}

// Widths and line gaps are applied in whole ticks: the next multiple of the pixels per tick.
inline uint64_t roundUpToTick(uint32_t pixels) {
  return (uint64_t{pixels} + kPixelsPerTick - 1) / kPixelsPerTick * kPixelsPerTick;
}

}  // namespace kor::simulator
