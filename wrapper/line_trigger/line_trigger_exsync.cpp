// The ExSync generator: line period, exposure (the pulse width), the delay of the delayed copy
// ExSync2, the output's polarity and enable, and the maxima of exposure and delay that follow
// the period.
#include <algorithm>
#include <limits>

#include "FgQvWrapperImpl.h"
#include "line_trigger_support.h"

using namespace kor::handler;
using namespace applet::line_trigger;

namespace {

// A period below the smallest positive normal double counts as that (never reached: the period
// is at least kMinimumPeriod).
double positivePeriod(double period) {
  return std::max(period, std::numeric_limits<double>::min());
}

}  // namespace

// The exposure's upper bound: the ExSync register's, and in the modes where the grabber makes
// the lines also the line period.
double kor::line::exposureMaximum(int32_t lineTriggerMode, double period) {
  const LineTriggerModeRegister* row = modeRegister(lineTriggerMode);
  if (row != nullptr && !row->external) return std::min(kMaximumExposure, positivePeriod(period));
  return kMaximumExposure;
}

void FgQvWrapperImpl::update_dynamic_range_FG_LINEEXPOSURE_P0() {
  quietly([&] {
    setMaximum(*this, FG_LINEEXPOSURE,
               kor::line::exposureMaximum(value_FG_LINETRIGGERMODE, value_FG_LINEPERIODE));
  });
}

void FgQvWrapperImpl::update_dynamic_range_FG_LINETRIGGERDELAY_P0() {
  quietly([&] { setMaximum(*this, FG_LINETRIGGERDELAY, positivePeriod(value_FG_LINEPERIODE)); });
}

void FgQvWrapperImpl::set_sdk_param_FG_LINEPERIODE_P0(double us, bool throwErrors) {
  run(throwErrors, [&] {
    checkBetween(us, kMinimumPeriod, kMaximumPeriod);
    RestoreOnFailure keep(value_FG_LINEPERIODE, us);
    design.Device1_Process0_Trigger_Trigger_ExsyncPeriod.write(us, true);
    // The stored exposure and delay keep their values; only their maxima follow.
    update_dynamic_range_FG_LINEEXPOSURE_P0();
    update_dynamic_range_FG_LINETRIGGERDELAY_P0();
  });
}

void FgQvWrapperImpl::set_sdk_param_FG_LINEEXPOSURE_P0(double us, bool throwErrors) {
  run(throwErrors, [&] {
    checkBetween(us, kMinimumExposure,
                 kor::line::exposureMaximum(value_FG_LINETRIGGERMODE, value_FG_LINEPERIODE));
    RestoreOnFailure keep(value_FG_LINEEXPOSURE, us);
    design.Device1_Process0_Trigger_Trigger_ExsyncExposure.write(us, true);
    update_dynamic_range_FG_LINEEXPOSURE_P0();
  });
}

void FgQvWrapperImpl::set_sdk_param_FG_LINETRIGGERDELAY_P0(double us, bool throwErrors) {
  run(throwErrors, [&] {
    checkBetween(us, 0.0, value_FG_LINEPERIODE);  // a delay of one whole period is allowed
    RestoreOnFailure keep(value_FG_LINETRIGGERDELAY, us);
    design.Device1_Process0_Trigger_Trigger_Exsync2Delay.write(us, true);
  });
}

void FgQvWrapperImpl::set_sdk_param_FG_EXSYNCON_P0(int32_t on, bool throwErrors) {
  storeAndWrite(throwErrors, value_FG_EXSYNCON, on, kor::line::inTable(enums::OnOff),
                design.Device1_Process0_Trigger_Trigger_ExsyncEnable, kor::line::asRegister);
}

void FgQvWrapperImpl::set_sdk_param_FG_EXSYNCPOLARITY_P0(int32_t polarity, bool throwErrors) {
  storeAndWrite(throwErrors, value_FG_EXSYNCPOLARITY, polarity, kor::line::inTable(enums::LowOnZero),
                design.Device1_Process0_Trigger_Trigger_ExsyncPolarity, kor::line::lowActiveFlag);
}
