// KorFrameMosaic's numbers for the area handler tests, written from its description apart from
// its constants, so that a wrong constant fails a test.
#pragma once

#include <cstdint>

#include "catalogue_ids.h"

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

// ---- Catalogue, records, design and identity ----
// SDK parameter catalogue: count, the index of FG_WIDTH, the last row and its description.
inline constexpr int kSdkParameterCount = 161;
inline constexpr int kWidthIndex = 49;
inline constexpr const char* kLastParameterName = "FG_TRIGGER_OUTPUT_EVENT_SELECT";
inline constexpr int kLastParameterId = 300242;
inline constexpr const char* kLastDescription = "Select the pulse form generator for event monitoring.";
// Design parameters looked up at start-up, and the event pairs with the last one.
inline constexpr int kDesignParameterCount = 153;
inline constexpr int kEventPairCount = 32;
inline constexpr const char* kLastEventDesignName =
    "Device1_Process1_Trigger_Monitoring_MonitoringEvents_Cam0OutputEvent";
inline constexpr const char* kLastEventSdkName = "FG_TRIGGER_OUTPUT_CAM0";
// Parameter records of the tree and its groups; a parameter whose unit is microseconds.
inline constexpr int kRecordCount = 154;
inline constexpr int kGroupCount = 30;
inline constexpr int kMicrosecondParameter = FG_TRIGGERIN_DEBOUNCE;
// The output-format selector's bits per component, as the design states it.
inline constexpr int kOutputFormatMaxBits = 14;
// FG_APPLET_BUILD_TIME: the build's date and time.
inline constexpr const char* kBuildTime = "2018-07-19 01:51:50";
// The output formats of the design's selector inputs, in input order.
inline constexpr int kOutputFormats[] = {2, 5, 7, 9, 6};

}  // namespace kor_cases

// The design's second debug point, the one that monitors (a literal, to be joined to others).
#define KOR_TEST_MONITOR_POINT "BeforeLookupTable"
