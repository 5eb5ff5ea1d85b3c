// KorFrameMosaic's numbers for the area handler tests, written from its description apart from
// its constants, so that a wrong constant fails a test.
#pragma once

#include <cstdint>

namespace kor_cases {

// ---- Image geometry (start values: Top-Left, sensor and region 1024 x 1024 at 0, 0) ----
inline constexpr uint32_t kStartSize = 1024;
inline constexpr uint32_t kWidthMinimum = 16;
inline constexpr uint32_t kWidthStep = 8;
inline constexpr uint32_t kXOffsetStep = 8;
inline constexpr uint32_t kHeightMinimum = 4;
// Largest region right edge (X offset + width) and sensor width.
inline constexpr uint32_t kHorizontalBound = 16384;
// Largest region bottom edge (Y offset + height) and sensor height.
inline constexpr uint32_t kVerticalBound = 65535;
inline constexpr uint32_t kSensorWidthMinimum = 16;
inline constexpr uint32_t kSensorHeightMinimum = 4;

// ---- Camera simulator (start: 1024 x 1024, no gaps) ----
// One tick of the design clock in seconds (125 MHz).
inline constexpr long double kTick = 8e-9;
// The full pixel rate, 8 pixels a tick, as a double.
inline constexpr double kPixelClock = 999999999.9999999;
// Largest width plus line gap in pixels (16386 ticks), largest height plus frame gap in lines.
inline constexpr uint32_t kSimulatorLineLimit = 131088;
inline constexpr uint32_t kSimulatorFrameLimit = 65536;

// ---- Lookup tables: three of 2^14 entries of 14 bits ----
inline constexpr int kLutEntries = 16384;
inline constexpr int32_t kLutTop = 16383;
inline constexpr const char* kLutRegisters[] = {
    "Device1_Process0_LookupTable_R_LUTcontent",
    "Device1_Process0_LookupTable_G_LUTcontent",
    "Device1_Process0_LookupTable_B_LUTcontent",
};

// ---- Area trigger (125 MHz) ----
inline constexpr uint32_t kTicksPerSecond = 125000000;
inline constexpr double kMinimumFrameRate = 0.0291038304567337;
inline constexpr double kMaximumFrameRate = 12500000.0;
inline constexpr uint32_t kQueueCapacity = 2040;
// What the minimum-period register gets for a frame rate: its period in ticks less 10.
struct FrameRatePeriod {
  double fps;
  uint32_t written;
};
inline constexpr FrameRatePeriod kStartRatePeriod{8.0, 15624990};  // the start rate
inline constexpr FrameRatePeriod k25HzPeriod{25.0, 4999990};       // 5000000 ticks less 10
inline constexpr FrameRatePeriod kFrameRatePeriods[] = {
    kStartRatePeriod, {kMaximumFrameRate, 0}, k25HzPeriod, {kMinimumFrameRate, 4294967287u}};

}  // namespace kor_cases
