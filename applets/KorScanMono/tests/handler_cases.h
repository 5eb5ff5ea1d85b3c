// KorScanMono's numbers for the area handler tests, written from its description apart from
// its constants, so that a wrong constant fails a test.
#pragma once

#include <cstdint>

#include "catalogue_ids.h"

namespace kor_cases {

// ---- Image geometry (start values: Top-Left, sensor and region 1024 x 1024 at 0, 0) ----
inline constexpr uint32_t kStartSize = 1024;
inline constexpr uint32_t kWidthMinimum = 8;
inline constexpr uint32_t kWidthStep = 8;
inline constexpr uint32_t kXOffsetStep = 8;
inline constexpr uint32_t kHeightMinimum = 1;
// Largest region right edge (X offset + width) and sensor width.
inline constexpr uint32_t kHorizontalBound = 65536;
// Largest region bottom edge (Y offset + height) and sensor height: a line stream.
inline constexpr uint32_t kVerticalBound = 8388607;
inline constexpr uint32_t kSensorWidthMinimum = 8;
inline constexpr uint32_t kSensorHeightMinimum = 1;

// ---- Line-scan geometry and the design memory (2^26 x 4 words of 512 bits, link parallelism 4),
// with the start pixel format (Mono8, 8 bits a pixel) ----
// Bottom-Left: the width bound at sensor height 100000 (the memory's, at most 65536), and the
// sensor height bound at sensor width 4096.
inline constexpr uint32_t kMemoryWidthBound = 65536;
inline constexpr uint32_t kMemorySensorHeightBound = 3729079;
// The sensor width bound at sensor height 100000: Bottom-Left (the memory's width bound rounded
// down to the parallelism, at most 65536) and Bottom-Right (the right vantage points' bound).
inline constexpr uint32_t kBottomLeftSensorWidthBound = 65536;
inline constexpr uint32_t kBottomRightSensorWidthBound = 32768;

// ---- Camera simulator (start: 1024 x 1024, no gaps) ----
// One tick of the design clock in seconds (125 MHz).
inline constexpr long double kTick = 8e-9;
// The full pixel rate, 8 pixels a tick, as a double.
inline constexpr double kPixelClock = 999999999.9999999;
// Largest width plus line gap in pixels (16386 ticks), largest height plus frame gap in lines.
inline constexpr uint32_t kSimulatorLineLimit = 131088;
inline constexpr uint32_t kSimulatorFrameLimit = 65536;

// ---- Lookup table: one gray table of 2^16 entries of 16 bits ----
inline constexpr int kLutEntries = 65536;
inline constexpr int32_t kLutTop = 65535;
inline constexpr const char* kLutRegisters[] = {
    "Device1_Process0_LookupTable_LookupTable_LUTcontent",
};

// ---- Catalogue, records, design and identity ----
// SDK parameter catalogue: count, the index of FG_WIDTH, the last row and its description.
inline constexpr int kSdkParameterCount = 159;
inline constexpr int kWidthIndex = 49;
inline constexpr const char* kLastParameterName = "FG_CUSTOM_SIGNAL_EVENT_1_POLARITY";
inline constexpr int kLastParameterId = 200443;
inline constexpr const char* kLastDescription = "Select the signal polarity for the custom signal event 1";
// Design parameters looked up at start-up, and the event pairs with the last one.
inline constexpr int kDesignParameterCount = 128;
inline constexpr int kEventPairCount = 31;
inline constexpr const char* kLastEventDesignName =
    "Device1_Process1_Trigger_Events_Events_LVAL_FVAL_CustomSignalEvent1";
inline constexpr const char* kLastEventSdkName = "FG_CUSTOM_SIGNAL_EVENT_1";
// Parameter records of the tree and its groups; a parameter whose unit is microseconds.
inline constexpr int kRecordCount = 152;
inline constexpr int kGroupCount = 29;
inline constexpr int kMicrosecondParameter = FG_LINEPERIODE;
// The output-format selector's bits per component, as the design states it.
inline constexpr int kOutputFormatMaxBits = 16;
// FG_APPLET_BUILD_TIME: the build's date and time.
inline constexpr const char* kBuildTime = "2018-07-19 01:52:02";
// The output formats of the design's selector inputs, in input order.
inline constexpr int kOutputFormats[] = {3, 21, 22, 23, 1};

}  // namespace kor_cases
// The design's second debug point, the one that monitors (a literal, to be joined to others).
#define KOR_TEST_MONITOR_POINT "BeforeGrayLookupTable"
