// What the camera-simulator handlers share: the speed modes, the design clock's arithmetic in
// double and the limits that saturate instead of wrapping.
#pragma once

#include <cstdint>
#include <exception>
#include <type_traits>

#include "FgQvWrapperImpl.h"
#include "applet_constants.h"
#include "enum_tables.h"
#include "framework/handler_support.h"

namespace kor::simulator {

using namespace applet::simulator;

// Values of CameraSimulatorMode.
inline constexpr int32_t kPixelFrequencyMode = 0;
inline constexpr int32_t kLineRateMode = 1;
inline constexpr int32_t kFrameRateMode = 2;
static_assert(enums::CameraSimulatorMode[0].value == kPixelFrequencyMode &&
                  enums::CameraSimulatorMode[1].value == kLineRateMode &&
                  enums::CameraSimulatorMode[2].value == kFrameRateMode,
              "speed modes as the table has them");

// Every rate is computed in double, step by step in the order the rules state it, from the
// tick as the double nearest to it: a wider type would move the roundings and with them the
// boundaries (a width maximum, a tick count). Sums and products of two 32-bit counts are formed
// in double from the counts, where they cannot wrap; below 2^32 that is the 32-bit product.
inline constexpr double kTick = kTickSeconds;

// num / den, or 0 when den is 0: a quantity with a zero divisor is no rate at all.
inline double quotient(double num, double den) {
  return den == 0 ? 0 : num / den;
}

// A product of two counts, formed in double.
inline double product(uint32_t a, uint32_t b) {
  return static_cast<double>(a) * static_cast<double>(b);
}

// Line rate in Hz of a line period of `ticks`: 1 / (ticks x T).
inline double lineRateOf(uint32_t ticks) {
  return quotient(1, ticks * kTick);
}

// Frame rate in Hz of `lines` lines of `ticks` each: 1 / (lines x ticks x T).
inline double frameRateOf(uint32_t lines, uint32_t ticks) {
  return quotient(1, product(lines, ticks) * kTick);
}

// Pixel rate of the pixel-frequency pattern with `active` ticks of every sequence:
// ((active x 8 / 2000 / T) / 1e6) x 1e6, both scalings performed.
inline double pixelRateOf(uint32_t active) {
  return ((static_cast<double>(active) * kPixelsPerTick / kSequenceLength / kTick) / 1e6) * 1e6;
}

// A maximum from a computed value: truncated toward zero, 0 for NaN and values at or below
// 0, `cap` for values at or above it.
template <typename Number>
inline uint32_t limitOf(Number value, uint32_t cap) {
  if (!(value > 0)) return 0;
  if (value >= cap) return cap;
  return static_cast<uint32_t>(value);
}

// The timing limits of the programmed period (the widest line and line gap, the tallest frame,
// the fastest line and frame rate) in the deliverable's own arithmetic: extended precision
// where its design evaluates them so (kExtendedTimingLimits), else double like every rate. The
// tick is the same double either way; only the intermediates widen.
using LimitReal = std::conditional_t<kExtendedTimingLimits, long double, double>;

inline LimitReal limitQuotient(LimitReal num, LimitReal den) {
  return den == 0 ? 0 : num / den;
}

// 1 / (ticks x T) and 1 / ((lines x ticks) x T) in the limits' arithmetic.
inline LimitReal limitLineRateOf(uint32_t ticks) {
  return limitQuotient(1, ticks * static_cast<LimitReal>(kTick));
}
inline LimitReal limitFrameRateOf(uint32_t lines, uint32_t ticks) {
  return limitQuotient(1, static_cast<LimitReal>(lines) * ticks * static_cast<LimitReal>(kTick));
}

// A tick count: the value rounded half up (the half added in double), which must fit the
// 32-bit design register.
inline uint32_t roundedTicks(double value) {
  return handler::toIntegerChecked<uint32_t>(value + 0.5);
}

// Widths and line gaps are applied in whole ticks: the next multiple of the pixels per tick.
inline uint64_t roundUpToTick(uint32_t pixels) {
  return (uint64_t{pixels} + kPixelsPerTick - 1) / kPixelsPerTick * kPixelsPerTick;
}

}  // namespace kor::simulator

// A simulator change that fails part-way leaves the simulator as it was: the applied sizes and
// the frame rate in force come back, and each register group that the change has begun to write
// (enter() before its first write) is programmed again from the state before the change: the
// sizes from the applied sizes, the clock mode from the speed mode, the line period and the
// active ticks as read just before their writes, the pattern's divisor as last written. Declare it before the
// handler's RestoreOnFailure, so that the cached values are back when it runs. Programming the registers
// again is best effort: a write that fails once more leaves that register as it is.
class FgQvWrapperImpl::SimulatorRollback {
 public:
  enum Step : unsigned {
    kLineSize = 1,
    kFrameSize = 2,
    kSequence = 4,
    kActive = 8,
    kDivisor = 16,
    kClockMode = 32
  };

  explicit SimulatorRollback(FgQvWrapperImpl& object)
      : object_(object),
        width_(object.simulatorWidth),
        lineGap_(object.simulatorLineGap),
        height_(object.simulatorHeight),
        frameGap_(object.simulatorFrameGap),
        frameRate_(object.simulatorFrameRate),
        divisor_(object.simulatorRepeatDivisor),
        exceptionsAtStart_(std::uncaught_exceptions()) {}

  // The change is about to write the registers of `step`. A register that is read back (the line
  // period, the active ticks) is read now; one that cannot be read is not written back.
  void enter(Step step) {
    if (entered_ & step) return;
    if (step == kSequence || step == kActive) {
      kor::handler::quietly([&] {
        (step == kSequence ? sequence_ : active_) =
            step == kSequence ? object_.simulatorSequenceLength() : object_.simulatorActiveTicks();
        entered_ |= step;
      });
      return;
    }
    entered_ |= step;
  }

  ~SimulatorRollback() {
    if (std::uncaught_exceptions() <= exceptionsAtStart_) return;
    using kor::handler::quietly;
    FgQvWrapperImpl& o = object_;
    o.simulatorWidth = width_;
    o.simulatorLineGap = lineGap_;
    o.simulatorHeight = height_;
    o.simulatorFrameGap = frameGap_;
    o.simulatorFrameRate = frameRate_;
    if (entered_ & kClockMode) {
      const uint32_t clockMode =
          o.value_FG_CAMERASIMULATOR_SELECT_MODE == kor::simulator::kPixelFrequencyMode ? 0 : 1;
      quietly(
          [&] { o.design.Device1_Process0_CameraSimulator_ControlPixelClock_Mode.write(clockMode, true); });
    }
    if (entered_ & kLineSize) quietly([&] { o.setWidth_P0(width_, lineGap_); });
    if (entered_ & kFrameSize) quietly([&] { o.setHeight_P0(height_, frameGap_); });
    if (entered_ & kSequence) {
      quietly([&] {
        o.design.Device1_Process0_CameraSimulator_PixelFrequency_SequenceLength_ImageWidth.write(sequence_,
                                                                                                 true);
      });
    }
    if (entered_ & kActive) {
      quietly([&] {
        o.design.Device1_Process0_CameraSimulator_PixelFrequency_ActivePixel_Number.write(active_, true);
      });
    }
    if (entered_ & kDivisor) {
      quietly([&] {
        o.design.Device1_Process0_CameraSimulator_PixelFrequency_RepeatPat_Divisor.write(divisor_, true);
        o.simulatorRepeatDivisor = divisor_;
      });
    }
  }

  SimulatorRollback(const SimulatorRollback&) = delete;
  SimulatorRollback& operator=(const SimulatorRollback&) = delete;

 private:
  FgQvWrapperImpl& object_;
  uint32_t width_, lineGap_, height_, frameGap_;
  double frameRate_;
  uint32_t divisor_;
  unsigned entered_ = 0;
  uint32_t sequence_ = 0, active_ = 0;
  int exceptionsAtStart_;
};
