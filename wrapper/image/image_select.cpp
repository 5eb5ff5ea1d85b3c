// Image selector (one image out of every sequence of images passes) and the CoaXPress trigger
// packet mode.
#include "FgQvWrapperImpl.h"
#include "enum_tables.h"
#include "framework/handler_support.h"

using namespace kor::handler;

namespace {
// Upper bounds for the image selector: kLongestPeriod caps the period setter and kLastPosition
// caps the position setter.
constexpr uint32_t kLongestPeriod = applet::image_select::kLongestPeriod;
constexpr uint32_t kLastPosition = applet::image_select::kLastPosition;
}  // namespace

// Accepts periods from 1 to kLongestPeriod, and only while the stored select position stays below
// the period. For example, with position 3 a period of 3 is refused and a period of 4 passes.
void FgQvWrapperImpl::set_sdk_param_FG_IMG_SELECT_PERIOD_P0(uint32_t value, bool throwErrors) {
  run(throwErrors, [&] {
    checkAtLeast(value, 1u);
    checkAtMost(value, kLongestPeriod);
    RestoreOnFailure keep(value_FG_IMG_SELECT_PERIOD, value);
    // The position that passes must lie inside the period.
    if (value_FG_IMG_SELECT_PERIOD <= value_FG_IMG_SELECT) throw static_cast<int>(ERR_OUT_OF_RANGE);
    design.Device1_Process0_ImageSelector_FG_IMG_SELECT_PERIOD_Divisor.write(value_FG_IMG_SELECT_PERIOD,
                                                                             true);
  });
}

void FgQvWrapperImpl::set_sdk_param_FG_IMG_SELECT_P0(uint32_t value, bool throwErrors) {
  run(throwErrors, [&] {
    checkAtMost(value, kLastPosition);
    RestoreOnFailure keep(value_FG_IMG_SELECT, value);
    // The counterpart of the period check: with a period of 4, positions 0 to 3 pass and 4 is
    // refused.
    if (value_FG_IMG_SELECT >= value_FG_IMG_SELECT_PERIOD) throw static_cast<int>(ERR_OUT_OF_RANGE);
    design.Device1_Process0_ImageSelector_FG_IMG_SELECT_PHASE_Number.write(value_FG_IMG_SELECT, true);
  });
}

// A value that is in the table but is neither 0 nor 1 reaches the default branch and is refused
// with ERR_OUT_OF_RANGE before any design write.
void FgQvWrapperImpl::set_sdk_param_FG_CXP_TRIGGER_PACKET_MODE_P0(int32_t value, bool throwErrors) {
  run(throwErrors, [&] {
    checkInTable(enums::CXPTriggerPacketMode, value);
    RestoreOnFailure keep(value_FG_CXP_TRIGGER_PACKET_MODE, value);
    // Standard packets are 0 in the design, rising edges only 1.
    uint32_t designMode = 0;
    switch (value_FG_CXP_TRIGGER_PACKET_MODE) {
      case 0:
        designMode = 0;
        break;
      case 1:
        designMode = 1;
        break;
      default:
        throw static_cast<int>(ERR_OUT_OF_RANGE);
    }
    design.Device1_Process0_Camera_Camera_TxTriggerPacketMode.write(designMode, true);
  });
}
