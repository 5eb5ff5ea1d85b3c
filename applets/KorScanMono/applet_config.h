// Constants of the KorScanMono deliverable, by area. Shared code reads its per-deliverable
// differences from here; each area adds its own section.
#pragma once

#include <cstdint>

#include "enum_tables.h"

namespace applet {

// ---- Identity ---------------------------------------------------------------------------
// The applet's name, design file and logger come from the build (wrapper/core/applet_constants.h).
inline constexpr const char* kDescription =
    "Korvane applet with support of Torrex technology, 16 bit image processing, lookup table for "
    "one CoaXPress Gray line scan camera with 1 port (25 Gbps) and supported transfer speed of "
    "CXP-1 (1.250 Gbps) to CXP-6 (6.250 Gbps).";
inline constexpr const char* kCategory = "Korvane:Line";
inline constexpr const char* kClassTags =
    "class=standard,family=korvane,type=single,sensortype=line,color=gray,interface=cxp,lag=1";
inline constexpr const char* kVersion = "2.1.2.5";
inline constexpr const char* kBuild = "2.1.2.5.20180719.015202";
// Identity getters used for the configuration-file header.
inline constexpr const char* kManufacturer = "Quolex Systems";
inline constexpr const char* kCameraVersion = "2.5";
inline constexpr int kAppletId = 0;

// ---- Design -----------------------------------------------------------------------------
// Identifiers of the embedded design, fixed together with the design image.
inline constexpr const char* kDesignUid = "cd9bc54a-915e-469d-80de-3ceafcfe4f65";
inline constexpr const char* kBitstreamUid = "ffdc5446-9e2f-4aaf-820e-8b91153408d5";
// Type of the design file that the runtime loads in place of the embedded image.
inline constexpr int kDesignFileType = 1877;
// Processes of the design (slots of the record store).
inline constexpr int kProcessCount = 1;

// The design clock: one tick of the design's timers in ns (125 MHz). The line trigger, the
// camera simulator and every time or rate derived from them count in it.
inline constexpr long double kDesignTickNs = 8.0L;

// ---- Lookup tables ----------------------------------------------------------------------
// The design's one gray lookup table (wrapper/lut/): one cache of kLutEntries 32-bit
// entries, one per 16-bit input value; entry i stands for the input i / (kLutEntries - 1).
inline constexpr int kLutEntries = 65536;
#define KOR_LUT_COLOUR_TABLES 0  // one gray table, no white balance
#define KOR_LUT_CACHES(X) X(lutCache)
// The table as it is computed, written and filed: cache, SDK parameter of its entries, design
// parameter that holds it, section and id in a lookup-table file. One table makes a "[gray]"
// file.
#define KOR_LUT_TABLES(X) \
  X(lutCache, FG_LUT_VALUE, Device1_Process0_LookupTable_LookupTable_LUTcontent, "[gray]", 3)
// White-balance gains: none in the gray applets.
#define KOR_LUT_WHITE_BALANCE(X)
namespace lut {
// Largest entry value: the processing curve's full scale and the bound of entry writes.
inline constexpr uint32_t kMaxValue = 65535;
// Bits in and out, as FG_LUT_IN_BITS and FG_LUT_OUT_BITS report them.
inline constexpr int32_t kInBits = 16;
inline constexpr int32_t kOutBits = 16;
// Upper bound of FG_PROCESSING_GAIN.
inline constexpr double kGainMaximum = 65536.0;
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
#define KOR_GEOMETRY_BAYER 0           // no Bayer demosaicing in a gray design
#define KOR_GEOMETRY_BUFFER_YOFFSET 0  // the frame buffer takes no Y offset in a line scan
// (With the image-gate area, height and Y offset also go to the image gate.)
namespace geometry {
// X offset + width for left vantage points, and the top of the region limits.
inline constexpr uint32_t kHorizontalBound = 65536;
// Height and Y offset each, for top vantage points: a line stream.
inline constexpr uint32_t kVerticalBound = 8388607;
// A line stream bounds height and Y offset each by kVerticalBound for top vantage points.
inline constexpr bool kLineStream = true;
// Largest sensor width for left and right vantage points; bottom ones also the design
// memory's limit, rounded down to the link's pixel parallelism.
inline constexpr uint32_t kSensorWidthBoundLeft = 65536;
inline constexpr uint32_t kSensorWidthBoundRight = 32768;
// The sensor-width limit reads the parallelism and the design memory's sizes whatever the
// vantage point, so a failed read refuses the value for top vantage points too.
inline constexpr bool kReadMemoryAlways = true;
// The sensor-height limit and its range update read the design memory's sizes for bottom
// vantage points only: top ones take kVerticalBound without a read, so a failed read never
// refuses a sensor height there nor keeps an old maximum.
inline constexpr bool kSensorHeightReadsMemoryAlways = false;
// Bottom-Right reads the design memory's sizes for the width limit too (which it then does
// not use), so a failed read refuses the value there as well.
inline constexpr bool kBottomRightReadsMemory = true;
inline constexpr uint32_t kSensorWidthMinimum = 8;
inline constexpr uint32_t kSensorHeightMinimum = 1;
inline constexpr uint32_t kWidthMinimum = 8;
inline constexpr uint32_t kWidthStep = 8;
inline constexpr uint32_t kXOffsetStep = 8;
inline constexpr uint32_t kHeightMinimum = 1;
}  // namespace geometry
namespace format {
// The camera pixel formats offered and their class (bits 8 to 15: 1 mono, 3 Bayer, 4 RGB).
inline constexpr auto& kPixelFormats = enums::cxp_pixel_format_mono8_10_12_14_16;
inline constexpr int32_t kPixelFormatClass = 1;
// The output formats offered.
inline constexpr auto& kOutputFormats = enums::FormatGray8_10_12_14_16;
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
