// Camera simulator source, pattern, offset, roll and trigger mode: the design values each table
// entry writes, and the values refused before anything is stored.
#include <gtest/gtest.h>

#include <functional>

#include "simulator_fixture.h"

namespace {

using kor_test::thrownCode;
using Strings = std::vector<std::string>;

class SimulatorSource : public kor_test::SimulatorFixture {};

TEST_F(SimulatorSource, EachValueWritesItsDesignValues) {
  FgQvWrapperImpl& a = applet();
  struct Row {
    std::function<void()> set;
    Strings writes;
  };
  // The rows run in order on one applet, so the values checked after the loop are those of the
  // last row for each parameter.
  const Row rows[] = {
      {[&] { a.set_sdk_param_FG_CAMERASIMULATOR_ENABLE_P0(1, true); }, {"Enable_SelectSource=1"}},
      {[&] { a.set_sdk_param_FG_CAMERASIMULATOR_PATTERN_P0(1, true); },
       {"EnableX_Enable_Value=1", "Y_Divisor=1"}},
      {[&] { a.set_sdk_param_FG_CAMERASIMULATOR_PATTERN_P0(2, true); },
       {"EnableX_Enable_Value=0", "Y_Divisor=256"}},
      {[&] { a.set_sdk_param_FG_CAMERASIMULATOR_PATTERN_P0(3, true); },
       {"EnableX_Enable_Value=1", "Y_Divisor=256"}},
      {[&] { a.set_sdk_param_FG_CAMERASIMULATOR_PATTERN_OFFSET_P0(255, true); }, {"Offset_Value=255"}},
      {[&] { a.set_sdk_param_FG_CAMERASIMULATOR_ROLL_P0(1, true); }, {"Frame_Divisor=256"}},
      {[&] { a.set_sdk_param_FG_CAMERASIMULATOR_ROLL_P0(0, true); }, {"Frame_Divisor=1"}},
      {[&] { a.set_sdk_param_FG_CAMERASIMULATOR_TRIGGER_MODE_P0(0, true); },
       {"TriggerValve_FreeRun_Select=1", "TriggerValve_TriggerValve_Mode=2"}},
      {[&] { a.set_sdk_param_FG_CAMERASIMULATOR_TRIGGER_MODE_P0(8, true); },
       {"TriggerValve_FreeRun_Select=0", "TriggerValve_TriggerValve_Mode=1"}},
      {[&] { a.set_sdk_param_FG_CAMERASIMULATOR_TRIGGER_MODE_P0(9, true); },
       {"TriggerValve_FreeRun_Select=0", "TriggerValve_TriggerValve_Mode=2"}},
  };
  for (const Row& r : rows) {
    // Cleared before each row, so the journal holds only that row's writes.
    MoxTest_clearJournal();
    r.set();
    EXPECT_EQ(writes(), r.writes);
  }
  // The last values set: pattern 3, offset 255, roll 0 and trigger mode 9.
  EXPECT_EQ(a.value_FG_CAMERASIMULATOR_ENABLE, 1);
  EXPECT_EQ(a.value_FG_CAMERASIMULATOR_PATTERN, 3);
  EXPECT_EQ(a.value_FG_CAMERASIMULATOR_PATTERN_OFFSET, 255u);
  EXPECT_EQ(a.value_FG_CAMERASIMULATOR_ROLL, 0);
  EXPECT_EQ(a.value_FG_CAMERASIMULATOR_TRIGGER_MODE, 9);
}

TEST_F(SimulatorSource, ValuesOutsideTheTablesWriteNothing) {
  FgQvWrapperImpl& a = applet();
  const std::function<void()> calls[] = {
      [&] { a.set_sdk_param_FG_CAMERASIMULATOR_ENABLE_P0(2, true); },
      [&] { a.set_sdk_param_FG_CAMERASIMULATOR_PATTERN_P0(0, true); },
      [&] { a.set_sdk_param_FG_CAMERASIMULATOR_PATTERN_OFFSET_P0(256, true); },
      [&] { a.set_sdk_param_FG_CAMERASIMULATOR_ROLL_P0(-1, true); },
      [&] { a.set_sdk_param_FG_CAMERASIMULATOR_TRIGGER_MODE_P0(1, true); },
  };
  // Each value lies outside its parameter's table and is refused with ERR_OUT_OF_RANGE.
  for (const auto& call : calls) EXPECT_EQ(thrownCode(call), ERR_OUT_OF_RANGE);
  EXPECT_TRUE(writes().empty());
  // The start values, untouched by the refused calls: enable 0, pattern 3, offset 0, roll 1,
  // trigger mode 0.
  EXPECT_EQ(a.value_FG_CAMERASIMULATOR_ENABLE, 0);
  EXPECT_EQ(a.value_FG_CAMERASIMULATOR_PATTERN, 3);
  EXPECT_EQ(a.value_FG_CAMERASIMULATOR_PATTERN_OFFSET, 0u);
  EXPECT_EQ(a.value_FG_CAMERASIMULATOR_ROLL, 1);
  EXPECT_EQ(a.value_FG_CAMERASIMULATOR_TRIGGER_MODE, 0);
}

TEST_F(SimulatorSource, FailedSecondWriteKeepsTheFirst) {
  // Pattern 2 writes EnableX_Enable_Value first and Y_Divisor second, so the second write is the
  // one that fails.
  failNext("Device1_Process0_CameraSimulator_Y_Divisor", -55);
  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_CAMERASIMULATOR_PATTERN_P0(2, true); }), -55);
  // The stored pattern keeps its old value 3 while the first write stays in the design: the
  // journal shows no write of EnableX_Enable_Value after the failure.
  EXPECT_EQ(applet().value_FG_CAMERASIMULATOR_PATTERN, 3);
  EXPECT_EQ(writes(), (Strings{"EnableX_Enable_Value=0"}));
}

}  // namespace
