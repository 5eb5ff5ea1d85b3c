// Camera simulator: image source, test pattern, pattern offset, roll and trigger mode.
#include "FgQvWrapperImpl.h"
#include "enum_tables.h"
#include "framework/handler_support.h"

using namespace kor::handler;

namespace {

// Values of CameraSimulatorPattern, CameraSimulatorTriggerMode and OnOff.
constexpr int32_t kHorizontal = 1;
constexpr int32_t kVertical = 2;
constexpr int32_t kFreeRun = 0;
// Rising edge is the only trigger mode here that releases single lines; any other table value
// programs the frame valve.
constexpr int32_t kRisingEdgeTriggersLine = 8;
constexpr int32_t kOn = 1;

// Divisors of the pattern generator: a stripe every line or every 256 (frames, for the roll).
constexpr uint32_t kEveryStep = 1;
constexpr uint32_t kEvery256 = 256;
constexpr uint32_t kLargestOffset = applet::simulator::kLargestPatternOffset;

// "TriggerValve_TriggerValve_Mode": 1 lets a trigger release a line, 2 a frame (and free run).
constexpr uint32_t kValveLine = 1;
constexpr uint32_t kValveFrame = 2;

// These asserts hold the constants above to the enum tables' rows, so a reordered table stops the
// build instead of swapping patterns or trigger modes.
static_assert(enums::CameraSimulatorPattern[0].value == kHorizontal &&
                  enums::CameraSimulatorPattern[1].value == kVertical,
              "patterns as the table has them");
static_assert(enums::CameraSimulatorTriggerMode[0].value == kFreeRun &&
                  enums::CameraSimulatorTriggerMode[1].value == kRisingEdgeTriggersLine,
              "trigger modes as the table has them");

}  // namespace

void FgQvWrapperImpl::set_sdk_param_FG_CAMERASIMULATOR_ENABLE_P0(int32_t value, bool throwErrors) {
  run(throwErrors, [&] {
    // checkInTable refuses a value missing from the source table before the cache or the register
    // changes.
    checkInTable(enums::CameraSimulatorSource, value);
    RestoreOnFailure keep(value_FG_CAMERASIMULATOR_ENABLE, value);
    // The source value goes to the design unchanged.
    design.Device1_Process0_CameraSimulator_Enable_SelectSource.write(static_cast<uint32_t>(value), true);
  });
}

void FgQvWrapperImpl::set_sdk_param_FG_CAMERASIMULATOR_PATTERN_P0(int32_t value, bool throwErrors) {
  run(throwErrors, [&] {
    checkInTable(enums::CameraSimulatorPattern, value);
    RestoreOnFailure keep(value_FG_CAMERASIMULATOR_PATTERN, value);
    // Vertical stripes turn the X enable off; horizontal, and any other table value, keep it on.
    design.Device1_Process0_CameraSimulator_EnableX_Enable_Value.write(value == kVertical ? 0u : 1u, true);
    design.Device1_Process0_CameraSimulator_Y_Divisor.write(value == kHorizontal ? kEveryStep : kEvery256,
                                                            true);
  });
}

void FgQvWrapperImpl::set_sdk_param_FG_CAMERASIMULATOR_PATTERN_OFFSET_P0(uint32_t value, bool throwErrors) {
  run(throwErrors, [&] {
    // Offsets above kLargestOffset are refused before anything is written.
    checkAtMost(value, kLargestOffset);
    RestoreOnFailure keep(value_FG_CAMERASIMULATOR_PATTERN_OFFSET, value);
    design.Device1_Process0_CameraSimulator_Offset_Value.write(value, true);
  });
}

void FgQvWrapperImpl::set_sdk_param_FG_CAMERASIMULATOR_ROLL_P0(int32_t value, bool throwErrors) {
  run(throwErrors, [&] {
    checkInTable(enums::OnOff, value);
    RestoreOnFailure keep(value_FG_CAMERASIMULATOR_ROLL, value);
    // Any OnOff value other than on programs a divisor of 1.
    design.Device1_Process0_CameraSimulator_Frame_Divisor.write(value == kOn ? kEvery256 : kEveryStep, true);
  });
}

void FgQvWrapperImpl::set_sdk_param_FG_CAMERASIMULATOR_TRIGGER_MODE_P0(int32_t value, bool throwErrors) {
  run(throwErrors, [&] {
    checkInTable(enums::CameraSimulatorTriggerMode, value);
    RestoreOnFailure keep(value_FG_CAMERASIMULATOR_TRIGGER_MODE, value);
    // Only free run sets the free-run select; the line-trigger mode clears it and gets the line
    // valve, while free run gets the frame valve.
    design.Device1_Process0_CameraSimulator_TriggerValve_FreeRun_Select.write(value == kFreeRun ? 1u : 0u,
                                                                              true);
    design.Device1_Process0_CameraSimulator_TriggerValve_TriggerValve_Mode.write(
        value == kRisingEdgeTriggersLine ? kValveLine : kValveFrame, true);
  });
}
