// KorFrameMosaic's numbers for the area handler tests, written from its description apart from
// its constants, so that a wrong constant fails a test.
#pragma once

#include <cstddef>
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
// The largest Y offset at a region height of h for top vantage points: the bound less the height.
constexpr uint32_t yOffsetMaximum(uint32_t h) {
  return kVerticalBound - h;
}

// ---- Catalogue, records and start-up (the deliverable's tables and design) ----
inline constexpr int kSdkParameterCount = 161;  // FG_TIMEOUT first, FG_TRIGGER_OUTPUT_EVENT_SELECT last
inline constexpr int kDesignParameterCount = 153;
inline constexpr int kRecordCount = 184;             // records of the tree, groups included
inline constexpr unsigned kIdentifiedRecords = 154;  // records found by identifier
inline constexpr int kOutputFormatMaxBits = 16;
inline constexpr std::size_t kDesignEventCount = 32;  // its events, each paired with an SDK event
// The design's debug points and its output-format inputs (format codes, 8 to 16 bits).
inline constexpr int kDebugEntryCount = 2;
inline constexpr int kOutputFormatInputs[] = {2, 5, 7, 9, 6};  // Color 24 to 48bit
// The camera simulator's pixel clock and the pixel-frequency maximum (MHz) it gives.
inline constexpr double kSimulatorPixelClock = 999999999.9999999;
inline constexpr double kPixelFrequencyMaximum = 999.9999999999999;  // below 1000
// The design's identity texts.
inline constexpr const char* kAppletUid = "3f6c2a9e-58d1-4b7a-9c2e-7a41d0b5e813";
inline constexpr const char* kBuildTime = "2018-07-19 01:51:50";

// ---- Lookup tables: entries per table and the largest entry value ----
inline constexpr int kLutEntries = 16384;
inline constexpr int32_t kLutTop = 16383;
// The tables in the order they are computed: entries handler, design register, section and
// id in a lookup-table file.
#define KOR_CASES_LUT_TABLES(X)                                                    \
  X(FG_LUT_VALUE_RED, "Device1_Process0_LookupTable_R_LUTcontent", "[red]", 0)     \
  X(FG_LUT_VALUE_GREEN, "Device1_Process0_LookupTable_G_LUTcontent", "[green]", 1) \
  X(FG_LUT_VALUE_BLUE, "Device1_Process0_LookupTable_B_LUTcontent", "[blue]", 2)
// The white-balance gains: SDK parameter, design coefficient.
#define KOR_CASES_WHITE_BALANCE(X)                                           \
  X(FG_SCALINGFACTOR_RED, "Device1_Process0_Bayer_White_RedCoefficient")     \
  X(FG_SCALINGFACTOR_GREEN, "Device1_Process0_Bayer_White_GreenCoefficient") \
  X(FG_SCALINGFACTOR_BLUE, "Device1_Process0_Bayer_White_BlueCoefficient")
inline constexpr double kGainMaximum = 16384.0;

// Worked points of the processing curve (the first table), by curve: index and entry.
struct LutCurvePoint {
  const char* curve;
  int index;
  int32_t value;
};
inline constexpr LutCurvePoint kLutCurvePoints[] = {
    {"inverted identity", 1, 16382},
    {"inverted identity", 8192, 8191},
    {"gain 2", 4096, 8192},
    {"gain 2", 8191, 16382},
    {"gamma 2", 1, 128},
    {"gamma 2", 4096, 8192},
    {"gamma 2", 8192, 11585},
    {"gamma 0.5", 4096, 1024},
    {"gamma 0.5", 8192, 4096},
    {"offset 0.5", 0, 8192},
    {"offset 0.5", 8191, 16383},
    {"gain 4", 1000, 4000},
};
// The design's white-balance coefficients: red, green, blue.
inline constexpr const char* kWhiteBalanceCoefficients[] = {
    "Device1_Process0_Bayer_White_RedCoefficient",
    "Device1_Process0_Bayer_White_GreenCoefficient",
    "Device1_Process0_Bayer_White_BlueCoefficient",
};

// ---- Geometry writes and the design memory ----
// The last design parameter that a geometry change writes.
inline constexpr const char* kLastGeometryWrite = "Device1_Process0_Bayer_Bayer_BayerInit";
// The design parameter that takes the Y offset (the frame buffer's).
inline constexpr const char* kYOffsetWrite = "Device1_Process0_Buffer_0_YOffset";
// A worked example of the memory limit with Bottom-Left, sensor and region height 64, the
// start pixel format, data width 8 and parallelism 8: the address width, the width limit
// L(64) and the sensor width it allows (L rounded down to the parallelism); a width above the
// limit and one below it; the X offset maximum then, an X offset and the width maximum after
// it; a sensor width above its maximum; and the sensor height maximum with the sensor width at
// that maximum.
struct MemoryExample {
  uint32_t addressWidth;
  uint32_t widthLimit, sensorWidthLimit;
  uint32_t refusedWidth, acceptedWidth, xOffsetMaximum;
  uint32_t xOffset, widthMaximum;
  uint32_t refusedSensorWidth, sensorHeightMaximum;
};
inline constexpr MemoryExample kMemoryExample = {
    10, 28, 24, 32, 16, 12, 8, 20, 32, 66};  // 2048 bytes of pixels: L(n) = 2048 / (n + 7)
// The output formats of 8, 10, 14 and 16 bits, and a value outside the output-format table.
inline constexpr int32_t kOutputFormat8 = 2;             // Color 24bit
inline constexpr int32_t kOutputFormat10 = 5;            // Color 30bit
inline constexpr int32_t kOutputFormat14 = 9;            // Color 42bit
inline constexpr int32_t kOutputFormat16 = 6;            // Color 48bit
inline constexpr int32_t kOutputFormatOutsideTable = 3;  // Gray 8bit
// The shift of the 16-bit format right aligned from a 16-bit selector.
inline constexpr const char* kRightAligned16BitShift = "2";
// The pixel format at start and two values its setter refuses.
inline constexpr int32_t kStartPixelFormat = 785;
inline constexpr int32_t kRefusedPixelFormats[] = {257, 789};  // Mono8; a Bayer value of depth 5

// ---- Area trigger: ticks of the design clock and the rates and times they give ----
inline constexpr uint32_t kTicksPerMillisecond = 125000;  // 8 ns a tick
inline constexpr double kMinimumFrameRate = 0.0291038304567337;
inline constexpr double kMaximumFrameRate = 12500000.0;
// Frame rates and the minimum period written for them: the period in ticks less 9.
struct PeriodCase {
  double fps;
  uint32_t written;
};
inline constexpr PeriodCase kFrameRatePeriods[] = {
    {8.0, 15624990}, {12500000.0, 0}, {25.0, 4999990}, {0.0291038304567337, 4294967287u}};
inline constexpr uint32_t kPeriodAt8Hz = 15624990;  // the start rate
inline constexpr uint32_t kPeriodAt25Hz = 4999990;  // 5000000 ticks less 10
// Pulse-form delays and widths: microseconds, ticks written (halves up), microseconds read back.
struct PulseTimeCase {
  bool delay;
  double us;
  const char* ticks;
  double readBack;
};
inline constexpr PulseTimeCase kPulseTimes[] = {
    {true, 0.0, "1", 0.008},    // a delay is at least one tick
    {true, 0.004, "1", 0.008},  // 0.5 + 0.5
    {true, 0.012, "2", 0.016},  // 1.5 + 0.5
    {true, 1000.0, "125000", 1000.0}, {false, 1.0, "125", 1.0}, {false, 1.003, "125", 1.0},  // 125.375 + 0.5
    {false, 2.5, "313", 2.504},                                                              // 312.5 + 0.5
};
inline constexpr const char* kDelayTicks999_99Us = "124999";
inline constexpr double kTwoTo32TicksUs = 34359738.368;
// The input debouncer: microseconds, units of three ticks written, microseconds read back.
struct DebounceCase {
  double us;
  const char* units;
  double readBack;
};
inline constexpr DebounceCase kDebounceCases[] = {
    {1.0, "42", 1.008}, {0.048, "2", 0.048}, {1.512, "63", 1.512}, {0.1, "4", 0.096}};
// A statistics period in ticks and the frequency it reads as.
inline constexpr uint32_t kStatisticsPeriodTicks = 1250000;
inline constexpr double kStatisticsFrequency = 100.0;

// ---- Camera simulator (8 pixels a tick) ----
inline constexpr long double kSimulatorTick = 8e-9L;
inline constexpr double kSimulatorTicksPerSecond = 125000000.0;
inline constexpr uint32_t kSimulatorLineLimit = 131088;      // width and line gap, pixels
inline constexpr uint32_t kSimulatorFrameLimit = 65536;      // height and frame gap, lines
inline constexpr uint32_t kSimulatorStartLineTicks = 12207;  // 10240 Hz
// The widest line of the start line period in Line Rate mode (12207 ticks of 8 pixels less 9: the double
// quotient lands a hair below).
inline constexpr uint32_t kSimulatorStartLineWidthMaximum = 97647;
// The widest line of a line period that holds it exactly (2000 ticks of 8 pixels less the
// overhead: 15992), computed in double.
inline constexpr uint32_t kSimulatorWidestLineOf2000Ticks = 15992;
// The speed mode that the default values select.
inline constexpr int32_t kSimulatorDefaultMode = 2;              // Frame Rate
inline constexpr double kSimulatorFrameRateAt10Hz = 10.0000256;  // 1024 lines of 12207 ticks
// Pixel frequencies (MHz): one active tick of 2000, none, more than the sequence holds, 80 ticks.
inline constexpr double kPixelFrequencyOfOneTick = 0.25;
inline constexpr double kPixelFrequencyWithoutTicks = 0.2;
inline constexpr double kPixelFrequencyPastSequence = 1000.25;
inline constexpr double kPixelFrequencyOf80Ticks = 40.0;
// The start pixel frequency (40 MHz): its pattern, and the pixel rate it gives.
inline constexpr const char* kStartPixelFrequencyPattern[] = {"PixelFrequency_ActivePixel_Number=80",
                                                              "PixelFrequency_RepeatPat_Divisor=25"};
inline constexpr double kStartPixelRate = 4e7;

// ---- Debug inserter ----
inline constexpr uint32_t kDebugMonitorPixelMaximum = 4294967295u;

// ---- Catalogue ends ----
// The index of FG_WIDTH, the last catalogue row and its description.
inline constexpr int kWidthIndex = 49;
inline constexpr const char* kLastParameterName = "FG_TRIGGER_OUTPUT_EVENT_SELECT";
inline constexpr int kLastParameterId = 300242;
inline constexpr const char* kLastDescription = "Select the pulse form generator for event monitoring.";
// The event pairs and the last one.
inline constexpr int kEventPairCount = 32;
inline constexpr const char* kLastEventDesignName =
    "Device1_Process1_Trigger_Monitoring_MonitoringEvents_Cam0OutputEvent";
inline constexpr const char* kLastEventSdkName = "FG_TRIGGER_OUTPUT_CAM0";
// A parameter whose unit is microseconds.
inline constexpr int kMicrosecondParameter = FG_TRIGGERIN_DEBOUNCE;

}  // namespace kor_cases

// The design's second debug point, the one that monitors (a literal, to be joined to others).
#define KOR_TEST_MONITOR_POINT "BeforeLookupTable"
