// Design-parameter identifiers of KorFrameMosaic: names that stay unresolved, and handles of
// its own design parameters writing and reading in their rows' value types.
#include <gtest/gtest.h>

#include <string>

#include "design_params_fixture.h"

namespace {

using kor_test::DesignParameters;
using kor_test::thrownCode;

// The Y-mirror design name, used both to inject the lookup fault and to match the journal entry.
constexpr const char* kYMirror = "Device1_Process0_Buffer_0_YMirror";

// Lookup faults give one name the answer -5 and another 0. After retrieveIds each of those handles
// keeps that answer as its id, untouched names still resolve to positive ids, and a write through
// the -5 handle throws a negative code.
TEST_F(DesignParameters, AnUnresolvedNameKeepsTheAnswerAndTheOthersStillResolve) {
  MoxTest_injectFault(kYMirror, MOX_OP_LOOKUP, -5, 1);
  MoxTest_injectFault("Device1_Process1_Trigger_TriggerCam0_OutputEvent_Select_Select", MOX_OP_LOOKUP, 0, 1);
  applet->retrieveIds();
  EXPECT_EQ(applet->design.Device1_Process0_Buffer_0_YMirror.id(), -5);
  EXPECT_EQ(applet->design.Device1_Process1_Trigger_TriggerCam0_OutputEvent_Select_Select.id(), 0);
  EXPECT_GT(applet->design.Device1_Process0_Buffer_0_XMirror.id(), 0);
  EXPECT_GT(applet->design.Device1_Process1_Trigger_Monitoring_ClearMissingFrame_Cam0_Mode.id(), 0);

  // The SDK gets the stored answer, and its code is what the handle throws.
  EXPECT_LT(thrownCode([&] { applet->design.Device1_Process0_Buffer_0_YMirror.write(int32_t{1}, true); }), 0);
}

TEST_F(DesignParameters, HandlesWriteAndReadWithTheRowsValueType) {
  applet->retrieveIds();
  // Cleared after the lookups so the journal holds only the five writes below, in call order.
  MoxTest_clearJournal();
  applet->design.Device1_Process0_Buffer_0_XMirror.write(uint32_t{1}, true);
  applet->design.Device1_Process0_Buffer_0_YMirror.write(int32_t{-1}, true);
  applet->design.Device1_Process0_Bayer_White_RedCoefficient.write(1.5, true);
  applet->design.Device1_Process0_Bayer_White_BlueCoefficient.write(2.25, true);
  // The journal shows this entry as "[3]=7", so 7 is the value and 3 the index.
  FieldParameterInt_s entry{7, 3};
  applet->design.Device1_Process0_LookupTable_G_LUTcontent.write(entry, true);

  const auto written = moxtest::journal();
  // ASSERT stops the test before the indexed checks if the count differs.
  ASSERT_EQ(written.size(), 5u);
  EXPECT_EQ(written[0].name, "Device1_Process0_Buffer_0_XMirror");
  EXPECT_EQ(written[0].type, VALTYPE_UINT32);
  EXPECT_EQ(written[1].name, kYMirror);
  EXPECT_EQ(written[1].type, VALTYPE_INT32);
  EXPECT_EQ(written[1].value, "-1");
  EXPECT_EQ(written[2].type, VALTYPE_DOUBLE);
  EXPECT_EQ(written[2].value, "1.5");
  EXPECT_EQ(written[3].value, "2.25");
  EXPECT_EQ(written[4].type, VALTYPE_FIELD_INT);
  EXPECT_EQ(written[4].value, "[3]=7");

  // The preset gives the read a known value to bring back.
  moxtest::presetU32("Device1_Process0_CameraSimulator_PixelFrequency_ActivePixel_Number", 4711);
  uint32_t active = 0;
  applet->design.Device1_Process0_CameraSimulator_PixelFrequency_ActivePixel_Number.read(&active, true);
  EXPECT_EQ(active, 4711u);
  char uid[128] = "";
  applet->design.Device1_Process0_AppletProperties_AppletUid.read(uid, true);
  // 36 characters is the hyphenated text form of a UUID.
  EXPECT_EQ(std::string(uid).size(), 36u);
}

}  // namespace
