// libKorScanColor at work through its exports: the description parameter refused as read-only,
// the line-scan simulator's width and speed mode, and the lookup-table switch a load brings back
// with the access it gives. The switch's own cases run in the lookup-table handler tests of every
// deliverable that has it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "config_session.h"
#include "deliverables.h"

namespace {

using namespace kor_test;

constexpr int kParamDescription = 24114;  // FG_PARAM_DESCR

class Works : public ConfigSession {
 protected:
  Works() : ConfigSession(libraryPath(KOR_APPLET_NAME)) {}

  uint32_t getU32(const char* name) {
    uint32_t value = 0;
    EXPECT_EQ(session.fn().Fg_getParameterWithType(session.fg(), id(name), &value, 0, VALTYPE_UINT32), 0)
        << name;
    return value;
  }
  uint32_t maximumOf(const char* name) {
    const RegisterInfo* record = findRecord(session.fn().Fg_getParameterInfo(session.fg(), 0), id(name));
    return record != nullptr ? record->value.u32.maximum : 0;
  }
};
using KOR_OWN_SUITE(Works) = Works;

TEST_F(KOR_OWN_SUITE(Works), TheDescriptionParameterIsReadOnly) {
  char text[] = "FG_WIDTH";
  MoxTest_clearJournal();
  EXPECT_EQ(session.fn().Fg_setParameterWithType(session.fg(), kParamDescription, text, 0, VALTYPE_STRING),
            ERR_UNAVAILABLE);
  EXPECT_EQ(MoxTest_journalSize(), 0u);
}

// Line Rate mode (the defaults' choice) with a line period of 2000 ticks: the widest line is
// 15991 pixels, computed in extended precision; a width is applied in whole ticks and read back
// as applied, and the line gap's maximum follows the applied width.
TEST_F(KOR_OWN_SUITE(Works), SimulatorWidthInLineRateModeFitsThePeriodAndReadsBackAsApplied) {
  ASSERT_EQ(getInt("FG_CAMERASIMULATOR_SELECT_MODE"), 1);
  ASSERT_EQ(set("FG_CAMERASIMULATOR_LINERATE", 62500.0), 0);
  ASSERT_EQ(moxtest::valueOf("Device1_Process0_CameraSimulator_PixelFrequency_SequenceLength_ImageWidth"),
            "2000");
  EXPECT_EQ(maximumOf("FG_CAMERASIMULATOR_WIDTH"), 15991u);
  MoxTest_clearJournal();
  EXPECT_EQ(setU32("FG_CAMERASIMULATOR_WIDTH", 15992), ERR_OUT_OF_RANGE);
  EXPECT_EQ(MoxTest_journalSize(), 0u);
  EXPECT_EQ(setU32("FG_CAMERASIMULATOR_WIDTH", 15991), 0);
  EXPECT_EQ(getU32("FG_CAMERASIMULATOR_WIDTH"), 15992u);

  EXPECT_EQ(setU32("FG_CAMERASIMULATOR_WIDTH", 1001), 0);
  EXPECT_EQ(getU32("FG_CAMERASIMULATOR_WIDTH"), 1008u);
  EXPECT_EQ(moxtest::valueOf("Device1_Process0_CameraSimulator_LineGap_Number"), "126");
  EXPECT_EQ(moxtest::valueOf("Device1_Process0_CameraSimulator_Size_ImageWidth"), "126");
  EXPECT_EQ(setU32("FG_CAMERASIMULATOR_WIDTH", 1024), 0);
  EXPECT_EQ(maximumOf("FG_CAMERASIMULATOR_LINE_GAP"), 14967u);
}

// The speed mode decides which rates and gaps are writable, and a mode outside the table is
// refused before anything is stored.
TEST_F(KOR_OWN_SUITE(Works), SimulatorSpeedModeSetsTheAccessOfItsRecords) {
  const char* names[] = {"FG_CAMERASIMULATOR_PIXEL_FREQUENCY", "FG_CAMERASIMULATOR_LINERATE",
                         "FG_CAMERASIMULATOR_FRAMERATE", "FG_CAMERASIMULATOR_LINE_GAP",
                         "FG_CAMERASIMULATOR_FRAME_GAP"};
  const auto accessModes = [&] {
    std::vector<int32_t> out;
    for (const char* name : names) out.push_back(access(name));
    return out;
  };
  const int32_t r = ACCESS_R;
  const int32_t w = ACCESS_RWC;
  EXPECT_EQ(accessModes(), (std::vector<int32_t>{r, w, r, r, w}));
  ASSERT_EQ(set("FG_CAMERASIMULATOR_SELECT_MODE", 2), 0);
  EXPECT_EQ(accessModes(), (std::vector<int32_t>{r, r, w, r, r}));
  EXPECT_EQ(maximumOf("FG_CAMERASIMULATOR_FRAME_GAP"), 0u);
  ASSERT_EQ(set("FG_CAMERASIMULATOR_SELECT_MODE", 0), 0);
  EXPECT_EQ(accessModes(), (std::vector<int32_t>{w, r, r, w, w}));
  EXPECT_EQ(moxtest::valueOf("Device1_Process0_CameraSimulator_ControlPixelClock_Mode"), "0");
  MoxTest_clearJournal();
  EXPECT_EQ(set("FG_CAMERASIMULATOR_SELECT_MODE", 3), ERR_OUT_OF_RANGE);
  EXPECT_EQ(getInt("FG_CAMERASIMULATOR_SELECT_MODE"), 0);
  EXPECT_EQ(MoxTest_journalSize(), 0u);
}

// A loaded lookup-table switch gives its access (the keys a load reads: ConfigKeys).
TEST_F(KOR_OWN_SUITE(Works), ALoadedLookupTableSwitchGivesItsAccess) {
  ASSERT_EQ(set("FG_LUT_ENABLE", 1), 0);
  const std::string changed = saved();
  ASSERT_EQ(set("FG_LUT_ENABLE", 0), 0);
  ASSERT_EQ(loadText(changed), 0);
  EXPECT_EQ(getInt("FG_LUT_ENABLE"), 1);
  EXPECT_EQ(moxtest::valueOf("Device1_Process0_LookupTable_EnableLUT_Value"), "1");
  EXPECT_EQ(lutAccess(), (std::vector<int32_t>{ACCESS_R, ACCESS_RWC, ACCESS_RWC, ACCESS_RWC, ACCESS_RWC}));
}

}  // namespace
