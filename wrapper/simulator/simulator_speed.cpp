// Camera simulator speed: the speed mode with the access modes it sets, the pixel-frequency,
// line-rate and frame-rate setters, and the rates and pattern counts read back from the design.
#include <algorithm>

#include "FgQvWrapperImpl.h"
#include "simulator_support.h"

using namespace kor::handler;
using namespace kor::simulator;

namespace {

// Access of the records that depend on the speed mode, one row per mode in table order.
struct ModeAccess {
  int32_t pixelFrequency, lineRate, frameRate, lineGap, frameGap;
};
constexpr ModeAccess kModeAccess[] = {
    {ACCESS_RWC, ACCESS_R, ACCESS_R, ACCESS_RWC, ACCESS_RWC},  // Pixel Frequency
    {ACCESS_R, ACCESS_RWC, ACCESS_R, ACCESS_R, ACCESS_RWC},    // Line Rate
    {ACCESS_R, ACCESS_R, ACCESS_RWC, ACCESS_R, ACCESS_R},      // Frame Rate
};

// Active ticks of every sequence for a pixel frequency in MHz: one per half MHz, rounded.
uint32_t activeTicksFor(double megahertz) {
  return roundedTicks(activeTickCount(megahertz));
}

// The pixel frequency's check: its active ticks, at least one and no more than the sequence.
uint32_t checkedActiveTicks(double megahertz) {
  if (!(megahertz >= 0.0 && megahertz <= kMaximumPixelFrequency)) throw static_cast<int>(ERR_OUT_OF_RANGE);
  const uint32_t active = activeTicksFor(megahertz);
  if (active == 0 || active > kSequenceLength) throw static_cast<int>(ERR_OUT_OF_RANGE);
  return active;
}

// A line or frame rate: at least the rate minimum (NaN refused) and at most `maximum`.
void checkRate(double hertz, double maximum) {
  if (!(hertz >= kMinimumRate)) throw static_cast<int>(ERR_OUT_OF_RANGE);
  checkAtMost(hertz, maximum);
}

// The cached values that the speed mode takes into effect, within the widest bounds that their
// own setters ever allow (a configuration load stores them without those setters): sizes
// within the line and frame limits, the pixel frequency as its setter checks it, the line rate
// no faster than the pixel clock. The frame rate is not among them: the speed mode programs
// the frame rate in force, and a saved frame rate may lie below the rate minimum.
void checkTakenValues(const FgQvWrapperImpl& self) {
  checkAtLeast(self.value_FG_CAMERASIMULATOR_WIDTH, 1u);
  checkAtMost(self.value_FG_CAMERASIMULATOR_WIDTH, kLineLimit);
  checkAtMost(self.value_FG_CAMERASIMULATOR_LINE_GAP, kLineLimit);
  checkAtLeast(self.value_FG_CAMERASIMULATOR_HEIGHT, 1u);
  checkAtMost(self.value_FG_CAMERASIMULATOR_HEIGHT, kFrameLimit);
  checkAtMost(self.value_FG_CAMERASIMULATOR_FRAME_GAP, kFrameLimit);
  checkedActiveTicks(self.value_FG_CAMERASIMULATOR_PIXEL_FREQUENCY);
  checkRate(self.value_FG_CAMERASIMULATOR_LINERATE, self.simulatorPixelClock);
}

}  // namespace

double FgQvWrapperImpl::simulatorDesignFrameRate() {
  const uint32_t height = value_FG_CAMERASIMULATOR_HEIGHT;
  switch (value_FG_CAMERASIMULATOR_SELECT_MODE) {
    case kFrameRateMode:
      return frameRateOf(height, simulatorSequenceLength());
    case kLineRateMode:
      return quotient(lineRateOf(simulatorSequenceLength()), uint64_t{height} + simulatorFrameGap);
    case kPixelFrequencyMode:
      // The line times the frame leaves 32 bits at the largest sizes.
      return quotient(pixelRateOf(simulatorActiveTicks()),
                      product(simulatorWidth + simulatorLineGap, height + simulatorFrameGap));
    default:
      throw static_cast<int>(ERR_NOT_APPLICABLE);
  }
}

// ---- speed mode ------------------------------------------------------------------------------

void FgQvWrapperImpl::set_sdk_param_FG_CAMERASIMULATOR_SELECT_MODE_P0(int32_t value, bool throwErrors) {
  run(throwErrors, [&] {
    checkInTable(enums::CameraSimulatorMode, value);
    checkTakenValues(*this);
    // The frame rate in force must still be one the frame-rate setter takes: a refused switch
    // writes nothing.
    if (value == kFrameRateMode) checkRate(simulatorFrameRate, simulatorFrameRateMaximum());
    SimulatorRollback rollback(*this);
    RestoreOnFailure keep(value_FG_CAMERASIMULATOR_SELECT_MODE, value);
    rollback.enter(SimulatorRollback::kClockMode);
    design.Device1_Process0_CameraSimulator_ControlPixelClock_Mode.write(
        value == kPixelFrequencyMode ? 0u : 1u, true);
    rollback.enter(SimulatorRollback::kLineSize);
    setWidth_P0(simulatorWidth, value_FG_CAMERASIMULATOR_LINE_GAP);
    // The requested frame gap applies in Pixel Frequency mode only: the other modes take no
    // frame gap but 0, as their frame-gap setting does, and keep the requested one for later.
    rollback.enter(SimulatorRollback::kFrameSize);
    setHeight_P0(value_FG_CAMERASIMULATOR_HEIGHT,
                 value == kPixelFrequencyMode ? value_FG_CAMERASIMULATOR_FRAME_GAP : 0u);
    switch (value) {
      case kPixelFrequencyMode:
        set_sdk_param_FG_CAMERASIMULATOR_PIXEL_FREQUENCY_P0(value_FG_CAMERASIMULATOR_PIXEL_FREQUENCY, true);
        break;
      case kLineRateMode:
        set_sdk_param_FG_CAMERASIMULATOR_LINERATE_P0(
            std::min(value_FG_CAMERASIMULATOR_LINERATE, simulatorLineRateMaximum()), true);
        break;
      default:
        // The frame rate of the timing in force before the change.
        set_sdk_param_FG_CAMERASIMULATOR_FRAMERATE_P0(simulatorFrameRate, true);
        break;
    }
    // The access of the mode's records changes only once the mode is in force.
    const ModeAccess& access = kModeAccess[value];
    setAccess(*this, FG_CAMERASIMULATOR_PIXEL_FREQUENCY, access.pixelFrequency);
    setAccess(*this, FG_CAMERASIMULATOR_LINERATE, access.lineRate);
    setAccess(*this, FG_CAMERASIMULATOR_FRAMERATE, access.frameRate);
    setAccess(*this, FG_CAMERASIMULATOR_LINE_GAP, access.lineGap);
    setAccess(*this, FG_CAMERASIMULATOR_FRAME_GAP, access.frameGap);
    update_dynamic_range_FG_CAMERASIMULATOR_WIDTH_P0();
    update_dynamic_range_FG_CAMERASIMULATOR_LINE_GAP_P0();
    update_dynamic_range_FG_CAMERASIMULATOR_HEIGHT_P0();
    updateSimulatorFrameGapRange();
  });
}

// ---- rates -----------------------------------------------------------------------------------

void FgQvWrapperImpl::set_sdk_param_FG_CAMERASIMULATOR_PIXEL_FREQUENCY_P0(double megahertz,
                                                                          bool throwErrors) {
  run(throwErrors, [&] {
    // The pattern needs at least one active tick and has no more than its sequence.
    const uint32_t active = checkedActiveTicks(megahertz);
    SimulatorRollback rollback(*this);
    RestoreOnFailure keep(value_FG_CAMERASIMULATOR_PIXEL_FREQUENCY, megahertz);
    rollback.enter(SimulatorRollback::kActive);
    design.Device1_Process0_CameraSimulator_PixelFrequency_ActivePixel_Number.write(active, true);
    rollback.enter(SimulatorRollback::kDivisor);
    design.Device1_Process0_CameraSimulator_PixelFrequency_RepeatPat_Divisor.write(kSequenceLength / active,
                                                                                   true);
    simulatorRepeatDivisor = kSequenceLength / active;
    rollback.enter(SimulatorRollback::kSequence);
    design.Device1_Process0_CameraSimulator_PixelFrequency_SequenceLength_ImageWidth.write(kSequenceLength,
                                                                                           true);
    simulatorFrameRate = simulatorDesignFrameRate();
  });
}

void FgQvWrapperImpl::set_sdk_param_FG_CAMERASIMULATOR_LINERATE_P0(double hertz, bool throwErrors) {
  run(throwErrors, [&] {
    checkRate(hertz, simulatorLineRateMaximum());
    const uint32_t period = roundedTicks(quotient(1, hertz * kTick));
    SimulatorRollback rollback(*this);
    RestoreOnFailure keep(value_FG_CAMERASIMULATOR_LINERATE, hertz);
    rollback.enter(SimulatorRollback::kSequence);
    design.Device1_Process0_CameraSimulator_PixelFrequency_SequenceLength_ImageWidth.write(period, true);
    rollback.enter(SimulatorRollback::kActive);
    design.Device1_Process0_CameraSimulator_PixelFrequency_ActivePixel_Number.write(1u, true);
    rollback.enter(SimulatorRollback::kLineSize);
    setWidth_P0(simulatorWidth, 0);
    simulatorFrameRate = simulatorDesignFrameRate();
    update_dynamic_range_FG_CAMERASIMULATOR_WIDTH_P0();
    update_dynamic_range_FG_CAMERASIMULATOR_LINE_GAP_P0();
  });
}

// Programs frame-rate timing whatever the speed mode is.
void FgQvWrapperImpl::set_sdk_param_FG_CAMERASIMULATOR_FRAMERATE_P0(double hertz, bool throwErrors) {
  run(throwErrors, [&] {
    checkRate(hertz, simulatorFrameRateMaximum());
    const uint32_t height = value_FG_CAMERASIMULATOR_HEIGHT;
    const uint32_t period = roundedTicks(quotient(quotient(1, hertz * kTick), height));
    SimulatorRollback rollback(*this);
    RestoreOnFailure keep(value_FG_CAMERASIMULATOR_FRAMERATE, hertz);
    rollback.enter(SimulatorRollback::kSequence);
    design.Device1_Process0_CameraSimulator_PixelFrequency_SequenceLength_ImageWidth.write(period, true);
    rollback.enter(SimulatorRollback::kActive);
    design.Device1_Process0_CameraSimulator_PixelFrequency_ActivePixel_Number.write(1u, true);
    rollback.enter(SimulatorRollback::kLineSize);
    setWidth_P0(simulatorWidth, 0);
    rollback.enter(SimulatorRollback::kFrameSize);
    setHeight_P0(height, 0);
    simulatorFrameRate = frameRateOf(height, simulatorSequenceLength());
    update_dynamic_range_FG_CAMERASIMULATOR_WIDTH_P0();
    update_dynamic_range_FG_CAMERASIMULATOR_HEIGHT_P0();
  });
}

// ---- getters ---------------------------------------------------------------------------------

void FgQvWrapperImpl::get_sdk_param_FG_CAMERASIMULATOR_PIXEL_FREQUENCY_P0(double* megahertz) {
  checkedOutput(megahertz);
  if (value_FG_CAMERASIMULATOR_SELECT_MODE != kPixelFrequencyMode) {
    *megahertz = simulatorPixelClock / 1e6;
    return;
  }
  const double active = simulatorActiveTicks();
  *megahertz = active * kPixelsPerTick / kSequenceLength / kTick / 1e6;
}

void FgQvWrapperImpl::get_sdk_param_FG_CAMERASIMULATOR_LINERATE_P0(double* hertz) {
  checkedOutput(hertz);
  switch (value_FG_CAMERASIMULATOR_SELECT_MODE) {
    case kLineRateMode:
      *hertz = lineRateOf(simulatorSequenceLength());
      break;
    case kFrameRateMode:
      *hertz = quotient(kPixelsPerTick, simulatorWidth * kTick);
      break;
    case kPixelFrequencyMode:
      *hertz = quotient(pixelRateOf(simulatorActiveTicks()), simulatorWidth + simulatorLineGap);
      break;
    default:
      throw static_cast<int>(ERR_NOT_APPLICABLE);
  }
}

void FgQvWrapperImpl::get_sdk_param_FG_CAMERASIMULATOR_FRAMERATE_P0(double* hertz) {
  checkedOutput(hertz);
  *hertz = simulatorDesignFrameRate();
}

// Outside Pixel Frequency mode the pattern is not in use: no tick of it is active or passive.
void FgQvWrapperImpl::get_sdk_param_FG_CAMERASIMULATOR_ACTIVE_P0(uint32_t* ticks) {
  checkedOutput(ticks);
  *ticks = value_FG_CAMERASIMULATOR_SELECT_MODE == kPixelFrequencyMode ? simulatorActiveTicks() : 0u;
}

void FgQvWrapperImpl::get_sdk_param_FG_CAMERASIMULATOR_PASSIVE_P0(uint32_t* ticks) {
  checkedOutput(ticks);
  // A design count above the sequence leaves no passive tick (never a wrapped difference).
  *ticks = value_FG_CAMERASIMULATOR_SELECT_MODE == kPixelFrequencyMode
               ? differenceOrZero(kSequenceLength, simulatorActiveTicks())
               : 0u;
}
