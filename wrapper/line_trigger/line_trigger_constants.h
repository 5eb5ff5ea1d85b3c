// The line-trigger area's constants: the ExSync generator's bounds, counted in ticks of the
// deliverable's design clock (applet_config.h) and shown in microseconds, the trigger inputs,
// the shaft encoder, and the outputs and signal analyzers.
#pragma once

#include <cstdint>

#include "applet_config.h"

namespace applet::line_trigger {

// One tick of the design clock in ns.
inline constexpr long double kTickNs = kDesignTickNs;
// The generator's registers in ticks: the shortest line period and exposure, the longest
// exposure (17 bits) and the longest line period (18 bits).
inline constexpr uint32_t kMinimumPeriodTicks = 64;
inline constexpr uint32_t kMaximumExposureTicks = (uint32_t{1} << 17) - 1;
inline constexpr uint32_t kMaximumPeriodTicks = (uint32_t{1} << 18) - 1;
// A tick count in microseconds, in double: the product is exact, so the quotient is the double
// nearest to the time (64 ticks of 8 ns: 0.512).
constexpr double microseconds(uint32_t ticks) {
  return ticks * static_cast<double>(kTickNs) / 1000.0;
}
// Line period (FG_LINEPERIODE).
inline constexpr double kMinimumPeriod = microseconds(kMinimumPeriodTicks);
inline constexpr double kMaximumPeriod = microseconds(kMaximumPeriodTicks);
// Exposure (FG_LINEEXPOSURE): at least this; at most kMaximumExposure, and in the
// grabber-controlled modes also at most the line period.
inline constexpr double kMinimumExposure = microseconds(kMinimumPeriodTicks);
inline constexpr double kMaximumExposure = microseconds(kMaximumExposureTicks);
// Debouncing time of the line and image trigger inputs.
inline constexpr double kMinimumDebouncing = 0.008;
inline constexpr double kMaximumDebouncing = 30.0;
// The input debouncer's prescaler counts in units of this many ticks (24 ns at 125 MHz):
// trunc(time * 125 / 3 + 0.5).
inline constexpr long double kDebounceTicksPerUnit = 3.0L;
// Downscale of the line trigger input and its start phase.
inline constexpr uint32_t kMinimumDownscale = 1;
inline constexpr uint32_t kMaximumDownscale = 255;
// Backward steps the shaft encoder's compensation counter holds (20 bits).
inline constexpr uint32_t kMaximumCompensationCount = 1048575;
// Front inputs 16 to 19 select design inputs 8 to 11.
inline constexpr int32_t kFrontInputSelectOffset = 8;
// Register values of "Device1_Process0_Trigger_Trigger_LineTriggerMode" per line trigger mode.
struct LineTriggerModeRegister {
  int32_t mode;
  uint32_t registerValue;
  bool external;  // the trigger input parameters are writable
};
inline constexpr LineTriggerModeRegister kModeRegisters[] = {
    {1, 0, false},  // GRABBER_CONTROLLED
    {2, 1, true},   // ASYNC_TRIGGER
    {6, 2, false},  // GRABBER_CONTROLLED_GATED
    {5, 3, true},   // ASYNC_GATED
};

}  // namespace applet::line_trigger

// Output mapping, legacy digital output and signal analyzers.
namespace applet::outputs {

// FG_DIGIO_OUTPUT: -1 leaves the outputs, 0 to 3 set the two outputs below (bit 0, bit 1).
inline constexpr int32_t kMinimumDigitalOutput = -1;
inline constexpr int32_t kMaximumDigitalOutput = 3;
inline constexpr int kDigitalOutputGpoBit0 = 3;
inline constexpr int kDigitalOutputGpoBit1 = 7;
// The analyzers' pulse-count difference is a 33-bit two's-complement number.
inline constexpr int kDifferenceSignBit = 32;

}  // namespace applet::outputs
