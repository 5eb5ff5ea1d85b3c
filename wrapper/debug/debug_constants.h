// The debug inserter's bounds, the same in every deliverable that has it.
#pragma once

#include <cstdint>

namespace applet::debug {

// FG_DEBUGWRITEPIXEL holds 57 bits.
inline constexpr uint64_t kLargestPixel = (uint64_t{1} << 57) - 1;

}  // namespace applet::debug
