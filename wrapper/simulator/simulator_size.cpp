// Camera simulator size: the line-size and frame-size routines, the width, line-gap, height and
// frame-gap setters, their maxima by speed mode and the range updates of the size and rate records.
#include <algorithm>
#include <cfloat>

#include "FgQvWrapperImpl.h"
#include "simulator_support.h"

using namespace kor::handler;
using namespace kor::simulator;

// ---- size routines ----------------------------------------------------------------------------

void FgQvWrapperImpl::setWidth_P0(uint32_t width, uint32_t lineGap) {
  // Rounded in 64 bits: a gap near 2^32 (from a configuration file) must not wrap to 0.
  const uint64_t w = roundUpToTick(width);
  const uint64_t g = roundUpToTick(lineGap);
  // Refused before any cache or register changes, so a failed call leaves the line as it was; the
  // 64-bit sum cannot wrap past the limit.
  if (w + g > kLineLimit) throw static_cast<int>(ERR_OUT_OF_RANGE);
  simulatorWidth = static_cast<uint32_t>(w);
  simulatorLineGap = static_cast<uint32_t>(g);
  // The design's image width is the whole line, width plus gap, in ticks: 1000 and 24 pixels at
  // eight a tick give 128.
  design.Device1_Process0_CameraSimulator_Size_ImageWidth.write(
      static_cast<uint32_t>((w + g) / kPixelsPerTick), true);
  // This register takes the width alone in ticks, without the gap: 1000 pixels give 125.
  design.Device1_Process0_CameraSimulator_LineGap_Number.write(static_cast<uint32_t>(w / kPixelsPerTick),
                                                               true);
}

void FgQvWrapperImpl::setHeight_P0(uint32_t height, uint32_t frameGap) {
  // Summed in 64 bits so that a height and a gap near 2^32 each cannot wrap below kFrameLimit and
  // pass the check.
  const uint64_t lines = uint64_t{height} + frameGap;
  if (lines > kFrameLimit) throw static_cast<int>(ERR_OUT_OF_RANGE);
  simulatorHeight = height;
  simulatorFrameGap = frameGap;
  // The design's image height counts every line of a frame: 1024 lines plus a 16-line gap give
  // 1040.
  design.Device1_Process0_CameraSimulator_Size_ImageHeight.write(static_cast<uint32_t>(lines), true);
  design.Device1_Process0_CameraSimulator_FrameGap_Number.write(height, true);
}

// ---- maxima -----------------------------------------------------------------------------------

uint32_t FgQvWrapperImpl::simulatorSequenceLength() {
  // Read back from the design, not cached, so it follows whichever of the pixel-frequency,
  // line-rate or frame-rate setters last wrote the sequence.
  uint32_t ticks = 0;
  design.Device1_Process0_CameraSimulator_PixelFrequency_SequenceLength_ImageWidth.read(&ticks, true);
  return ticks;
}

uint32_t FgQvWrapperImpl::simulatorActiveTicks() {
  uint32_t ticks = 0;
  design.Device1_Process0_CameraSimulator_PixelFrequency_ActivePixel_Number.read(&ticks, true);
  return ticks;
}

// The applied width fits a line period of `ticks` (eight pixels a tick) with the line overhead.
// The rate-mode maxima truncate a quotient that is exact only in whole numbers, so a width that
// fills its period exactly can come out a pixel short; they never fall below a width the period
// holds, so that the width in force can always be set again.
static bool periodHolds(uint32_t ticks, uint32_t width) {
  // Both sides are in 64 bits so a large tick count times the pixels of a tick cannot overflow;
  // 130 ticks hold 1040 pixels of width and overhead.
  return uint64_t{ticks} * kPixelsPerTick >= uint64_t{width} + kLineOverhead;
}

uint32_t FgQvWrapperImpl::simulatorWidthMaximum() {
  const double pc = simulatorPixelClock;
  switch (value_FG_CAMERASIMULATOR_SELECT_MODE) {
    case kPixelFrequencyMode:
      // differenceOrZero gives 0 rather than wrapping when the gap already fills the limit.
      return differenceOrZero(kLineLimit, simulatorLineGap);
    case kLineRateMode: {
      const uint32_t s = simulatorSequenceLength();
      // The pixels of one line period, pixel clock over line rate, less the line overhead and kept
      // within kLineLimit.
      const uint32_t maximum = limitOf(quotient(pc, lineRateOf(s)) - kLineOverhead, kLineLimit);
      return periodHolds(s, simulatorWidth) ? std::max(maximum, simulatorWidth) : maximum;
    }
    case kFrameRateMode: {
      // In frame-rate timing a frame period's pixels, clock over frame rate, are shared by h
      // lines, so dividing by frame rate times h gives one line's pixels.
      const uint32_t h = value_FG_CAMERASIMULATOR_HEIGHT;
      const uint32_t s = simulatorSequenceLength();
      const uint32_t maximum = limitOf(quotient(pc, frameRateOf(h, s) * h) - kLineOverhead, kLineLimit);
      return periodHolds(s, simulatorWidth) ? std::max(maximum, simulatorWidth) : maximum;
    }
    default:
      throw static_cast<int>(ERR_NOT_APPLICABLE);
  }
}

uint32_t FgQvWrapperImpl::simulatorLineGapMaximum() {
  const uint32_t maximum = differenceOrZero(kLineLimit, simulatorWidth);
  switch (value_FG_CAMERASIMULATOR_SELECT_MODE) {
    case kLineRateMode: {
      const double pixels = quotient(simulatorPixelClock, lineRateOf(simulatorSequenceLength()));
      // What the line period leaves for a gap: its pixels less the width and the overhead.
      return std::min(maximum, limitOf(pixels - simulatorWidth - kLineOverhead, kLineLimit));
    }
    case kFrameRateMode:
      // Frame-rate timing writes the line with a gap of 0, so no gap may be set.
      return 0;
    default:
      return maximum;
  }
}

uint32_t FgQvWrapperImpl::simulatorHeightMaximum() {
  if (value_FG_CAMERASIMULATOR_SELECT_MODE != kFrameRateMode)
    return differenceOrZero(kFrameLimit, simulatorFrameGap);
  const uint32_t h = value_FG_CAMERASIMULATOR_HEIGHT;
  const uint32_t s = simulatorSequenceLength();
  // Pixel clock over frame rate times one line's pixels, width plus overhead, gives the lines a
  // frame period holds.
  const uint32_t maximum = limitOf(
      quotient(simulatorPixelClock, frameRateOf(h, s) * (simulatorWidth + kLineOverhead)), kFrameLimit);
  // As for the width: the height in force stays within reach while its lines hold the width.
  return periodHolds(s, simulatorWidth) ? std::max(maximum, std::min(h, kFrameLimit)) : maximum;
}

uint32_t FgQvWrapperImpl::simulatorFrameGapMaximum() {
  // Only Pixel Frequency mode allows a frame gap; either rate mode reports a maximum of 0.
  if (value_FG_CAMERASIMULATOR_SELECT_MODE != kPixelFrequencyMode) return 0;
  return differenceOrZero(kFrameLimit, value_FG_CAMERASIMULATOR_HEIGHT);
}

double FgQvWrapperImpl::simulatorLineRateMaximum() const {
  return quotient(simulatorPixelClock, simulatorWidth + kLineOverhead);
}

double FgQvWrapperImpl::simulatorFrameRateMaximum() const {
  // A frame's pixels are the height times a line of width plus overhead, formed by product since
  // at the largest sizes they exceed 32 bits.
  return quotient(simulatorPixelClock,
                  product(simulatorWidth + kLineOverhead, value_FG_CAMERASIMULATOR_HEIGHT));
}

// ---- range updates ----------------------------------------------------------------------------

void FgQvWrapperImpl::update_dynamic_range_FG_CAMERASIMULATOR_WIDTH_P0() {
  quietly([&] { setMaximum(*this, FG_CAMERASIMULATOR_WIDTH, simulatorWidthMaximum()); });
}

void FgQvWrapperImpl::update_dynamic_range_FG_CAMERASIMULATOR_LINE_GAP_P0() {
  quietly([&] { setMaximum(*this, FG_CAMERASIMULATOR_LINE_GAP, simulatorLineGapMaximum()); });
}

void FgQvWrapperImpl::update_dynamic_range_FG_CAMERASIMULATOR_HEIGHT_P0() {
  quietly([&] { setMaximum(*this, FG_CAMERASIMULATOR_HEIGHT, simulatorHeightMaximum()); });
}

void FgQvWrapperImpl::updateSimulatorFrameGapRange() {
  quietly([&] { setMaximum(*this, FG_CAMERASIMULATOR_FRAME_GAP, simulatorFrameGapMaximum()); });
}

// The rate maxima never fall below the smallest positive normal double.
void FgQvWrapperImpl::updateSimulatorLineRateRange() {
  quietly(
      [&] { setMaximum(*this, FG_CAMERASIMULATOR_LINERATE, std::max(simulatorLineRateMaximum(), DBL_MIN)); });
}

void FgQvWrapperImpl::updateSimulatorFrameRateRange() {
  quietly([&] {
    setMaximum(*this, FG_CAMERASIMULATOR_FRAMERATE, std::max(simulatorFrameRateMaximum(), DBL_MIN));
  });
}

// ---- size setters -----------------------------------------------------------------------------

void FgQvWrapperImpl::set_sdk_param_FG_CAMERASIMULATOR_WIDTH_P0(uint32_t value, bool throwErrors) {
  run(throwErrors, [&] {
    // Both checks come before the rollback objects, so a refused width writes nothing.
    checkAtLeast(value, 1u);
    checkAtMost(value, simulatorWidthMaximum());
    SimulatorRollback rollback(*this);
    RestoreOnFailure keep(value_FG_CAMERASIMULATOR_WIDTH, value);
    rollback.enter(SimulatorRollback::kLineSize);
    // Only Pixel Frequency mode keeps its gap; in either rate mode the line is written with gap 0,
    // as the rate setters write it.
    setWidth_P0(value, value_FG_CAMERASIMULATOR_SELECT_MODE == kPixelFrequencyMode ? simulatorLineGap : 0u);
    // Each range below depends on simulatorWidth, so they are updated only after setWidth_P0 has
    // stored the new width.
    update_dynamic_range_FG_CAMERASIMULATOR_LINE_GAP_P0();
    update_dynamic_range_FG_CAMERASIMULATOR_HEIGHT_P0();
    updateSimulatorLineRateRange();
    updateSimulatorFrameRateRange();
  });
}

void FgQvWrapperImpl::set_sdk_param_FG_CAMERASIMULATOR_LINE_GAP_P0(uint32_t value, bool throwErrors) {
  run(throwErrors, [&] {
    checkAtMost(value, simulatorLineGapMaximum());
    SimulatorRollback rollback(*this);
    RestoreOnFailure keep(value_FG_CAMERASIMULATOR_LINE_GAP, value);
    rollback.enter(SimulatorRollback::kLineSize);
    setWidth_P0(simulatorWidth, value);
    // In Pixel Frequency mode the width maximum is kLineLimit less this gap, so it follows the new
    // gap.
    update_dynamic_range_FG_CAMERASIMULATOR_WIDTH_P0();
  });
}

void FgQvWrapperImpl::set_sdk_param_FG_CAMERASIMULATOR_HEIGHT_P0(uint32_t value, bool throwErrors) {
  run(throwErrors, [&] {
    checkAtLeast(value, 1u);
    checkAtMost(value, simulatorHeightMaximum());
    SimulatorRollback rollback(*this);
    RestoreOnFailure keep(value_FG_CAMERASIMULATOR_HEIGHT, value);
    const bool frameRateMode = value_FG_CAMERASIMULATOR_SELECT_MODE == kFrameRateMode;
    rollback.enter(SimulatorRollback::kFrameSize);
    // Frame-rate mode writes the frame without a gap, as the frame-rate setter does; the call
    // below then reprograms the line period for the new height at the cached frame rate.
    setHeight_P0(value, frameRateMode ? 0u : simulatorFrameGap);
    // The line period follows the new height.
    if (frameRateMode)
      set_sdk_param_FG_CAMERASIMULATOR_FRAMERATE_P0(value_FG_CAMERASIMULATOR_FRAMERATE, true);
    // The width maximum in frame-rate mode, the frame-gap maximum and the frame-rate maximum all
    // depend on the height.
    update_dynamic_range_FG_CAMERASIMULATOR_WIDTH_P0();
    updateSimulatorFrameGapRange();
    updateSimulatorFrameRateRange();
  });
}

void FgQvWrapperImpl::set_sdk_param_FG_CAMERASIMULATOR_FRAME_GAP_P0(uint32_t value, bool throwErrors) {
  run(throwErrors, [&] {
    checkAtMost(value, simulatorFrameGapMaximum());
    SimulatorRollback rollback(*this);
    RestoreOnFailure keep(value_FG_CAMERASIMULATOR_FRAME_GAP, value);
    rollback.enter(SimulatorRollback::kFrameSize);
    setHeight_P0(value_FG_CAMERASIMULATOR_HEIGHT, value);
    update_dynamic_range_FG_CAMERASIMULATOR_HEIGHT_P0();
  });
}

// ---- size getters -----------------------------------------------------------------------------

void FgQvWrapperImpl::get_sdk_param_FG_CAMERASIMULATOR_WIDTH_P0(uint32_t* pixels) {
  checkedOutput(pixels);
  *pixels = simulatorWidth;
}

void FgQvWrapperImpl::get_sdk_param_FG_CAMERASIMULATOR_LINE_GAP_P0(uint32_t* pixels) {
  // The cached gap survives a switch to a rate mode, but only Pixel Frequency mode applies it, so
  // the others report 0.
  checkedOutput(pixels);
  *pixels = value_FG_CAMERASIMULATOR_SELECT_MODE == kPixelFrequencyMode ? simulatorLineGap : 0u;
}

void FgQvWrapperImpl::get_sdk_param_FG_CAMERASIMULATOR_FRAME_GAP_P0(uint32_t* lines) {
  // Frame-rate mode applies no frame gap and reports 0; the other modes report the cache.
  checkedOutput(lines);
  *lines = value_FG_CAMERASIMULATOR_SELECT_MODE == kFrameRateMode ? 0u : simulatorFrameGap;
}
