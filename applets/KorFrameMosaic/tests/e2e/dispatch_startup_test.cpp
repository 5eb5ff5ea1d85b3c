// The start-up routines of libKorFrameMosaic seen through its exports: the values its routines
// report without defaults (its outputs, simulator bound and debug inputs), and what a routine
// that ends early leaves (the routines every deliverable shares: tests/e2e/dispatch_startup_test.cpp).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "deliverables.h"
#include "dispatch_fixture.h"

namespace {

using namespace kor_test;

class Startup : public DispatchTest {
 protected:
  Startup() : DispatchTest(KOR_APPLET_NAME) {}
  // The journal of the start-up is kept.
  void SetUp() override { MoxTest_reset(); }
  int start() { return session.start(kStartValuesOnly); }
  double pixelFrequencyBound() {
    const RegisterInfo* record = findRecord(session.fn().Fg_getParameterInfo(session.fg(), 0), 30106);
    return record != nullptr ? record->value.dbl.maximum : -1;
  }
};
using KOR_OWN_SUITE(Startup) = Startup;

TEST_F(KOR_OWN_SUITE(Startup), WithoutDefaultsTheStartUpRoutinesValuesAreReported) {
  ASSERT_EQ(start(), 0);
  const int reported[] = {60, 61, 5, 5, 5, 5, 5, 5, 60, 61};
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(getNumber<int32_t>(kTriggerOutGpo0 + i, VALTYPE_INT32), reported[i]) << i;
  EXPECT_EQ(getNumber<uint32_t>(kSimulatorWidth, VALTYPE_UINT32), 1024u);
  EXPECT_EQ(getNumber<uint32_t>(kSimulatorFrameGap, VALTYPE_UINT32), 0u);
  EXPECT_EQ(pixelFrequencyBound(), 999.9999999999999);
  EXPECT_EQ(copiedText(kDebugSourceName), "CameraInput");
  // The output-format inputs were read: a format of the second input is served.
  EXPECT_EQ(setNumber<int32_t>(kFormat, 5, VALTYPE_INT32), 0);
  EXPECT_EQ(setNumber<uint32_t>(kDebugSource, 1, VALTYPE_UINT32), 0);
  EXPECT_EQ(setNumber<uint32_t>(kDebugSource, 2, VALTYPE_UINT32), ERR_OUT_OF_RANGE);
}

TEST_F(KOR_OWN_SUITE(Startup), AFailedTriggerWriteLeavesTheRoutinesBeforeIt) {
  MoxTest_injectFault(kClearOutputs, MOX_OP_WRITE, ERR_INTERNAL, 1);
  ASSERT_EQ(start(), 0);
  EXPECT_EQ(triggerStartWrites(), std::vector<std::string>{});
  EXPECT_EQ(lastError(), 0);
  // Everything before it was done.
  EXPECT_EQ(pixelFrequencyBound(), 999.9999999999999);
  EXPECT_EQ(setNumber<int32_t>(kFormat, 5, VALTYPE_INT32), 0);
}

TEST_F(KOR_OWN_SUITE(Startup), AnUnknownDebugTypeEndsTheRoutineAfterTheEntriesBeforeIt) {
  ASSERT_EQ(moxtest::presetText("Device1_Process0_Debug_Type1", "injectmonitor"), 0);
  ASSERT_EQ(start(), 0);
  EXPECT_EQ(lastError(), 0);
  EXPECT_EQ(setNumber<uint32_t>(kDebugSource, 1, VALTYPE_UINT32), ERR_OUT_OF_RANGE);
  EXPECT_EQ(setNumber<uint32_t>(kDebugSource, 0, VALTYPE_UINT32), 0);
  // The output-format inputs, the simulator's bound and the trigger were left as they were.
  EXPECT_EQ(setNumber<int32_t>(kFormat, 5, VALTYPE_INT32), ERR_OUT_OF_RANGE);
  EXPECT_EQ(pixelFrequencyBound(), 4000.0);
  EXPECT_EQ(triggerStartWrites(), std::vector<std::string>{});
}

}  // namespace
