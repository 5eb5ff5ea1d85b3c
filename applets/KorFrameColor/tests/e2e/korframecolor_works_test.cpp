// libKorFrameColor at work through its exports: the colour geometry and pixel formats, the
// lookup-table switch and type with the access modes they give, the 16-bit tables, the frame
// rate it answers, and what a loaded configuration brings to them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "config_session.h"
#include "deliverables.h"

namespace {

using kor_test::ConfigSession;
using kor_test::findRecord;
using kor_test::withValue;

const std::string kColorPath = kor_test::libraryPath(KOR_APPLET_NAME);

class Works : public ConfigSession {
 protected:
  Works() : ConfigSession(kColorPath) {}

  uint32_t redEntry(uint32_t index) {
    FieldParameterInt_s entry{0, index};
    EXPECT_EQ(session.fn().Fg_getParameterWithType(session.fg(), id("FG_LUT_VALUE_RED"), &entry, 0,
                                                   VALTYPE_FIELD_INT),
              0);
    return entry.value;
  }
};
using KOR_OWN_SUITE(Works) = Works;

// The journal of the start-up: the default values' writes in step order.
TEST_F(KOR_OWN_SUITE(Works), DefaultValuesBringTheStartState) {
  std::vector<std::string> order;
  for (const moxtest::Write& w : moxtest::journal()) {
    if (w.name == "Device1_Process0_LookupTable_EnableLUT_Value" ||
        w.name == "Device1_Process0_LookupTable_R_LUTcontent" ||
        w.name.find("WhiteBalance_White_") != std::string::npos)
      order.push_back(w.name.substr(w.name.rfind('_') + 1) + (w.value.size() < 4 ? "=" + w.value : ""));
  }
  // The switch off before the processor's tables; the gains red, blue, green.
  EXPECT_EQ(order, (std::vector<std::string>{"Value=0", "LUTcontent", "RedCoefficient=1", "BlueCoefficient=1",
                                             "GreenCoefficient=1"}));
  EXPECT_EQ(getInt("FG_PIXELFORMAT"), 1025);
  EXPECT_EQ(getInt("FG_FORMAT"), 2);
  EXPECT_EQ(getInt("FG_AREATRIGGERMODE"), 1);
  EXPECT_EQ(getInt("FG_TRIGGERSTATE"), 2);
  EXPECT_EQ(getDouble("FG_TRIGGER_FRAMESPERSECOND"), 8.0);
  const std::string cam = "Device1_Process1_Trigger_TriggerCam0_";
  EXPECT_EQ(moxtest::valueOf((cam + "Generators_Generator_MinimumPeriod_Number").c_str()), "15624990");
  for (int n = 0; n < 4; ++n) {
    const std::string generator = cam + "PulseFormGenerators_PulseFormGenerator" + std::to_string(n) + "_";
    EXPECT_EQ(moxtest::valueOf((generator + "Width_Width").c_str()), "500");
    EXPECT_EQ(moxtest::valueOf((generator + "Delay_Delay_Width").c_str()), "1");
  }
  EXPECT_EQ(moxtest::valueOf("Device1_Process1_Trigger_TriggerInput_Debounce8_Prescale_Period"), "42");
  EXPECT_EQ(getInt("FG_TRIGGERCAMERA_GPO7"), 4);
}

TEST_F(KOR_OWN_SUITE(Works), GeometryAndPixelFormatOfTheColourDesign) {
  EXPECT_EQ(setU32("FG_WIDTH", 4), ERR_OUT_OF_RANGE);
  EXPECT_EQ(getInt("FG_WIDTH"), 1024);
  EXPECT_EQ(setU32("FG_WIDTH", 1022), ERR_BAD_ALIGNMENT);
  EXPECT_EQ(setU32("FG_WIDTH", 12), 0);
  EXPECT_EQ(getInt("FG_WIDTH"), 12);
  EXPECT_EQ(moxtest::valueOf("Device1_Process0_Buffer_0_XLength"), "12");
  // A region as wide as the largest sensor, once the offset leaves room for it.
  EXPECT_EQ(setU32("FG_WIDTH", 65536), 0);
  EXPECT_EQ(setU32("FG_XOFFSET", 4), ERR_OUT_OF_RANGE);

  EXPECT_EQ(set("FG_PIXELFORMAT", 1028), 0);  // RGB14
  EXPECT_EQ(moxtest::valueOf("Device1_Process0_Buffer_0_PixelFormat"), "14");
  EXPECT_EQ(set("FG_PIXELFORMAT", 257), ERR_OUT_OF_RANGE);  // a gray format
  EXPECT_EQ(getInt("FG_PIXELFORMAT"), 1028);
}

TEST_F(KOR_OWN_SUITE(Works), SensorWidthBoundsByVantagePoint) {
  EXPECT_EQ(setU32("FG_SENSORWIDTH", 1001), 0);  // Top-Left: no step
  EXPECT_EQ(setU32("FG_SENSORWIDTH", 65536), 0);
  EXPECT_EQ(setU32("FG_SENSORWIDTH", 65537), ERR_OUT_OF_RANGE);
  ASSERT_EQ(set("FG_VANTAGEPOINT", 1), 0);  // Top-Right: mirrored in x
  EXPECT_EQ(setU32("FG_SENSORWIDTH", 16385), ERR_OUT_OF_RANGE);
  EXPECT_EQ(setU32("FG_SENSORWIDTH", 16384), 0);
  EXPECT_EQ(moxtest::valueOf("Device1_Process0_Buffer_0_SensorWidth"), "16384");
}

// The selector's five colour inputs of 16 bits: the shift by alignment and custom shift, and
// the largest custom shift of each format.
TEST_F(KOR_OWN_SUITE(Works), OutputFormatShiftsFromTheSixteenBitSelector) {
  const char* shift = "Device1_Process0_OutputFormat_DynamicShift_Shift_Value";
  const int customShift = id("FG_CUSTOM_BIT_SHIFT_RIGHT");
  auto shiftMaximum = [&] {
    const RegisterInfo* record = findRecord(session.fn().Fg_getParameterInfo(session.fg(), 0), customShift);
    return record != nullptr ? record->value.u32.maximum : 0u;
  };
  for (int32_t alignment : {1, 0}) {  // left and right give the same shifts
    ASSERT_EQ(set("FG_BITALIGNMENT", alignment), 0);
    ASSERT_EQ(set("FG_FORMAT", 6), 0);  // Color 48bit
    EXPECT_EQ(moxtest::valueOf(shift), "0");
    EXPECT_EQ(moxtest::valueOf("Device1_Process0_OutputFormat_FG_FORMAT_SelectSource"), "4");
    ASSERT_EQ(set("FG_FORMAT", 2), 0);  // Color 24bit
    EXPECT_EQ(moxtest::valueOf(shift), "8");
  }
  EXPECT_EQ(shiftMaximum(), 7u);
  EXPECT_EQ(setU32("FG_CUSTOM_BIT_SHIFT_RIGHT", 15), ERR_OUT_OF_RANGE);
  ASSERT_EQ(set("FG_FORMAT", 6), 0);
  EXPECT_EQ(shiftMaximum(), 15u);
  EXPECT_EQ(setU32("FG_CUSTOM_BIT_SHIFT_RIGHT", 15), 0);
  ASSERT_EQ(set("FG_BITALIGNMENT", 2), 0);
  EXPECT_EQ(moxtest::valueOf(shift), "15");
  ASSERT_EQ(setU32("FG_CUSTOM_BIT_SHIFT_RIGHT", 0), 0);
  ASSERT_EQ(set("FG_FORMAT", 9), 0);  // Color 42bit: as left aligned with no custom shift
  EXPECT_EQ(moxtest::valueOf(shift), "2");
  EXPECT_EQ(shiftMaximum(), 13u);
}

TEST_F(KOR_OWN_SUITE(Works), TheSwitchAndTheTypeDecideWhichLookupTableParametersAreWritable) {
  const std::vector<int32_t> readOnly(5, ACCESS_R);
  const std::vector<int32_t> processor{ACCESS_R, ACCESS_RWC, ACCESS_RWC, ACCESS_RWC, ACCESS_RWC};
  const std::vector<int32_t> userFile{ACCESS_RWC, ACCESS_R, ACCESS_R, ACCESS_R, ACCESS_R};
  // The defaults: the tables off, from the processor.
  EXPECT_EQ(getInt("FG_LUT_ENABLE"), 0);
  EXPECT_EQ(getInt("FG_LUT_TYPE"), 3);
  EXPECT_EQ(lutAccess(), readOnly);
  // Access modes are advice: a read-only processing parameter still takes what it reads.
  for (const char* name : {"FG_PROCESSING_GAIN", "FG_PROCESSING_GAMMA", "FG_PROCESSING_OFFSET"}) {
    const double value = getDouble(name);
    EXPECT_EQ(set(name, value), 0) << name;
    EXPECT_EQ(getDouble(name), value) << name;
  }
  EXPECT_EQ(set("FG_PROCESSING_INVERT", getInt("FG_PROCESSING_INVERT")), 0);

  EXPECT_EQ(set("FG_LUT_ENABLE", 2), ERR_OUT_OF_RANGE);
  EXPECT_EQ(getInt("FG_LUT_ENABLE"), 0);
  EXPECT_EQ(lutAccess(), readOnly);

  EXPECT_EQ(set("FG_LUT_ENABLE", 1), 0);
  EXPECT_EQ(moxtest::valueOf("Device1_Process0_LookupTable_EnableLUT_Value"), "1");
  EXPECT_EQ(lutAccess(), processor);
  EXPECT_EQ(set("FG_LUT_TYPE", 0), 0);
  EXPECT_EQ(lutAccess(), userFile);
  EXPECT_EQ(set("FG_LUT_TYPE", 3), 0);
  EXPECT_EQ(lutAccess(), processor);
  EXPECT_EQ(set("FG_LUT_ENABLE", 0), 0);
  EXPECT_EQ(lutAccess(), readOnly);
}

TEST_F(KOR_OWN_SUITE(Works), TablesHoldSixteenBitsAndTakeEntriesUpTo65535) {
  // The identity curve of the defaults, scaled to 65535 and rounded half up.
  EXPECT_EQ(redEntry(1), 4u);
  EXPECT_EQ(redEntry(8191), 32765u);
  EXPECT_EQ(redEntry(8192), 32770u);
  EXPECT_EQ(redEntry(16383), 65535u);
  FieldParameterInt_s entry{65535, 7};
  const int red = id("FG_LUT_VALUE_RED");
  EXPECT_EQ(session.fn().Fg_setParameterWithType(session.fg(), red, &entry, 0, VALTYPE_FIELD_INT), 0);
  EXPECT_EQ(redEntry(7), 65535u);
  entry.value = 65536;
  EXPECT_EQ(session.fn().Fg_setParameterWithType(session.fg(), red, &entry, 0, VALTYPE_FIELD_INT),
            ERR_OUT_OF_RANGE);
  EXPECT_EQ(redEntry(7), 65535u);
}

TEST_F(KOR_OWN_SUITE(Works), FrameRateReadsAndSavesAsItWasSet) {
  for (double fps : {25.0, 0.0291038304567337, 12345.678}) {
    ASSERT_EQ(set("FG_TRIGGER_FRAMESPERSECOND", fps), 0) << fps;
    EXPECT_EQ(getDouble("FG_TRIGGER_FRAMESPERSECOND"), fps);
  }
  EXPECT_NE(saved().find("\nFG_TRIGGER_FRAMESPERSECOND=12345.678;\n"), std::string::npos);
}

// The defaults' and a changed set's values reach the switch and the tables again when loaded
// (the keys and the set itself: ConfigKeys).
TEST_F(KOR_OWN_SUITE(Works), ALoadedConfigurationReachesTheSwitchAndTheTables) {
  const std::string defaults = saved();
  EXPECT_NE(defaults.find("\nFG_PIXELFORMAT=1025;\n"), std::string::npos);
  EXPECT_NE(defaults.find("\nFG_FORMAT=2;\n"), std::string::npos);
  ASSERT_EQ(set("FG_FORMAT", 5), 0);
  ASSERT_EQ(set("FG_LUT_ENABLE", 1), 0);
  ASSERT_EQ(set("FG_PROCESSING_GAIN", 2.0), 0);
  const std::string changed = saved();

  ASSERT_EQ(loadText(defaults), 0);
  EXPECT_EQ(moxtest::valueOf("Device1_Process0_LookupTable_EnableLUT_Value"), "0");
  ASSERT_EQ(loadText(changed), 0);
  EXPECT_EQ(getInt("FG_FORMAT"), 5);
  EXPECT_EQ(getInt("FG_LUT_ENABLE"), 1);
  EXPECT_DOUBLE_EQ(getDouble("FG_PROCESSING_GAIN"), 2.0);
  EXPECT_EQ(moxtest::valueOf("Device1_Process0_LookupTable_EnableLUT_Value"), "1");
  EXPECT_EQ(redEntry(16383), 65535u);  // gain 2 reaches the top half-way
  EXPECT_EQ(redEntry(8192), 65535u);
}

// A refused value keeps the value from before the load while the others are applied (a file
// without a key the load reads: ConfigKeys).
TEST_F(KOR_OWN_SUITE(Works), ARefusedValueKeepsTheValueFromBeforeTheLoad) {
  ASSERT_EQ(set("FG_FORMAT", 6), 0);
  const std::string before = saved();
  ASSERT_EQ(loadText(withValue(withValue(before, "FG_FORMAT", "3"), "FG_WIDTH", "512")), 0);
  EXPECT_EQ(getInt("FG_FORMAT"), 6);
  EXPECT_EQ(getInt("FG_WIDTH"), 512);
}

}  // namespace
