// KorFrameMono's numbers for the area handler tests, written from its description apart from
// its constants, so that a wrong constant fails a test.
#pragma once

#include <cstddef>
#include <cstdint>

#include "catalogue_ids.h"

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
// The largest Y offset at a region height of h for top vantage points: the bound less the height.
constexpr uint32_t yOffsetMaximum(uint32_t h) {
  return kVerticalBound - h;
}

// ---- Catalogue, records and start-up (the deliverable's tables and design) ----
inline constexpr int kSdkParameterCount = 156;  // FG_TIMEOUT first, FG_TRIGGER_OUTPUT_EVENT_SELECT last
inline constexpr int kDesignParameterCount = 146;
inline constexpr int kRecordCount = 178;             // 29 groups and 149 value records
inline constexpr unsigned kIdentifiedRecords = 149;  // records found by identifier
inline constexpr int kOutputFormatMaxBits = 16;
inline constexpr std::size_t kDesignEventCount =
    33;  // its events: 32 paired with an SDK event and the simulator's internal sequence wrap
// The design's debug points and its output-format inputs (format codes, 8 to 16 bits).
inline constexpr int kDebugEntryCount = 3;
inline constexpr int kOutputFormatInputs[] = {3, 21, 22, 23, 1};  // Gray 8 to 16bit
// The camera simulator's pixel clock and the pixel-frequency maximum (MHz) it gives.
inline constexpr double kSimulatorPixelClock = 1.28e9;
inline constexpr double kPixelFrequencyMaximum = 1280.0;
// The design's identity texts.
inline constexpr const char* kAppletUid = "9d41e7b2-6a05-4c3f-b8e1-52f0c7a9d364";
inline constexpr const char* kBuildTime = "2018-07-19 01:51:51";

// ---- Lookup tables: entries per table and the largest entry value ----
inline constexpr int kLutEntries = 65536;
inline constexpr int32_t kLutTop = 65535;
// The one gray table: entries handler, design register, section and id in a lookup-table file.
#define KOR_CASES_LUT_TABLES(X) \
  X(FG_LUT_VALUE, "Device1_Process0_LookupTable_LookupTable_LUTcontent", "[gray]", 3)
// No white balance.
#define KOR_CASES_WHITE_BALANCE(X)
inline constexpr double kGainMaximum = 65536.0;

// Worked points of the processing curve, by curve: index and entry.
struct LutCurvePoint {
  const char* curve;
  int index;
  int32_t value;
};
inline constexpr LutCurvePoint kLutCurvePoints[] = {
    {"inverted identity", 1, 65534},
    {"inverted identity", 32768, 32767},
    {"gain 2", 16384, 32768},
    {"gain 2", 32767, 65534},
    {"gamma 2", 1, 256},
    {"gamma 2", 16384, 32768},
    {"gamma 2", 32768, 46341},
    {"gamma 0.5", 16384, 4096},
    {"gamma 0.5", 32768, 16384},
    {"offset 0.5", 0, 32768},
    {"offset 0.5", 32767, 65535},
    {"gain 4", 1000, 4000},
};

// ---- Area trigger: ticks of the design clock and the rates and times they give ----
inline constexpr uint32_t kTicksPerMillisecond = 160000;  // 6.25 ns a tick
inline constexpr double kMinimumFrameRate = 0.037252902984619140625;
inline constexpr double kMaximumFrameRate = 15999999.999999998;
// Frame rates and the minimum period written for them: the period in ticks less 9; a rate that
// divides the clock gives one tick less than the exact quotient.
struct PeriodCase {
  double fps;
  uint32_t written;
};
inline constexpr PeriodCase kFrameRatePeriods[] = {{8.0, 19999990},  {15999999.999999998, 1},
                                                   {25.0, 6399990},  {1.0, 159999990},
                                                   {1000.0, 159990}, {0.037252902984619140625, 4294967286u}};
inline constexpr uint32_t kPeriodAt8Hz = 19999990;  // the start rate
inline constexpr uint32_t kPeriodAt25Hz = 6399990;
// Pulse-form delays and widths: microseconds, ticks written (halves up), microseconds read back.
struct PulseTimeCase {
  bool delay;
  double us;
  const char* ticks;
  double readBack;
};
inline constexpr PulseTimeCase kPulseTimes[] = {
    {true, 0.0, "1", 0.00625},       // a delay is at least one tick
    {true, 0.003, "1", 0.00625},     // 0.48 + 0.5
    {true, 0.015625, "3", 0.01875},  // 2.5 + 0.5
    {true, 0.5, "80", 0.5},         {true, 1000.0, "160000", 1000.0},
    {false, 1.0, "160", 1.0},       {false, 1.003, "160", 1.0},         // 160.48 + 0.5
    {false, 2.5, "400", 2.5},       {false, 2.515625, "403", 2.51875},  // 402.5 + 0.5
};
inline constexpr const char* kDelayTicks999_99Us = "159998";  // 159998.4 + 0.5
inline constexpr double kTwoTo32TicksUs = 26843545.6;
// The input debouncer: microseconds, units of three ticks written, microseconds read back.
struct DebounceCase {
  double us;
  const char* units;
  double readBack;
};
inline constexpr DebounceCase kDebounceCases[] = {
    {1.0, "53", 0.99375}, {0.048, "3", 0.05625}, {1.512, "81", 1.51875}, {0.1, "5", 0.09375}};
// A statistics period in ticks and the frequency it reads as.
inline constexpr uint32_t kStatisticsPeriodTicks = 16000;
inline constexpr double kStatisticsFrequency = 10000.0;

// ---- Camera simulator (8 pixels a tick) ----
inline constexpr long double kSimulatorTick = 6.25e-9L;
inline constexpr double kSimulatorTicksPerSecond = 160000000.0;
inline constexpr uint32_t kSimulatorLineLimit = 131072;      // width and line gap, pixels
inline constexpr uint32_t kSimulatorFrameLimit = 65536;      // height and frame gap, lines
inline constexpr uint32_t kSimulatorStartLineTicks = 15625;  // 10240 Hz
// The widest line of the start line period in Line Rate mode (15625 ticks of 8 pixels less 8).
inline constexpr uint32_t kSimulatorStartLineWidthMaximum = 124992;
// The widest line of a line period that holds it exactly (2000 ticks of 8 pixels less the
// overhead: 15992), computed in double.
inline constexpr uint32_t kSimulatorWidestLineOf2000Ticks = 15992;
// The speed mode that the default values select.
inline constexpr int32_t kSimulatorDefaultMode = 2;        // Frame Rate
inline constexpr double kSimulatorFrameRateAt10Hz = 10.0;  // 1024 lines of 15625 ticks
// Pixel frequencies (MHz): one active tick of 2000, none, more than the sequence holds, 80 ticks.
inline constexpr double kPixelFrequencyOfOneTick = 0.33;       // 0.515625 + 0.5
inline constexpr double kPixelFrequencyWithoutTicks = 0.3;     // 0.46875 + 0.5
inline constexpr double kPixelFrequencyPastSequence = 1280.4;  // 2000.625 + 0.5
inline constexpr double kPixelFrequencyOf80Ticks = 51.2;
// The start pixel frequency (40 MHz): its pattern (62.5 active ticks of 2000, halves up: 63, and
// the divisor 2000 / 63 truncated), and the pixel rate it gives.
inline constexpr const char* kStartPixelFrequencyPattern[] = {"PixelFrequency_ActivePixel_Number=63",
                                                              "PixelFrequency_RepeatPat_Divisor=31"};
inline constexpr double kStartPixelRate = 4.032e7;  // 63 x 8 pixels every 2000 ticks

// ---- Debug inserter ----
inline constexpr uint32_t kDebugMonitorPixelMaximum = 65535;  // 16-bit gray pixels

// ---- Geometry writes, the design memory and the formats ----
// The last design parameter that a geometry change writes.
inline constexpr const char* kLastGeometryWrite = "Device1_Process0_Buffer_0_YOffset";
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
    10, 28, 24, 32, 16, 12, 8, 20, 32, 66};  // 2048 bytes of Mono8 pixels: L(n) = 2048 / (n + 7)
// The output formats of 8, 10, 14 and 16 bits, and a value outside the output-format table.
inline constexpr int32_t kOutputFormat8 = 3;             // Gray 8bit
inline constexpr int32_t kOutputFormat10 = 21;           // Gray 10bit
inline constexpr int32_t kOutputFormat14 = 23;           // Gray 14bit
inline constexpr int32_t kOutputFormat16 = 1;            // Gray 16bit
inline constexpr int32_t kOutputFormatOutsideTable = 2;  // Color 24bit
// The shift of the 16-bit format right aligned from a 16-bit selector: right alignment keeps 16 bits.
inline constexpr const char* kRightAligned16BitShift = "0";
// The pixel format at start and two values its setter refuses.
inline constexpr int32_t kStartPixelFormat = 257;              // Mono8
inline constexpr int32_t kRefusedPixelFormats[] = {785, 262};  // BayerGR8; past Mono16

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
