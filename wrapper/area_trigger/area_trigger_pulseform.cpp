// The four pulse-form generators (delay, width, downscale, phase), their period checks, and the
// input downscaler of the external trigger.
#include "area_trigger_support.h"

using namespace kor::handler;
using namespace kor::trigger;

namespace {

// Pulse-form delays and widths in microseconds, at most the longest time the tick registers hold.
constexpr double kLongestTickTimeUs = applet::trigger::kLongestTickTimeUs;
constexpr double kMaximumDelayUs = applet::trigger::kMaximumDelayUs;
constexpr double kMinimumWidthUs = applet::trigger::kMinimumWidthUs;
constexpr double kMaximumWidthUs = applet::trigger::kMaximumWidthUs;
static_assert(kMaximumDelayUs <= kLongestTickTimeUs && kMaximumWidthUs <= kLongestTickTimeUs);
constexpr uint32_t kMaximumDownscale = applet::trigger::kMaximumDownscale;
// The input downscaler takes any downscale whose value read as signed is positive.
constexpr uint32_t kMaximumInputDownscale = applet::trigger::kMaximumInputDownscale;

const PulseFormGenerator& generatorAt(unsigned k) {
  if (k >= kPulseFormGeneratorCount) throw static_cast<int>(ERR_BAD_ARGUMENT);
  return kPulseFormGenerators[k];
}

}  // namespace

bool FgQvWrapperImpl::checkPulseFormPeriod(unsigned k, long double us, PulsePart part) {
  const PulseFormGenerator& generator = generatorAt(k);
  const bool isDelay = part == PulsePart::kDelay;
  const long double other =
      ticksToMicroseconds((design.*(isDelay ? generator.widthDesign : generator.delayDesign)).read());
  const long double periodUs = periodMicroseconds(effectiveFrameRate(value_FG_TRIGGER_FRAMESPERSECOND));
  return periodLongerThanPulse(periodUs, isDelay ? us : other, isDelay ? other : us,
                               this->*generator.downscale);
}

void FgQvWrapperImpl::setPulseFormTime(unsigned k, PulsePart part, double us, bool throwErrors) {
  run(throwErrors, [&] {
    const PulseFormGenerator& generator = generatorAt(k);
    const bool isDelay = part == PulsePart::kDelay;
    checkAtLeast(us, isDelay ? 0.0 : kMinimumWidthUs);
    // A bound below the register's longest time is checked as it stands; one at it is the
    // register's own check below, which also takes a time less than half a tick beyond (the
    // largest count, as the record's maximum in twelve digits rounds to it).
    const double maximumUs = isDelay ? kMaximumDelayUs : kMaximumWidthUs;
    if (maximumUs < kLongestTickTimeUs) checkAtMost(us, maximumUs);
    // Not a number, or a count beyond the register, is refused before anything is stored. The
    // design counts at least one tick of delay.
    const uint32_t ticks = pulseFormTicks(us, isDelay);
    RestoreOnFailure keep(this->*(isDelay ? generator.delay : generator.width), us);
    // The period is judged against the count the register will hold, as the frame rate's check
    // reads it: a time that rounds onto the period is refused like the period itself.
    if (!checkPulseFormPeriod(k, ticksToMicroseconds(ticks), part))
      throw static_cast<int>(ERR_TIMING_CONFLICT);
    (design.*(isDelay ? generator.delayDesign : generator.widthDesign)).write(ticks, true);
  });
}

void FgQvWrapperImpl::setPulseFormDownscale(unsigned k, uint32_t n, bool throwErrors) {
  run(throwErrors, [&] {
    const PulseFormGenerator& generator = generatorAt(k);
    checkAtLeast(uint64_t{n}, uint64_t{this->*generator.phase} + 1);
    checkAtMost(n, kMaximumDownscale);
    RestoreOnFailure keep(this->*generator.downscale, n);
    const long double delayUs = ticksToMicroseconds((design.*generator.delayDesign).read());
    const long double widthUs = ticksToMicroseconds((design.*generator.widthDesign).read());
    const long double periodUs = periodMicroseconds(effectiveFrameRate(value_FG_TRIGGER_FRAMESPERSECOND));
    if (!periodLongerThanPulse(periodUs, delayUs, widthUs, n)) throw static_cast<int>(ERR_BAD_COMBINATION);
    (design.*generator.downscaleDesign).write(n, true);
    quietly([&] { setMaximum(*this, generator.phaseParameter, n - 1); });
  });
}

void FgQvWrapperImpl::setPulseFormPhase(unsigned k, uint32_t p, bool throwErrors) {
  run(throwErrors, [&] {
    const PulseFormGenerator& generator = generatorAt(k);
    checkAtMost(uint64_t{p} + 1, uint64_t{this->*generator.downscale});
    RestoreOnFailure keep(this->*generator.phase, p);
    (design.*generator.selectedPulseDesign).write(p + 1, true);
    quietly([&] { setMinimum(*this, generator.downscaleParameter, p + 1); });
  });
}

void FgQvWrapperImpl::getPulseFormTime(unsigned k, PulsePart part, double* us) {
  if (us == nullptr) throw static_cast<int>(ERR_BAD_ARGUMENT);
  const PulseFormGenerator& generator = generatorAt(k);
  const auto& time = design.*(part == PulsePart::kDelay ? generator.delayDesign : generator.widthDesign);
  *us = static_cast<double>(ticksToMicroseconds(time.read()));
}

// ---- input downscaler -------------------------------------------------------------------------

void FgQvWrapperImpl::set_sdk_param_FG_TRIGGERIN_DOWNSCALE_P0(uint32_t n, bool throwErrors) {
  run(throwErrors, [&] {
    checkAtLeast(uint64_t{n}, uint64_t{value_FG_TRIGGERIN_DOWNSCALE_PHASE} + 1);
    checkAtMost(n, kMaximumInputDownscale);
    RestoreOnFailure keep(value_FG_TRIGGERIN_DOWNSCALE, n);
    design.Device1_Process1_Trigger_TriggerCam0_Downscale_Downscale_Downscale.write(n, true);
    quietly([&] { setMaximum(*this, FG_TRIGGERIN_DOWNSCALE_PHASE, n - 1); });
  });
}

void FgQvWrapperImpl::set_sdk_param_FG_TRIGGERIN_DOWNSCALE_PHASE_P0(uint32_t p, bool throwErrors) {
  run(throwErrors, [&] {
    checkAtMost(uint64_t{p} + 1, uint64_t{value_FG_TRIGGERIN_DOWNSCALE});
    RestoreOnFailure keep(value_FG_TRIGGERIN_DOWNSCALE_PHASE, p);
    design.Device1_Process1_Trigger_TriggerCam0_Downscale_Downscale_SelectedPulse.write(p + 1, true);
    quietly([&] { setMinimum(*this, FG_TRIGGERIN_DOWNSCALE, p + 1); });
  });
}
