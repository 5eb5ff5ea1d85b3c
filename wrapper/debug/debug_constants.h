// The debug inserter's bounds, the same in every deliverable that has it.
#pragma once

#include <cstdint>

namespace applet::debug {

// FG_DEBUGWRITEPIXEL holds 57 bits.
inline constexpr uint64_t kLargestPixel = (uint64_t{1} << 57) - 1;
// A design lists its debug points by a one-digit count, nine at most: FG_DEBUGSOURCE selects
// one of them by its index.
inline constexpr uint32_t kMostDebugPoints = 9;
inline constexpr uint32_t kLastDebugSource = kMostDebugPoints - 1;

}  // namespace applet::debug
