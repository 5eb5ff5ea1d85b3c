// Image geometry: sensor size, region of interest, vantage point, the frame buffer's geometry,
// the design-memory limits and the Bayer start phase.
#include <algorithm>
#include <limits>

#include "FgQvWrapperImpl.h"
#include "enum_tables.h"
#include "framework/handler_support.h"

using namespace kor::handler;
namespace geometry = applet::geometry;

// ---- pixel formats and the design-memory limit ----------------------------------------------

uint32_t FgQvWrapperImpl::pixelComponentBits(int32_t pixelFormat) {
  // The low four bits are the depth and the bits above them the kind; for example 0x312 has kind
  // 0x31 and depth 2, so it gives 6 + 2 x 2 = 10 bits.
  const uint32_t depth = static_cast<uint32_t>(pixelFormat) & 0xF;
  const uint32_t kind = static_cast<uint32_t>(pixelFormat) >> 4;
  // Mono codes 257 to 261 give 8, 10, 12, 14 and 16 bits; RGB codes 1025 to 1029 give the same
  // series, and any unlisted code gives 0.
  if (pixelFormat >= 257 && pixelFormat <= 261) return 8 + 2 * (pixelFormat - 257);     // mono
  if (kind >= 0x31 && kind <= 0x34 && depth >= 1 && depth <= 4) return 6 + 2 * depth;   // Bayer
  if (pixelFormat >= 1025 && pixelFormat <= 1029) return 8 + 2 * (pixelFormat - 1025);  // RGB
  return 0;
}

// Only the five RGB codes count as colour; mono and Bayer codes do not.
bool FgQvWrapperImpl::pixelIsColour(int32_t pixelFormat) {
  return pixelFormat >= 1025 && pixelFormat <= 1029;
}

// Worked example: A = 20, D = 8, b = 8, n = 1 gives H = 524288, 524288 x 32 = 16777216 bits, / 8 =
// 2097152, / (1 + 8 - 1) = 262144.
uint32_t FgQvWrapperImpl::dramLimit(uint32_t addressWidth, uint32_t dataWidth, uint32_t pixelBits,
                                    uint32_t n) {
  constexpr uint64_t kAll = std::numeric_limits<uint64_t>::max();
  // H = 2^A shifted right by one bit; 0 for A = 0 (and for widths the 64-bit word cannot hold).
  const uint64_t words = (addressWidth == 0 || addressWidth > 64) ? 0 : uint64_t{1} << (addressWidth - 1);
  const uint64_t divisor = uint64_t{n} + dataWidth - 1;  // never wraps: D = 0 with n = 1 gives 0
  // A zero pixel width or a zero divisor returns 0 instead of dividing by zero.
  if (pixelBits == 0 || divisor == 0) return 0;
  // T = floor(H x 4 x D / b), saturating where the product leaves 64 bits.
  const uint64_t perWord = uint64_t{4} * dataWidth;
  // The product saturates at the 64-bit maximum when it would overflow, and the limit is then
  // taken from that maximum.
  const uint64_t bits = (perWord != 0 && words > kAll / perWord) ? kAll : words * perWord;
  const uint64_t limit = bits / pixelBits / divisor;
  // Limits above the 32-bit range are returned as the 32-bit maximum.
  return limit > std::numeric_limits<uint32_t>::max() ? std::numeric_limits<uint32_t>::max()
                                                      : static_cast<uint32_t>(limit);
}

void FgQvWrapperImpl::readMemoryWidths(uint32_t* addressWidth, uint32_t* dataWidth) {
  design.Device1_Process0_Buffer_0_DRAM_DRAM_A_0_RamAddressWidth.read(addressWidth, true);
  design.Device1_Process0_Buffer_0_DRAM_DRAM_A_0_RamDataWidth.read(dataWidth, true);
}

// Callers pass the other dimension as n: the sensor height when bounding a width, the sensor width
// when bounding a height; the memory widths are read anew on each call.
uint32_t FgQvWrapperImpl::dramLimitFor(uint32_t n) {
  uint32_t a = 0;
  uint32_t d = 0;
  readMemoryWidths(&a, &d);
  return dramLimit(a, d, pixelSizeBits(value_FG_PIXELFORMAT), n);
}

// ---- limits of the cached geometry ------------------------------------------------------------

uint32_t FgQvWrapperImpl::horizontalLimit() {
  // A right vantage point is bounded by the sensor width, a bottom-left one by the memory and the
  // horizontal bound, any other by the horizontal bound alone.
  const bool bottom = isBottomVantagePoint(value_FG_VANTAGEPOINT);
  if (isRightVantagePoint(value_FG_VANTAGEPOINT)) {
    // The result is discarded; the call is kept for its memory reads, as readMemoryWidthsAtBottom
    // does for the vertical bounds.
    if (bottom && geometry::kBottomRightReadsMemory) dramLimitFor(value_FG_SENSORHEIGHT);
    return value_FG_SENSORWIDTH;
  }
  if (bottom) return std::min(dramLimitFor(value_FG_SENSORHEIGHT), geometry::kHorizontalBound);
  return geometry::kHorizontalBound;
}

uint32_t FgQvWrapperImpl::sensorWidthLimit() {
  const int32_t vantage = value_FG_VANTAGEPOINT;
  uint32_t limit =
      isRightVantagePoint(vantage) ? geometry::kSensorWidthBoundRight : geometry::kSensorWidthBoundLeft;
  // With kReadMemoryAlways the memory is read at every vantage point, but only a bottom one takes
  // the rounded value.
  if (isBottomVantagePoint(vantage) || geometry::kReadMemoryAlways) {
    uint32_t granule = 0;
    design.Device1_Process0_Buffer_0_LinkPixelSpace_Parallelism.read(&granule, true);
    const uint32_t memory = dramLimitFor(value_FG_SENSORHEIGHT);
    // A zero granule leaves no width that fits.
    const uint32_t rounded = granule == 0 ? 0 : memory / granule * granule;
    if (isBottomVantagePoint(vantage)) limit = std::min(limit, rounded);
  }
  return limit;
}

uint32_t FgQvWrapperImpl::sensorHeightLimit() {
  const bool bottom = isBottomVantagePoint(value_FG_VANTAGEPOINT);
  // Outside a bottom vantage point the memory is read only when kSensorHeightReadsMemoryAlways is
  // set, and its limit is then still unused.
  if (!bottom && !geometry::kSensorHeightReadsMemoryAlways) return geometry::kVerticalBound;
  const uint32_t memory = dramLimitFor(value_FG_SENSORWIDTH);
  return bottom ? std::min(memory, geometry::kVerticalBound) : geometry::kVerticalBound;
}

// Width and x offset share one horizontal limit, so each maximum is taken against the other's
// current value.
uint32_t FgQvWrapperImpl::maximumWidth() {
  return differenceOrZero(horizontalLimit(), value_FG_XOFFSET);
}

uint32_t FgQvWrapperImpl::maximumXOffset() {
  return differenceOrZero(horizontalLimit(), value_FG_WIDTH);
}

void FgQvWrapperImpl::readMemoryWidthsAtBottom() {
  // The vertical region at a bottom vantage point is bounded by the sensor, not the memory; the
  // memory widths are read all the same, as for every bound there, and a failed read fails it.
  if (!isBottomVantagePoint(value_FG_VANTAGEPOINT)) return;
  uint32_t a = 0;
  uint32_t d = 0;
  readMemoryWidths(&a, &d);
}

uint32_t FgQvWrapperImpl::maximumHeight() {
  readMemoryWidthsAtBottom();
  // At a bottom vantage point the height and offset are bounded by the sensor height rather than
  // kVerticalBound.
  if (isBottomVantagePoint(value_FG_VANTAGEPOINT))
    return differenceOrZero(value_FG_SENSORHEIGHT, value_FG_YOFFSET);
  // A line stream's height and offset do not share the top bound.
  if (geometry::kLineStream) return geometry::kVerticalBound;
  return differenceOrZero(geometry::kVerticalBound, value_FG_YOFFSET);
}

uint32_t FgQvWrapperImpl::maximumYOffset() {
  readMemoryWidthsAtBottom();
  if (isBottomVantagePoint(value_FG_VANTAGEPOINT))
    return differenceOrZero(value_FG_SENSORHEIGHT, value_FG_HEIGHT);
  if (geometry::kLineStream) return geometry::kVerticalBound;
  return differenceOrZero(geometry::kVerticalBound, value_FG_HEIGHT);
}

// ---- region checks --------------------------------------------------------------------------

void FgQvWrapperImpl::checkHorizontal_P0(int32_t vantagePoint, uint32_t sensorWidth, uint32_t xOffset,
                                         uint32_t width) {
  // The sum is taken in 64 bits, so an offset of 0xFFFFFFFF plus a width of 2 is refused instead
  // of wrapping to 1.
  const uint64_t bound = isRightVantagePoint(vantagePoint) ? sensorWidth : geometry::kHorizontalBound;
  if (uint64_t{xOffset} + width > bound) throw static_cast<int>(ERR_OUT_OF_RANGE);
}

void FgQvWrapperImpl::checkVertical_P0(int32_t vantagePoint, uint32_t sensorHeight, uint32_t yOffset,
                                       uint32_t height) {
  const bool bottom = isBottomVantagePoint(vantagePoint);
  // A non-bottom vantage point on a line stream checks nothing vertical.
  if (!bottom && geometry::kLineStream) return;
  const uint64_t bound = bottom ? sensorHeight : geometry::kVerticalBound;
  if (uint64_t{yOffset} + height > bound) throw static_cast<int>(ERR_OUT_OF_RANGE);
}

// ---- design writes --------------------------------------------------------------------------

void FgQvWrapperImpl::setBufferGeometry_P0(uint32_t sensorWidth, uint32_t sensorHeight,
                                           int32_t previousVantagePoint, int32_t vantagePoint,
                                           uint32_t xOffset, uint32_t width, uint32_t yOffset,
                                           uint32_t height, uint32_t componentWidth) {
  const bool right = isRightVantagePoint(vantagePoint);
  const bool bottom = isBottomVantagePoint(vantagePoint);
  // Left and top vantage points give the buffer only what the region needs.
  design.Device1_Process0_Buffer_0_SensorWidth.write(right ? sensorWidth : xOffset + width, true);
  // A non-bottom vantage point gives the buffer a height of one line.
  const uint32_t bufferHeight = bottom ? sensorHeight : 1u;
  const uint32_t xMirror = right ? 1u : 0u;
  const int32_t yMirror = bottom ? 1 : 0;
  // The Y mirror is never on while the buffer's sensor height is 1.
  if (isTopVantagePoint(previousVantagePoint)) {
    design.Device1_Process0_Buffer_0_SensorHeight.write(bufferHeight, true);
    design.Device1_Process0_Buffer_0_XMirror.write(xMirror, true);
    design.Device1_Process0_Buffer_0_YMirror.write(yMirror, true);
  } else {
    design.Device1_Process0_Buffer_0_XMirror.write(xMirror, true);
    design.Device1_Process0_Buffer_0_YMirror.write(yMirror, true);
    design.Device1_Process0_Buffer_0_SensorHeight.write(bufferHeight, true);
  }
  // The component width comes from the caller; applyGeometry passes pixelComponentBits, which is 0
  // for an unlisted format.
  design.Device1_Process0_Buffer_0_PixelFormat.write(componentWidth, true);
  design.Device1_Process0_Buffer_0_XLength.write(width, true);
  design.Device1_Process0_Buffer_0_XOffset.write(xOffset, true);
  design.Device1_Process0_Buffer_0_YLength.write(height, true);
#if KOR_GEOMETRY_BUFFER_YOFFSET
  // The buffer's y offset is written only in builds with KOR_GEOMETRY_BUFFER_YOFFSET; elsewhere
  // yOffset is unused here.
  design.Device1_Process0_Buffer_0_YOffset.write(yOffset, true);
#else
  (void)yOffset;
#endif
}

#if KOR_GEOMETRY_BAYER
int32_t FgQvWrapperImpl::bayerStartPhase(int32_t pattern, int32_t vantagePoint, uint32_t xParity,
                                         uint32_t yParity) {
  // Patterns outside 0 to 3 are passed through unchanged, with no XOR.
  if (pattern < 0 || pattern > 3) return pattern;
  // Bit 0 of the parity term is x and bit 1 is y; e.g. pattern 3, vantage point 0, xParity 1,
  // yParity 1 give 3 ^ 0 ^ 3 = 0.
  return pattern ^ vantagePoint ^ static_cast<int32_t>(xParity + 2 * yParity);
}

void FgQvWrapperImpl::updateBayerInit_P0(int32_t pattern, int32_t vantagePoint) {
  bayerPattern = pattern;
  // Parity of the first pixel and line the buffer delivers, counted from the sensor's corner.
  const uint32_t xParity =
      (isRightVantagePoint(vantagePoint) ? value_FG_SENSORWIDTH - value_FG_XOFFSET - value_FG_WIDTH
                                         : value_FG_XOFFSET) %
      2;
  const uint32_t yParity =
      (isBottomVantagePoint(vantagePoint) ? value_FG_SENSORHEIGHT - value_FG_YOFFSET - value_FG_HEIGHT
                                          : value_FG_YOFFSET) %
      2;
  const int32_t phase = bayerStartPhase(pattern, vantagePoint, xParity, yParity);
  // Both BayerInit registers get the same phase.
  design.Device1_Process0_Bayer_White_BayerInit.write(phase, true);
  design.Device1_Process0_Bayer_Bayer_BayerInit.write(phase, true);
}
#endif

// Writes the cached geometry with the cached format's component width; in Bayer builds the phase
// is refreshed after it, as it depends on the same offsets and vantage point.
void FgQvWrapperImpl::applyGeometry(int32_t previousVantagePoint) {
  setBufferGeometry_P0(value_FG_SENSORWIDTH, value_FG_SENSORHEIGHT, previousVantagePoint,
                       value_FG_VANTAGEPOINT, value_FG_XOFFSET, value_FG_WIDTH, value_FG_YOFFSET,
                       value_FG_HEIGHT, pixelComponentBits(value_FG_PIXELFORMAT));
#if KOR_GEOMETRY_BAYER
  updateBayerInit_P0(bayerPattern, value_FG_VANTAGEPOINT);
#endif
}

void FgQvWrapperImpl::writeVerticalRegion(UndoOnFailure& undo) {
  // Each undo writes the cached values again, which the handler's guard has put back by then.
  undo.onFailure([this] { applyGeometry(value_FG_VANTAGEPOINT); });
  applyGeometry(value_FG_VANTAGEPOINT);
#if KOR_AREA_IMAGE_GATE
  undo.onFailure([this] { writeImageGateGeometry(); });
  writeImageGateGeometry();
#endif
}

// ---- maxima of the records ------------------------------------------------------------------

void FgQvWrapperImpl::update_dynamic_range_FG_SENSORWIDTH_P0() {
  // The limit functions may read the design memory; here they run through quietly, while the
  // setters call them directly in their checks.
  quietly([&] { setMaximum(*this, FG_SENSORWIDTH, sensorWidthLimit()); });
}
void FgQvWrapperImpl::update_dynamic_range_FG_SENSORHEIGHT_P0() {
  quietly([&] { setMaximum(*this, FG_SENSORHEIGHT, sensorHeightLimit()); });
}
void FgQvWrapperImpl::update_dynamic_range_FG_WIDTH_P0() {
  quietly([&] { setMaximum(*this, FG_WIDTH, maximumWidth()); });
}
void FgQvWrapperImpl::update_dynamic_range_FG_HEIGHT_P0() {
  quietly([&] { setMaximum(*this, FG_HEIGHT, maximumHeight()); });
}
void FgQvWrapperImpl::update_dynamic_range_FG_XOFFSET_P0() {
  quietly([&] { setMaximum(*this, FG_XOFFSET, maximumXOffset()); });
}
void FgQvWrapperImpl::update_dynamic_range_FG_YOFFSET_P0() {
  quietly([&] { setMaximum(*this, FG_YOFFSET, maximumYOffset()); });
}

// Recomputes all six record maxima; used after a vantage point or pixel format change, which can
// move every limit.
void FgQvWrapperImpl::updateGeometryMaxima() {
  update_dynamic_range_FG_SENSORWIDTH_P0();
  update_dynamic_range_FG_SENSORHEIGHT_P0();
  update_dynamic_range_FG_WIDTH_P0();
  update_dynamic_range_FG_HEIGHT_P0();
  update_dynamic_range_FG_XOFFSET_P0();
  update_dynamic_range_FG_YOFFSET_P0();
}

// ---- set handlers ---------------------------------------------------------------------------

void FgQvWrapperImpl::set_sdk_param_FG_SENSORWIDTH_P0(uint32_t value, bool throwErrors) {
  run(throwErrors, [&] {
    // The new width is checked against the limit of the current vantage point and sensor height
    // before it is stored.
    checkAtLeast(value, geometry::kSensorWidthMinimum);
    checkAtMost(value, sensorWidthLimit());
    RestoreOnFailure keep(value_FG_SENSORWIDTH, value);
    // Checked with the new width already stored, so an offset and width that no longer fit are
    // refused and the guard restores the old width.
    checkHorizontal_P0(value_FG_VANTAGEPOINT, value_FG_SENSORWIDTH, value_FG_XOFFSET, value_FG_WIDTH);
    applyGeometry(value_FG_VANTAGEPOINT);
    // Every maximum but its own is refreshed: sensorWidthLimit does not depend on the sensor
    // width, while the others can.
    update_dynamic_range_FG_SENSORHEIGHT_P0();
    update_dynamic_range_FG_WIDTH_P0();
    update_dynamic_range_FG_HEIGHT_P0();
    update_dynamic_range_FG_XOFFSET_P0();
    update_dynamic_range_FG_YOFFSET_P0();
  });
}

void FgQvWrapperImpl::set_sdk_param_FG_SENSORHEIGHT_P0(uint32_t value, bool throwErrors) {
  run(throwErrors, [&] {
    checkAtLeast(value, geometry::kSensorHeightMinimum);
    // sensorHeightLimit divides the memory by the current sensor width, so a taller sensor is
    // allowed only while the width leaves memory for it.
    checkAtMost(value, sensorHeightLimit());
    RestoreOnFailure keep(value_FG_SENSORHEIGHT, value);
    checkVertical_P0(value_FG_VANTAGEPOINT, value_FG_SENSORHEIGHT, value_FG_YOFFSET, value_FG_HEIGHT);
    applyGeometry(value_FG_VANTAGEPOINT);
    update_dynamic_range_FG_SENSORWIDTH_P0();
    update_dynamic_range_FG_WIDTH_P0();
    update_dynamic_range_FG_HEIGHT_P0();
    update_dynamic_range_FG_XOFFSET_P0();
    update_dynamic_range_FG_YOFFSET_P0();
  });
}

void FgQvWrapperImpl::set_sdk_param_FG_WIDTH_P0(uint32_t value, bool throwErrors) {
  run(throwErrors, [&] {
    checkAtLeast(value, geometry::kWidthMinimum);
    checkAtMost(value, maximumWidth());
    checkStep(value, geometry::kWidthStep);
    RestoreOnFailure keep(value_FG_WIDTH, value);
    checkHorizontal_P0(value_FG_VANTAGEPOINT, value_FG_SENSORWIDTH, value_FG_XOFFSET, value_FG_WIDTH);
    applyGeometry(value_FG_VANTAGEPOINT);
    update_dynamic_range_FG_SENSORWIDTH_P0();
    update_dynamic_range_FG_SENSORHEIGHT_P0();
    update_dynamic_range_FG_HEIGHT_P0();
    update_dynamic_range_FG_XOFFSET_P0();
    update_dynamic_range_FG_YOFFSET_P0();
  });
}

void FgQvWrapperImpl::set_sdk_param_FG_HEIGHT_P0(uint32_t value, bool throwErrors) {
  run(throwErrors, [&] {
    checkAtLeast(value, geometry::kHeightMinimum);
    checkAtMost(value, maximumHeight());
    // Declared before the stored height's guard: what was written goes back with the old height.
    UndoOnFailure undo;
    RestoreOnFailure keep(value_FG_HEIGHT, value);
    checkVertical_P0(value_FG_VANTAGEPOINT, value_FG_SENSORHEIGHT, value_FG_YOFFSET, value_FG_HEIGHT);
    // Unlike the horizontal setters this goes through writeVerticalRegion, which also rewrites the
    // image gate in builds that have one and undoes both on failure.
    writeVerticalRegion(undo);
    update_dynamic_range_FG_WIDTH_P0();
    update_dynamic_range_FG_XOFFSET_P0();
    update_dynamic_range_FG_YOFFSET_P0();
  });
}

void FgQvWrapperImpl::set_sdk_param_FG_XOFFSET_P0(uint32_t value, bool throwErrors) {
  run(throwErrors, [&] {
    // No minimum check: the lower end of an unsigned offset is 0.
    checkAtMost(value, maximumXOffset());
    checkStep(value, geometry::kXOffsetStep);
    RestoreOnFailure keep(value_FG_XOFFSET, value);
    checkHorizontal_P0(value_FG_VANTAGEPOINT, value_FG_SENSORWIDTH, value_FG_XOFFSET, value_FG_WIDTH);
    applyGeometry(value_FG_VANTAGEPOINT);
    update_dynamic_range_FG_SENSORWIDTH_P0();
    update_dynamic_range_FG_SENSORHEIGHT_P0();
    update_dynamic_range_FG_WIDTH_P0();
  });
}

void FgQvWrapperImpl::set_sdk_param_FG_YOFFSET_P0(uint32_t value, bool throwErrors) {
  run(throwErrors, [&] {
    checkAtMost(value, maximumYOffset());
    // Declared before the offset's guard, as in the height setter, so the undo writes run with the
    // old offset back in place.
    UndoOnFailure undo;
    RestoreOnFailure keep(value_FG_YOFFSET, value);
    checkVertical_P0(value_FG_VANTAGEPOINT, value_FG_SENSORHEIGHT, value_FG_YOFFSET, value_FG_HEIGHT);
    writeVerticalRegion(undo);
    update_dynamic_range_FG_SENSORHEIGHT_P0();
    update_dynamic_range_FG_HEIGHT_P0();
  });
}

void FgQvWrapperImpl::set_sdk_param_FG_VANTAGEPOINT_P0(int32_t value, bool throwErrors) {
  run(throwErrors, [&] {
    checkInTable(enums::VantagPointsAll, value);
    RestoreOnFailure keep(value_FG_VANTAGEPOINT, value);
    checkHorizontal_P0(value_FG_VANTAGEPOINT, value_FG_SENSORWIDTH, value_FG_XOFFSET, value_FG_WIDTH);
    checkVertical_P0(value_FG_VANTAGEPOINT, value_FG_SENSORHEIGHT, value_FG_YOFFSET, value_FG_HEIGHT);
    // The guard's saved value, the old vantage point, decides the order of the mirror and height
    // writes.
    applyGeometry(keep.saved());
    // A new vantage point changes which bounds apply, so all six maxima are recomputed.
    updateGeometryMaxima();
  });
}
