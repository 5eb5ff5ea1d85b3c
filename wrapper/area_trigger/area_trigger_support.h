// What the area-trigger handlers share: mode and state values, the tick arithmetic of the
// design clock in extended precision, and the table of the four pulse-form generators.
#pragma once

#include <cstdint>
#include <limits>

#include "FgQvWrapperImpl.h"
#include "applet_constants.h"
#include "enum_tables.h"
#include "framework/handler_support.h"

namespace kor::trigger {

// Values of AreaTriggerModes and TriggerStates.
inline constexpr uint32_t kGenerator = 1;
inline constexpr uint32_t kExternal = 2;
inline constexpr uint32_t kSoftware = 4;
inline constexpr uint32_t kActive = 0;
inline constexpr uint32_t kAsyncStop = 1;
inline constexpr uint32_t kSyncStop = 2;
static_assert(enums::AreaTriggerModes[0].value == kGenerator &&
                  enums::AreaTriggerModes[1].value == kExternal &&
                  enums::AreaTriggerModes[2].value == kSoftware,
              "trigger modes as the table has them");
static_assert(enums::TriggerStates[0].value == kActive && enums::TriggerStates[1].value == kAsyncStop &&
                  enums::TriggerStates[2].value == kSyncStop,
              "trigger states as the table has them");

// "_Mode" action signals of the trigger block: 1 sets, 0 clears, 2 gives one pulse.
inline constexpr uint32_t kSignalClear = 0;
inline constexpr uint32_t kSignalSet = 1;
inline constexpr uint32_t kSignalPulse = 2;

// The width of the design's tick registers (the deliverable's, which its pulse-form bounds follow).
inline constexpr unsigned kTickRegisterBits = applet::trigger::kTickRegisterBits;

// ---- Tick arithmetic ----------------------------------------------------------------------
// Every step is rounded to the 64-bit mantissa of long double; only the final result is
// truncated or stored as a double. 10^-9 enters as the double nearest to it.
inline constexpr long double kNanosecond = static_cast<long double>(1e-9);

// Period in ticks (not truncated) of a rate in Hz: 1 / (rate x tick x 10^-9).
inline long double periodTicks(long double rate) {
  const long double tickRate = rate * applet::kDesignTickNs;
  const long double seconds = tickRate * kNanosecond;
  return 1.0L / seconds;
}

// Frequency in Hz of a period of `ticks`; 0 ticks give positive infinity.
inline long double ticksToFrequency(long double ticks) {
  if (ticks == 0) return std::numeric_limits<long double>::infinity();
  const long double duration = ticks * applet::kDesignTickNs;
  return 1.0L / (duration * kNanosecond);
}

// A rate through its period in ticks (not truncated) and back, rounded to double at the end.
inline double roundTripFrameRate(double rate) {
  return static_cast<double>(ticksToFrequency(periodTicks(rate)));
}

// The rate that the period checks and generator starts use: through its period and back
// where the deliverable asks for it (equal to the rate for ordinary values).
inline double effectiveFrameRate(double rate) {
  return applet::trigger::kRoundTripFrameRate ? roundTripFrameRate(rate) : rate;
}

// The rate the getter answers for a stored rate.
inline double frameRateAnswer(double rate) {
  return applet::trigger::kFrameRateReadRoundTrip ? roundTripFrameRate(rate) : rate;
}

// The trigger period of a rate in microseconds.
inline long double periodMicroseconds(long double rate) {
  return 1000000.0L / rate;
}

// The minimum-period register value of a rate: the truncated period less the offset. A value
// that is not a number is refused with nanCode; one that leaves the register, with
// ERR_OUT_OF_RANGE.
inline uint32_t minimumPeriodValue(double rate, int nanCode) {
  const uint64_t ticks = handler::toIntegerChecked<uint64_t>(periodTicks(rate), nanCode);
  const uint64_t offset = applet::trigger::kPeriodOffsetTicks;
  return static_cast<uint32_t>(
      handler::checkFitsWidth(ticks > offset ? ticks - offset : 0, kTickRegisterBits));
}

// Microseconds to ticks, halves up; refused (ERR_OUT_OF_RANGE) when not a number or beyond
// the register.
inline uint32_t microsecondsToTicks(double us) {
  const long double ticks = static_cast<long double>(us) * 1000.0L / applet::kDesignTickNs + 0.5L;
  return static_cast<uint32_t>(
      handler::checkFitsWidth(handler::toIntegerChecked<uint64_t>(ticks), kTickRegisterBits));
}
inline long double ticksToMicroseconds(uint32_t ticks) {
  return static_cast<long double>(ticks) * applet::kDesignTickNs / 1000.0L;
}

// The ticks a pulse-form delay or width writes: the design counts at least one tick of delay.
inline uint32_t pulseFormTicks(double us, bool isDelay) {
  const uint32_t ticks = microsecondsToTicks(us);
  return isDelay && ticks < 1 ? uint32_t{1} : ticks;
}

// The debouncer counts in units of a few ticks.
inline uint32_t microsecondsToDebounceUnits(double us) {
  constexpr long double unitNs = applet::kDesignTickNs * applet::trigger::kDebounceTicksPerUnit;
  const long double units = static_cast<long double>(us) * 1000.0L / unitNs + 0.5L;
  return static_cast<uint32_t>(
      handler::checkFitsWidth(handler::toIntegerChecked<uint64_t>(units), kTickRegisterBits));
}
inline long double debounceUnitsToMicroseconds(uint32_t units) {
  return static_cast<long double>(units) * applet::kDesignTickNs * applet::trigger::kDebounceTicksPerUnit /
         1000.0L;
}

// What the getters answer after their setters took a value (area_trigger_config_answers.def):
// the value through the register it writes, or the stored rate. Each throws the setter's code
// for a value beyond its register.
inline double debounceAnswer(double us) {
  return static_cast<double>(debounceUnitsToMicroseconds(microsecondsToDebounceUnits(us)));
}
inline double pulseDelayAnswer(double us) {
  return static_cast<double>(ticksToMicroseconds(pulseFormTicks(us, true)));
}
inline double pulseWidthAnswer(double us) {
  return static_cast<double>(ticksToMicroseconds(pulseFormTicks(us, false)));
}

// The period check of one pulse: the trigger period (us) is strictly longer than both pulse
// parts (us) divided by the downscale. A downscale of 0 never passes.
inline bool periodLongerThanPulse(long double periodUs, long double delayUs, long double widthUs,
                                  uint32_t downscale) {
  if (downscale == 0) return false;
  long double longest = 0;
  if (delayUs / downscale > longest) longest = delayUs / downscale;
  if (widthUs / downscale > longest) longest = widthUs / downscale;
  return periodUs > longest;
}

// ---- The four pulse-form generators -------------------------------------------------------
struct PulseFormGenerator {
  // Cached values.
  unsigned int FgQvWrapperImpl::*downscale;
  unsigned int FgQvWrapperImpl::*phase;
  double FgQvWrapperImpl::*delay;
  double FgQvWrapperImpl::*width;
  // Design parameters.
  kor::design::WriteU32 DesignParameters::*downscaleDesign;
  kor::design::WriteU32 DesignParameters::*selectedPulseDesign;
  kor::design::ReadWriteU32 DesignParameters::*delayDesign;
  kor::design::ReadWriteU32 DesignParameters::*widthDesign;
  // SDK parameters whose records bound each other.
  int32_t downscaleParameter;
  int32_t phaseParameter;
};

#define KOR_PULSEFORM_DESIGN(k, part) \
  &DesignParameters::Device1_Process1_Trigger_TriggerCam0_PulseFormGenerators_PulseFormGenerator##k##_##part
#define KOR_PULSEFORM_ROW(k)                                                                            \
  PulseFormGenerator {                                                                                  \
    &FgQvWrapperImpl::value_FG_TRIGGER_PULSEFORMGEN##k##_DOWNSCALE,                                     \
        &FgQvWrapperImpl::value_FG_TRIGGER_PULSEFORMGEN##k##_DOWNSCALE_PHASE,                           \
        &FgQvWrapperImpl::value_FG_TRIGGER_PULSEFORMGEN##k##_DELAY,                                     \
        &FgQvWrapperImpl::value_FG_TRIGGER_PULSEFORMGEN##k##_WIDTH,                                     \
        KOR_PULSEFORM_DESIGN(k, Downscale_Downscale), KOR_PULSEFORM_DESIGN(k, Downscale_SelectedPulse), \
        KOR_PULSEFORM_DESIGN(k, Delay_Delay_Width), KOR_PULSEFORM_DESIGN(k, Width_Width),               \
        FG_TRIGGER_PULSEFORMGEN##k##_DOWNSCALE, FG_TRIGGER_PULSEFORMGEN##k##_DOWNSCALE_PHASE            \
  }
inline constexpr PulseFormGenerator kPulseFormGenerators[] = {KOR_PULSEFORM_ROW(0), KOR_PULSEFORM_ROW(1),
                                                              KOR_PULSEFORM_ROW(2), KOR_PULSEFORM_ROW(3)};
#undef KOR_PULSEFORM_ROW
#undef KOR_PULSEFORM_DESIGN
inline constexpr unsigned kPulseFormGeneratorCount = 4;
static_assert(sizeof(kPulseFormGenerators) / sizeof(kPulseFormGenerators[0]) == kPulseFormGeneratorCount);

}  // namespace kor::trigger
