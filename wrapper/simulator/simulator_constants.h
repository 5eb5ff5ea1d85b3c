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

}  // namespace applet::simulator
