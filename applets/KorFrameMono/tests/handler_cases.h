// KorFrameMono's numbers for the area handler tests, written from its description apart from
// its constants, so that a wrong constant fails a test.
#pragma once

#include <cstdint>

namespace kor_cases {

// ---- Image geometry (start values: Top-Left, sensor and region 1024 x 1024 at 0, 0) ----
inline constexpr uint32_t kStartSize = 1024;
inline constexpr uint32_t kWidthMinimum = 4;
inline constexpr uint32_t kWidthStep = 4;
inline constexpr uint32_t kXOffsetStep = 4;
inline constexpr uint32_t kHeightMinimum = 1;
// Largest region right edge (X offset + width) and sensor width.
inline constexpr uint32_t kHorizontalBound = 65536;
// Largest region bottom edge (Y offset + height) and sensor height.
inline constexpr uint32_t kVerticalBound = 65535;
inline constexpr uint32_t kSensorWidthMinimum = 4;
inline constexpr uint32_t kSensorHeightMinimum = 1;

}  // namespace kor_cases
