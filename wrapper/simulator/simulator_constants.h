// The camera simulator's clock and line limit, derived from the deliverable's design clock, its
// pixels per tick and its line limit in ticks (applet_config.h).
#pragma once

#include <cstdint>

#include "applet_config.h"

namespace applet::simulator {

// One tick of the design clock in seconds, as the double nearest to it.
inline constexpr double kTickSeconds = static_cast<double>(kDesignTickNs / 1e9L);
// The full pixel rate in pixels per second, the pixels of a tick over the tick, in double:
// 8 / 8e-9 gives 999999999.9999999, 8 / 6.25e-9 exactly 1.28e9.
inline constexpr double kPixelClock = kPixelsPerTick / kTickSeconds;
// Largest width plus line gap in pixels: the line limit's ticks of pixels.
inline constexpr uint32_t kLineLimit = kLineLimitTicks * kPixelsPerTick;

// Active ticks of every sequence for a pixel frequency in MHz, before rounding: one per half MHz.
constexpr double activeTickCount(double megahertz) {
  return megahertz * 1000000 * kSequenceLength * kTickSeconds * 0.125;
}
// The smallest pixel frequency whose active ticks round to one (below it none is active and the
// setter refuses it): the double where the count crosses one half, found by halving.
constexpr double smallestPixelFrequency() {
  double below = 0.0, taken = kMaximumPixelFrequency;
  for (;;) {
    const double middle = below + (taken - below) / 2;
    if (middle <= below || middle >= taken) return taken;
    (activeTickCount(middle) + 0.5 >= 1.0 ? taken : below) = middle;
  }
}
inline constexpr double kMinimumPixelFrequency = smallestPixelFrequency();

}  // namespace applet::simulator
