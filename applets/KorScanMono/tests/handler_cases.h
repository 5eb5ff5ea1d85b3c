// KorScanMono's numbers for the area handler tests, written from its description apart from
// its constants, so that a wrong constant fails a test.
#pragma once

#include <cstddef>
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
// The largest Y offset at a region height of h for top vantage points: a line stream bounds the
// Y offset alone.
constexpr uint32_t yOffsetMaximum(uint32_t) {
  return kVerticalBound;
}

// ---- Catalogue, records and start-up (the deliverable's tables and design) ----
inline constexpr int kSdkParameterCount = 159;  // FG_TIMEOUT first, FG_CUSTOM_SIGNAL_EVENT_1_POLARITY last
inline constexpr int kDesignParameterCount = 128;
inline constexpr int kRecordCount = 181;             // records of the tree, groups included
inline constexpr unsigned kIdentifiedRecords = 152;  // records found by identifier
inline constexpr int kOutputFormatMaxBits = 16;
inline constexpr std::size_t kDesignEventCount = 31;  // its events, each paired with an SDK event
// The design's debug points and its output-format inputs (format codes, 8 to 16 bits).
inline constexpr int kDebugEntryCount = 2;
inline constexpr int kOutputFormatInputs[] = {3, 21, 22, 23, 1};  // Gray 8 to 16bit
// The camera simulator's pixel clock and the pixel-frequency maximum (MHz) it gives.
inline constexpr double kSimulatorPixelClock = 999999999.9999999;
inline constexpr double kPixelFrequencyMaximum = 999.9999999999999;  // below 1000
// The design's identity texts.
inline constexpr const char* kAppletUid = "cd9bc54a-915e-469d-80de-3ceafcfe4f65";
inline constexpr const char* kBuildTime = "2018-07-19 01:52:02";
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

// ---- Geometry writes, the design memory and the formats ----
// The last design parameter that a geometry change writes (the buffer takes no Y offset).
inline constexpr const char* kLastGeometryWrite = "Device1_Process0_Buffer_0_YLength";
// The design parameter that takes the Y offset (the image gate's: the buffer takes none).
inline constexpr const char* kYOffsetWrite = "Device1_Process0_Trigger_Trigger_YOffset";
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
// overhead: 15992), computed in extended precision, a pixel short.
inline constexpr uint32_t kSimulatorWidestLineOf2000Ticks = 15991;
// The speed mode that the default values select.
inline constexpr int32_t kSimulatorDefaultMode = 1;              // Line Rate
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
inline constexpr const char* kLastParameterName = "FG_CUSTOM_SIGNAL_EVENT_1_POLARITY";
inline constexpr int kLastParameterId = 200443;
inline constexpr const char* kLastDescription = "Select the signal polarity for the custom signal event 1";
// The event pairs and the last one.
inline constexpr int kEventPairCount = 31;
inline constexpr const char* kLastEventDesignName =
    "Device1_Process1_Trigger_Events_Events_LVAL_FVAL_CustomSignalEvent1";
inline constexpr const char* kLastEventSdkName = "FG_CUSTOM_SIGNAL_EVENT_1";
// A parameter whose unit is microseconds.
inline constexpr int kMicrosecondParameter = FG_LINEPERIODE;

}  // namespace kor_cases

// The design's second debug point, the one that monitors (a literal, to be joined to others).
#define KOR_TEST_MONITOR_POINT "BeforeGrayLookupTable"
