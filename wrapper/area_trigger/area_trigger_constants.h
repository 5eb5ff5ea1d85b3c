// The area trigger's frame-rate bounds and the generator period of a whole rate, derived from
// the deliverable's design clock and its trigger constants (applet_config.h).
#pragma once

#include <cstdint>

#include "applet_constants.h"
#include "framework/DesignClock.h"

namespace applet::trigger {

// Generator frame rates in Hz, both accepted: the clock divided by 2^32 and by 10. With
// kExactFrameRateBounds the slowest is that quotient as a float (exact for a clock of whole
// MHz: 160000000 / 2^32 = 0.037252902984619140625) and the fastest the largest double below the
// clock / 10; else the slowest is the quotient to the 15 digits the record shows and the fastest
// the clock / 10 itself.
inline constexpr double kMinimumFrameRate =
    kExactFrameRateBounds ? static_cast<double>(static_cast<float>(kDesignClockHz / 4294967296.0))
                          : kor::design_clock::significant(kDesignClockHz / 4294967296.0, 15);
inline constexpr double kMaximumFrameRate =
    kExactFrameRateBounds ? kor::design_clock::below(kDesignClockHz / 10.0) : kDesignClockHz / 10.0;

// The trigger block's tick registers (pulse-form delays and widths, the minimum period, the
// debouncer) hold this many bits; the longest pulse-form time they hold, (2^32 - 1) ticks, in
// microseconds.
inline constexpr unsigned kTickRegisterBits = 32;
inline constexpr double kLongestTickTimeUs =
    kor::design_clock::longestCountMicroseconds(kDesignTickNs, kTickRegisterBits);
// Pulse-form bounds the handlers check and the records show: a delay up to the deliverable's
// limit where the registers hold more, a width up to the longest time the registers hold.
inline constexpr double kMaximumDelayUs =
    kDelayLimitUs < kLongestTickTimeUs ? kDelayLimitUs : kLongestTickTimeUs;
inline constexpr double kMaximumWidthUs = kLongestTickTimeUs;

// What the minimum-period register holds for a whole rate in Hz, in exact arithmetic: the
// clock's ticks per period less kPeriodOffsetTicks (the frame-rate handler, with its conversion
// through 1e-9, writes one tick less for a rate that divides the clock).
constexpr uint32_t exactMinimumPeriod(uint64_t hz) {
  return static_cast<uint32_t>(static_cast<uint64_t>(kDesignClockHz) / hz - kPeriodOffsetTicks);
}

}  // namespace applet::trigger
