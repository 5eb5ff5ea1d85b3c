// Constants of the KorScanColor deliverable, by area. Shared code reads its per-deliverable
// differences from here; each area adds its own section.
#pragma once

#include <cstdint>

#include "enum_tables.h"

namespace applet {

// ---- Identity ---------------------------------------------------------------------------
// The applet's name, design file and logger come from the build (wrapper/core/applet_constants.h).
inline constexpr const char* kDescription =
    "Korvane applet with support of Torrex technology, 16 bit image processing (per color component), "
    "white balancing and lookup table(up to 14 Bit) for one CoaXPress RGB line scan camera with 1 port "
    "(25 Gbps) and supported transfer speed of CXP-1 (1.250 Gbps) to CXP-6 (6.250 Gbps).";
inline constexpr const char* kCategory = "Korvane:Line";
inline constexpr const char* kClassTags =
    "class=standard,family=korvane,type=single,sensortype=line,color=rgb,interface=cxp,lag=1";
inline constexpr const char* kVersion = "2.1.2.5";
inline constexpr const char* kBuild = "2.1.2.5.20180719.015212";
// Identity getters used for the configuration-file header.
inline constexpr const char* kManufacturer = "Quolex Systems";
inline constexpr const char* kCameraVersion = "2.5";
inline constexpr int kAppletId = 0;

// ---- Design -----------------------------------------------------------------------------
// Identifiers of the embedded design, fixed together with the design image.
inline constexpr const char* kDesignUid = "009620e9-ee84-4ca6-a427-69ef10427f28";
inline constexpr const char* kBitstreamUid = "dc16f834-fec5-4da7-8e19-d56d113b77ef";
// Type of the design file that the runtime loads in place of the embedded image.
inline constexpr int kDesignFileType = 1877;
// Processes of the design (slots of the record store).
inline constexpr int kProcessCount = 1;

// The design clock: one tick of the design's timers in ns (125 MHz). The line trigger, the
// image gate, the camera simulator and every time or rate derived from them count in it.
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
// This design keeps them in a white-balance block of their own.
#define KOR_LUT_WHITE_BALANCE(X)                                                  \
  X(FG_SCALINGFACTOR_RED, Device1_Process0_WhiteBalance_White_RedCoefficient)     \
  X(FG_SCALINGFACTOR_GREEN, Device1_Process0_WhiteBalance_White_GreenCoefficient) \
  X(FG_SCALINGFACTOR_BLUE, Device1_Process0_WhiteBalance_White_BlueCoefficient)
namespace lut {
// Largest entry value: the processing curve's full scale and the bound of entry writes
// (16 bits out).
inline constexpr uint32_t kMaxValue = 65535;
// Bits in and out, as FG_LUT_IN_BITS and FG_LUT_OUT_BITS report them.
inline constexpr int32_t kInBits = 14;
inline constexpr int32_t kOutBits = 16;
// Upper bound of FG_PROCESSING_GAIN.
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
// The switch that turns the tables on or off in the design (FG_LUT_ENABLE, handler
// set_sdk_param_FG_LUT_ENABLE_P0): SDK parameter and the design parameter it writes (1 on,
// 0 off). The processing parameters are writable only while the tables are on and FG_LUT_TYPE
// is Processor; the switch changes neither the type nor the tables' contents.
#define KOR_LUT_ENABLE_SWITCH(X) X(FG_LUT_ENABLE, Device1_Process0_LookupTable_EnableLUT_Value)

// ---- Geometry/format ----------------------------------------------------------------------
// Image geometry and pixel and output format (wrapper/image/). Design
// features that add or remove design parameters are macros:
#define KOR_GEOMETRY_BAYER 0           // no Bayer demosaicing start phase
#define KOR_GEOMETRY_BUFFER_YOFFSET 0  // the frame buffer has no Y offset: it goes to the image gate
// (With the image-gate area, height and Y offset also go to the image gate.)
namespace geometry {
// X offset + width for left vantage points, and the top of the region limits.
inline constexpr uint32_t kHorizontalBound = 65536;
// Lines of an image for top vantage points: a line stream, 2^23 - 1.
inline constexpr uint32_t kVerticalBound = 8388607;
// A line stream bounds height and Y offset each by kVerticalBound for top vantage points.
inline constexpr bool kLineStream = true;
// Largest sensor width for left and right vantage points; bottom ones also the design
// memory's limit, rounded down to the link parallelism.
inline constexpr uint32_t kSensorWidthBoundLeft = 65536;
inline constexpr uint32_t kSensorWidthBoundRight = 16384;
// The sensor-width limit reads the design memory's sizes whatever the vantage point.
inline constexpr bool kReadMemoryAlways = true;
// The sensor-height limit reads the design memory's sizes whatever the vantage point, so a
// failed read refuses a sensor height for top vantage points too.
inline constexpr bool kSensorHeightReadsMemoryAlways = true;
// Bottom-Right reads the design memory's sizes for the width limit too (which it then does
// not use), so a failed read refuses the value there as well.
inline constexpr bool kBottomRightReadsMemory = true;
inline constexpr uint32_t kSensorWidthMinimum = 4;
inline constexpr uint32_t kSensorHeightMinimum = 1;
inline constexpr uint32_t kWidthMinimum = 4;
inline constexpr uint32_t kWidthStep = 4;
inline constexpr uint32_t kXOffsetStep = 4;
inline constexpr uint32_t kHeightMinimum = 1;
}  // namespace geometry
namespace format {
// The camera pixel formats offered and their class (bits 8 to 15: 1 mono, 3 Bayer, 4 RGB).
inline constexpr auto& kPixelFormats = enums::cxp_pixel_format_rgb8_10_12_14_16;
inline constexpr int32_t kPixelFormatClass = 4;
// The output formats offered.
inline constexpr auto& kOutputFormats = enums::FormatColor24_30_36_42_48;
// Right alignment keeps at most this many bits of a component.
inline constexpr int32_t kRightAlignedMaxBits = 16;
}  // namespace format

// ---- Simulator/status/debug ---------------------------------------------------------------
// The camera simulator's pixels per tick and limits (wrapper/simulator/, which derives its clock
// and its line limit in pixels from them) and the board status (wrapper/status/).
namespace simulator {
// Pixels carried by one tick: widths and line gaps are applied in whole ticks.
inline constexpr uint32_t kPixelsPerTick = 8;
// The timing limits of a programmed line period (widest line and line gap, tallest frame,
// fastest rates) in extended precision, truncated toward zero: where the period holds a
// width exactly, that is a pixel less than double gives (2000 ticks: a widest line of 15991).
inline constexpr bool kExtendedTimingLimits = true;
// Ticks of the pixel-frequency pattern.
inline constexpr uint32_t kSequenceLength = 2000;
// Largest width plus line gap: 16386 ticks of pixels; largest height plus frame gap in lines.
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
