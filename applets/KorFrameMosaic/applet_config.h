// Constants of the KorFrameMosaic deliverable, by area. Shared code reads its per-deliverable
// differences from here; each area adds its own section.
#pragma once

#include <cstdint>

#include "enum_tables.h"

namespace applet {

// ---- Identity ---------------------------------------------------------------------------
// The applet's name, design file and logger come from the build (wrapper/core/applet_constants.h).
inline constexpr const char* kDescription =
    "Korvane applet with support of Torrex technology, 14 bit image processing (per color component), "
    "white balancing and lookup table for one CoaXPress Bayer area scan camera with 1 port (12.5 Gbps) "
    "and supported transfer speed of CXP-1 (1.250 Gbps) to CXP-6 (6.250 Gbps).";
inline constexpr const char* kCategory = "Korvane:Area";
inline constexpr const char* kClassTags =
    "class=standard,family=korvane,type=single,sensortype=area,color=bayer,interface=cxp,lag=1";
inline constexpr const char* kVersion = "2.1.2.5";
inline constexpr const char* kBuild = "2.1.2.5.20180719.015150";
// Identity getters used for the configuration-file header.
inline constexpr const char* kManufacturer = "Quolex Systems";
inline constexpr const char* kCameraVersion = "2.5";
inline constexpr int kAppletId = 0;

// ---- Design -----------------------------------------------------------------------------
// Identifiers of the embedded design, fixed together with the design image.
inline constexpr const char* kDesignUid = "3f6c2a9e-58d1-4b7a-9c2e-7a41d0b5e813";
inline constexpr const char* kBitstreamUid = "b82e4d17-0c9a-4f63-a5d8-19e6c3f07a24";
// Type of the design file that the runtime loads in place of the embedded image.
inline constexpr int kDesignFileType = 1877;
// Processes of the design (slots of the record store).
inline constexpr int kProcessCount = 1;

// The design clock: one tick of the design's timers in ns (125 MHz). The trigger block, the
// camera simulator and every time, rate and limit derived from them count in it.
inline constexpr long double kDesignTickNs = 8.0L;

// ---- Lookup tables ----------------------------------------------------------------------
// The design's lookup tables and white-balance gains (wrapper/lut/). One cache per table
// register of the design, each of kLutEntries 32-bit entries; entry i stands for the input
// i / (kLutEntries - 1).
inline constexpr int kLutEntries = 16384;
#define KOR_LUT_COLOUR_TABLES 1  // a red, a green and a blue table with white balance
#define KOR_LUT_CACHES(X) X(redLutCache) X(greenLutCache) X(blueLutCache)
// The same tables in the order they are computed, written and filed: cache, SDK parameter of
// its entries, design parameter that holds it, section and id in a lookup-table file. Three
// tables make a "[red]", "[green]", "[blue]" file; one table a "[gray]" file.
#define KOR_LUT_TABLES(X)                                                                       \
  X(redLutCache, FG_LUT_VALUE_RED, Device1_Process0_LookupTable_R_LUTcontent, "[red]", 0)       \
  X(greenLutCache, FG_LUT_VALUE_GREEN, Device1_Process0_LookupTable_G_LUTcontent, "[green]", 1) \
  X(blueLutCache, FG_LUT_VALUE_BLUE, Device1_Process0_LookupTable_B_LUTcontent, "[blue]", 2)
// White-balance gains: SDK parameter, design parameter of its coefficient (none in gray applets).
#define KOR_LUT_WHITE_BALANCE(X)                                           \
  X(FG_SCALINGFACTOR_RED, Device1_Process0_Bayer_White_RedCoefficient)     \
  X(FG_SCALINGFACTOR_GREEN, Device1_Process0_Bayer_White_GreenCoefficient) \
  X(FG_SCALINGFACTOR_BLUE, Device1_Process0_Bayer_White_BlueCoefficient)
namespace lut {
// Largest entry value: the processing curve's full scale and the bound of entry writes
// (65535 where the tables hold 16 bits).
inline constexpr uint32_t kMaxValue = 16383;
// Bits in and out, as FG_LUT_IN_BITS and FG_LUT_OUT_BITS report them.
inline constexpr int32_t kInBits = 14;
inline constexpr int32_t kOutBits = 14;
// Upper bound of FG_PROCESSING_GAIN (65536 in the gray applets).
inline constexpr double kGainMaximum = 16384.0;
// Upper bound of the white-balance gains: 4095 / 1024.
inline constexpr double kWhiteBalanceMaximum = 3.9990234375;
// Inclusive bounds of FG_PROCESSING_OFFSET and FG_PROCESSING_GAMMA.
inline constexpr double kOffsetMinimum = -1.0;
inline constexpr double kOffsetMaximum = 1.0;
inline constexpr double kGammaMinimum = -1000.0;
inline constexpr double kGammaMaximum = 1000.0;
}  // namespace lut

// ---- Lookup-table enable ------------------------------------------------------------------
// The switch that turns the tables on or off in the design (SDK parameter, design parameter);
// none in this design.
#define KOR_LUT_ENABLE_SWITCH(X)

// ---- Geometry/format ----------------------------------------------------------------------
// Image geometry and pixel and output format (wrapper/image/). Design
// features that add or remove design parameters are macros:
#define KOR_GEOMETRY_BAYER 1           // a Bayer demosaicing start phase follows the region
#define KOR_GEOMETRY_BUFFER_YOFFSET 1  // the frame buffer takes the Y offset (line scan: no)
// (With the image-gate area, height and Y offset also go to the image gate.)
namespace geometry {
// X offset + width for left vantage points, and the top of the region limits (65536 in the
// line-scan and gray applets).
inline constexpr uint32_t kHorizontalBound = 16384;
// Y offset + height for top vantage points (8388607 for a line stream).
inline constexpr uint32_t kVerticalBound = 65535;
// A line stream bounds height and Y offset each by kVerticalBound for top vantage points.
inline constexpr bool kLineStream = false;
// Largest sensor width for left and right vantage points (65536 and 16384 in KorScanColor,
// 65536 and 49152 in KorFrameMono); bottom ones also the design memory's limit.
inline constexpr uint32_t kSensorWidthBoundLeft = 16384;
inline constexpr uint32_t kSensorWidthBoundRight = 16384;
// The sensor-width limit reads the design memory's sizes whatever the vantage point.
inline constexpr bool kReadMemoryAlways = false;
// The sensor-height limit reads the design memory's sizes for bottom vantage points only.
inline constexpr bool kSensorHeightReadsMemoryAlways = false;
// Bottom-Right reads the design memory's sizes for the width limit too (which it then does
// not use), so a failed read refuses the value there as well.
inline constexpr bool kBottomRightReadsMemory = false;
inline constexpr uint32_t kSensorWidthMinimum = 16;
inline constexpr uint32_t kSensorHeightMinimum = 4;
inline constexpr uint32_t kWidthMinimum = 16;
inline constexpr uint32_t kWidthStep = 8;
inline constexpr uint32_t kXOffsetStep = 8;
inline constexpr uint32_t kHeightMinimum = 4;
}  // namespace geometry
namespace format {
// The camera pixel formats offered and their class (bits 8 to 15: 1 mono, 3 Bayer, 4 RGB).
inline constexpr auto& kPixelFormats = enums::cxp_pixel_format_bayer8_10_12_14;
inline constexpr int32_t kPixelFormatClass = 3;
// The output formats offered.
inline constexpr auto& kOutputFormats = enums::FormatColor24_30_36_42_48;
// Right alignment keeps at most this many bits of a component (16 in the other applets).
inline constexpr int32_t kRightAlignedMaxBits = 14;
}  // namespace format

// ---- Area trigger -------------------------------------------------------------------------
// The trigger block's design clock and the limits that follow from it (wrapper/area_trigger/).
namespace trigger {
// The frame-rate bounds (wrapper/area_trigger/area_trigger_constants.h) as this design gives
// them: the clock / 2^32 to 15 significant digits, and the clock / 10 itself.
inline constexpr bool kExactFrameRateBounds = false;
// The minimum-period register holds the period in ticks less this offset.
inline constexpr uint64_t kPeriodOffsetTicks = 9;
// The period checks and the generator starts use the cached rate once through its period and back.
inline constexpr bool kRoundTripFrameRate = true;
// A read of FG_TRIGGER_FRAMESPERSECOND answers the stored rate as it was set.
inline constexpr bool kFrameRateReadRoundTrip = false;
// The input debouncer counts in units of this many ticks (24 ns).
inline constexpr long double kDebounceTicksPerUnit = 3.0L;
// Pause after every software trigger pulse, in ns.
inline constexpr long kSoftwarePulsePauseNs = 80;
// Pulses the generator's queue holds when the queue is on.
inline constexpr uint32_t kQueueCapacity = 2040;
// Bounds the handlers check (and the records show): input debounce in microseconds, input
// downscale (any value positive when read as signed), pulse multiplier, queue fill-level event
// thresholds, pulse-form delays and widths in microseconds and pulse-form downscales.
inline constexpr double kMinimumDebounceUs = 0.048;
inline constexpr double kMaximumDebounceUs = 1.512;
inline constexpr uint32_t kMaximumInputDownscale = 2147483647;
inline constexpr uint32_t kMaximumMultiplier = 65535;
inline constexpr uint32_t kMinimumFillLevel = 2;
inline constexpr uint32_t kMaximumFillLevel = 2047;
// The delay bound of the records; the area takes the smaller of it and the longest time the
// tick registers hold.
inline constexpr double kDelayLimitUs = 34000000.0;
inline constexpr double kMinimumWidthUs = 1.0;
inline constexpr uint32_t kMaximumDownscale = 7;
}  // namespace trigger

// ---- Simulator/status/debug ---------------------------------------------------------------
// The camera simulator's pixels per tick and limits (wrapper/simulator/, which derives its clock
// and its line limit in pixels from them) and the board status (wrapper/status/).
namespace simulator {
// Pixels carried by one tick: widths and line gaps are applied in whole ticks.
inline constexpr uint32_t kPixelsPerTick = 8;
// The timing limits of a programmed line period (widest line and line gap, tallest frame,
// fastest rates) in double, as every rate (2000 ticks: a widest line of 15992).
inline constexpr bool kExtendedTimingLimits = false;
// Ticks of the pixel-frequency pattern.
inline constexpr uint32_t kSequenceLength = 2000;
// Largest width plus line gap: 16386 ticks of pixels (16384 at 160 MHz); largest height plus
// frame gap in lines.
inline constexpr uint32_t kLineLimitTicks = 16386;
inline constexpr uint32_t kFrameLimit = 65536;
// Pixels added to the applied width in every rate limit.
inline constexpr uint32_t kLineOverhead = 8;
// Smallest line and frame rate in Hz; bounds of the pixel frequency in MHz.
inline constexpr double kMinimumRate = 0.1;
inline constexpr double kMaximumPixelFrequency = 4000.0;
// Largest pattern offset (a pixel value).
inline constexpr uint32_t kLargestPatternOffset = 255;
}  // namespace simulator
namespace status {
// Power-over-CoaXPress channels, one per camera port.
inline constexpr uint32_t kPowerChannels = 1;
// Bounds of FG_TIMEOUT in seconds.
inline constexpr uint32_t kTimeoutMinimum = 2;
inline constexpr uint32_t kTimeoutMaximum = 2147483646;
}  // namespace status
namespace image_select {
// FG_IMG_SELECT_PERIOD is at most kLongestPeriod images, FG_IMG_SELECT at most kLastPosition.
inline constexpr uint32_t kLongestPeriod = 256;
inline constexpr uint32_t kLastPosition = 255;
}  // namespace image_select

}  // namespace applet
