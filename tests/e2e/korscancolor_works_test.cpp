// libKorScanColor at work through its exports: the description parameter refused as read-only,
// the line-scan simulator's width and speed mode, and its configuration of 114 keys, 99 of which
// a load reads (the lookup-table switch among them, with the access it gives). The switch's own
// cases run in the lookup-table handler tests of every deliverable that has it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "config_session.h"
#include "deliverables.h"

namespace {

using namespace kor_test;

constexpr int kParamDescription = 24114;  // FG_PARAM_DESCR

class KorScanColorWorks : public ConfigSession {
 protected:
  KorScanColorWorks() : ConfigSession(libraryPath("KorScanColor")) {}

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

TEST_F(KorScanColorWorks, TheDescriptionParameterIsReadOnly) {
  char text[] = "FG_WIDTH";
  MoxTest_clearJournal();
  EXPECT_EQ(session.fn().Fg_setParameterWithType(session.fg(), kParamDescription, text, 0, VALTYPE_STRING),
            ERR_UNAVAILABLE);
  EXPECT_EQ(MoxTest_journalSize(), 0u);
}

// Line Rate mode (the defaults' choice) with a line period of 2000 ticks: the widest line is
// 15991 pixels, computed in extended precision; a width is applied in whole ticks and read back
// as applied, and the line gap's maximum follows the applied width.
TEST_F(KorScanColorWorks, SimulatorWidthInLineRateModeFitsThePeriodAndReadsBackAsApplied) {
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
TEST_F(KorScanColorWorks, SimulatorSpeedModeSetsTheAccessOfItsRecords) {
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

// A save writes 114 keys; a load reads 99 of them: the 15 it never reads may be absent, while a
// file without one it reads is refused and changes nothing.
TEST_F(KorScanColorWorks, ConfigurationOf114KeysOf99AreRead) {
  ASSERT_EQ(setU32("FG_WIDTH", 512), 0);
  ASSERT_EQ(set("FG_LUT_ENABLE", 1), 0);
  const std::string changed = saved();
  const std::vector<std::string> keys = keyLinesOf(changed);
  ASSERT_EQ(keys.size(), 114u);
  EXPECT_EQ(keys.front(), "FG_TIMEOUT");
  EXPECT_EQ(keys.back(), "FG_CUSTOM_SIGNAL_EVENT_1_POLARITY");

  ASSERT_EQ(setU32("FG_WIDTH", 1024), 0);
  ASSERT_EQ(set("FG_LUT_ENABLE", 0), 0);
  const std::string before = saved();
  MoxTest_clearJournal();
  EXPECT_EQ(loadText(withValue(withoutKey(changed, "FG_CUSTOM_SIGNAL_EVENT_1_POLARITY"), "FG_WIDTH", "256")),
            kConfigContent);
  EXPECT_EQ(getU32("FG_WIDTH"), 1024u);
  EXPECT_EQ(saved(), before);

  std::string unread = changed;
  for (const char* key :
       {"FG_DEBUGSOURCE", "FG_DEBUGINENABLE", "FG_DEBUGOUTENABLE", "FG_CAMERASIMULATOR_ACTIVE",
        "FG_CAMERASIMULATOR_PASSIVE", "FG_DIGIO_INPUT", "FG_SIGNAL_ANALYZER_0_PERIOD_CURRENT",
        "FG_SIGNAL_ANALYZER_0_PERIOD_MAX", "FG_SIGNAL_ANALYZER_0_PERIOD_MIN",
        "FG_SIGNAL_ANALYZER_0_PULSE_COUNT", "FG_SIGNAL_ANALYZER_1_PERIOD_CURRENT",
        "FG_SIGNAL_ANALYZER_1_PERIOD_MAX", "FG_SIGNAL_ANALYZER_1_PERIOD_MIN",
        "FG_SIGNAL_ANALYZER_1_PULSE_COUNT", "FG_SIGNAL_ANALYZER_PULSE_COUNT_DIFFERENCE"}) {
    unread = withoutKey(unread, key);
  }
  ASSERT_EQ(keyLinesOf(unread).size(), 99u);
  ASSERT_EQ(loadText(unread), 0);
  EXPECT_EQ(getU32("FG_WIDTH"), 512u);
  EXPECT_EQ(getInt("FG_LUT_ENABLE"), 1);
  EXPECT_EQ(moxtest::valueOf("Device1_Process0_LookupTable_EnableLUT_Value"), "1");
  EXPECT_EQ(lutAccess(), (std::vector<int32_t>{ACCESS_R, ACCESS_RWC, ACCESS_RWC, ACCESS_RWC, ACCESS_RWC}));
}

}  // namespace
