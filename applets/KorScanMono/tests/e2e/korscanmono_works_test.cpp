// libKorScanMono at work through its exports: the gray lookup table's entries, runs and
// processing curve, the line-scan width steps, the DMA status read, and the gray table that a
// loaded configuration computes.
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

const std::string kScanMonoPath = kor_test::libraryPath(KOR_APPLET_NAME);
const std::string kGrayTable = "Device1_Process0_LookupTable_LookupTable_LUTcontent";

class Works : public ConfigSession {
 protected:
  Works() : ConfigSession(kScanMonoPath) {}

  int setEntry(uint32_t index, uint32_t value) {
    FieldParameterInt_s entry{value, index};
    return session.fn().Fg_setParameterWithType(session.fg(), id("FG_LUT_VALUE"), &entry, 0,
                                                VALTYPE_FIELD_INT);
  }
  int setRun(FieldParameterAccess run) {
    return session.fn().Fg_setParameterWithType(session.fg(), id("FG_LUT_VALUE"), &run, 0,
                                                VALTYPE_FIELD_ACCESS);
  }
};
using KOR_OWN_SUITE(Works) = Works;

// Entries and runs are checked whole before the table copy or the design changes.
TEST_F(KOR_OWN_SUITE(Works), RefusedEntriesAndRunsChangeNeitherTheCopyNorTheDesign) {
  const std::vector<uint32_t> before = lutTable();
  MoxTest_clearJournal();
  EXPECT_EQ(setEntry(65536, 0), ERR_OUT_OF_RANGE);
  EXPECT_EQ(setEntry(0, 65536), ERR_OUT_OF_RANGE);
  uint32_t values[] = {0, 70000, 5};
  EXPECT_EQ(setRun({VALTYPE_UINT32, 0, 3, values}), ERR_OUT_OF_RANGE);
  EXPECT_EQ(setRun({VALTYPE_UINT32, 1, 65536, values}), ERR_OUT_OF_RANGE);
  EXPECT_EQ(setRun({5, 0, 1, values}), ERR_BAD_ARGUMENT);
  EXPECT_TRUE(moxtest::writesOf(kGrayTable).empty());
  EXPECT_EQ(lutTable(), before);

  EXPECT_EQ(setEntry(65535, 65535), 0);
  values[1] = 7;
  EXPECT_EQ(setRun({VALTYPE_UINT32, 65533, 3, values}), 0);  // ends at the last entry
  const std::vector<uint32_t> after = lutTable();
  EXPECT_EQ(after[65533], 0u);
  EXPECT_EQ(after[65534], 7u);
  EXPECT_EQ(after[65535], 5u);
  EXPECT_EQ(moxtest::writesOf(kGrayTable).size(), 2u);
}

// A run of single entries goes to the design's table as the caller gave it (the stand-in
// refuses that element type) and leaves the copy the getter answers from.
TEST_F(KOR_OWN_SUITE(Works), ARunOfSingleEntriesGoesToTheDesignAndLeavesTheCopy) {
  const std::vector<uint32_t> before = lutTable();
  FieldParameterInt_s records[] = {{9, 100}, {11, 101}};
  FieldParameterAccess run{VALTYPE_FIELD_INT, 100, 2, records};
  const unsigned calls = MoxTest_callCount("Fg_setParameterWithType");
  EXPECT_EQ(setRun(run), ERR_NOT_APPLICABLE);
  EXPECT_EQ(MoxTest_callCount("Fg_setParameterWithType"), calls + 1);
  EXPECT_EQ(lutTable(), before);
}

TEST_F(KOR_OWN_SUITE(Works), GammaTwoWritesOneSquareRootTable) {
  MoxTest_clearJournal();
  ASSERT_EQ(set("FG_PROCESSING_GAMMA", 2.0), 0);
  EXPECT_EQ(moxtest::writesOf(kGrayTable).size(), 1u);
  const std::vector<uint32_t> table = lutTable();
  EXPECT_EQ(table[0], 0u);
  EXPECT_EQ(table[1], 256u);
  EXPECT_EQ(table[16384], 32768u);
  EXPECT_EQ(table[32768], 46341u);
  EXPECT_EQ(table[65535], 65535u);
}

TEST_F(KOR_OWN_SUITE(Works), WidthsAndOffsetsMoveInStepsOfEight) {
  EXPECT_EQ(setU32("FG_WIDTH", 7), ERR_OUT_OF_RANGE);
  EXPECT_EQ(setU32("FG_WIDTH", 1020), ERR_BAD_ALIGNMENT);
  EXPECT_EQ(getInt("FG_WIDTH"), 1024);
  EXPECT_EQ(setU32("FG_WIDTH", 8), 0);
  EXPECT_EQ(moxtest::valueOf("Device1_Process0_Buffer_0_XLength"), "8");
  EXPECT_EQ(setU32("FG_WIDTH", 65536), 0);
  EXPECT_EQ(setU32("FG_XOFFSET", 8), ERR_OUT_OF_RANGE);
  ASSERT_EQ(setU32("FG_WIDTH", 1024), 0);
  EXPECT_EQ(setU32("FG_XOFFSET", 4), ERR_BAD_ALIGNMENT);
  EXPECT_EQ(setU32("FG_XOFFSET", 64512), 0);
  EXPECT_EQ(setU32("FG_XOFFSET", 64520), ERR_OUT_OF_RANGE);
  EXPECT_EQ(getInt("FG_XOFFSET"), 64512);

  ASSERT_EQ(setU32("FG_XOFFSET", 0), 0);
  EXPECT_EQ(setU32("FG_SENSORWIDTH", 1001), 0);  // no step
  EXPECT_EQ(setU32("FG_SENSORWIDTH", 65537), ERR_OUT_OF_RANGE);
  ASSERT_EQ(setU32("FG_SENSORWIDTH", 1024), 0);
  ASSERT_EQ(set("FG_VANTAGEPOINT", 1), 0);  // Top-Right: the region within the sensor
  EXPECT_EQ(setU32("FG_XOFFSET", 8), ERR_OUT_OF_RANGE);
  EXPECT_EQ(getInt("FG_XOFFSET"), 0);
  EXPECT_EQ(setU32("FG_SENSORWIDTH", 32768), 0);
  EXPECT_EQ(setU32("FG_SENSORWIDTH", 32769), ERR_OUT_OF_RANGE);
}

// The gray selector: the shift by alignment and custom shift, the largest custom shift of each
// format, and the camera's pixel format as the buffer's bits.
TEST_F(KOR_OWN_SUITE(Works), GrayFormatsShiftsAndPixelFormats) {
  const char* shift = "Device1_Process0_OutputFormat_DynamicShift_Shift_Value";
  auto maximumOf = [&](const char* name) {
    const RegisterInfo* record = findRecord(session.fn().Fg_getParameterInfo(session.fg(), 0), id(name));
    return record != nullptr ? record->value.u32.maximum : 0u;
  };
  MoxTest_clearJournal();
  EXPECT_EQ(set("FG_FORMAT", 2), ERR_OUT_OF_RANGE);  // a colour format
  EXPECT_TRUE(moxtest::journal().empty());
  std::string leftShifts;
  for (int32_t alignment : {1, 0}) {  // no gray input has more than 16 bits: the same shifts
    ASSERT_EQ(set("FG_BITALIGNMENT", alignment), 0);
    ASSERT_EQ(set("FG_FORMAT", 1), 0);  // FG_GRAY16
    const std::string sixteen = moxtest::valueOf(shift);
    ASSERT_EQ(set("FG_FORMAT", 21), 0);  // FG_GRAY10
    const std::string ten = moxtest::valueOf(shift);
    EXPECT_EQ(std::stoi(ten) - std::stoi(sixteen), 6);
    if (alignment == 1)
      leftShifts = sixteen + "," + ten;
    else
      EXPECT_EQ(sixteen + "," + ten, leftShifts);
  }
  ASSERT_EQ(set("FG_FORMAT", 3), 0);  // FG_GRAY
  EXPECT_EQ(maximumOf("FG_CUSTOM_BIT_SHIFT_RIGHT"), 7u);
  EXPECT_EQ(setU32("FG_CUSTOM_BIT_SHIFT_RIGHT", 8), ERR_OUT_OF_RANGE);
  EXPECT_EQ(setU32("FG_CUSTOM_BIT_SHIFT_RIGHT", 7), 0);
  ASSERT_EQ(set("FG_FORMAT", 1), 0);
  EXPECT_EQ(maximumOf("FG_CUSTOM_BIT_SHIFT_RIGHT"), 15u);
  EXPECT_EQ(setU32("FG_CUSTOM_BIT_SHIFT_RIGHT", 15), 0);
  ASSERT_EQ(set("FG_BITALIGNMENT", 2), 0);
  // The custom shift of 15 would take FG_GRAY past the selector's input bits.
  EXPECT_EQ(set("FG_FORMAT", 3), ERR_OUT_OF_RANGE);
  EXPECT_EQ(getInt("FG_FORMAT"), 1);

  EXPECT_EQ(set("FG_PIXELFORMAT", 260), 0);  // Mono14
  EXPECT_EQ(moxtest::valueOf("Device1_Process0_Buffer_0_PixelFormat"), "14");
  EXPECT_EQ(set("FG_PIXELFORMAT", 262), ERR_OUT_OF_RANGE);
  EXPECT_EQ(getInt("FG_PIXELFORMAT"), 260);
  EXPECT_EQ(maximumOf("FG_YOFFSET"), 8388607u);  // a top vantage point: a line stream
}

// The status is read into the caller's own buffer, as an unsigned 32-bit word.
TEST_F(KOR_OWN_SUITE(Works), DmaStatusReachesTheCallersBuffer) {
  uint32_t status = 0xFFFFFFFFu;
  EXPECT_EQ(
      session.fn().Fg_getParameterWithType(session.fg(), id("FG_DMASTATUS"), &status, 0, VALTYPE_UINT32), 0);
  EXPECT_EQ(status, 0u);
}

// The tables a loaded configuration computes (the keys and the set itself: ConfigKeys).
TEST_F(KOR_OWN_SUITE(Works), ALoadedConfigurationComputesTheGrayTable) {
  const std::string defaults = saved();
  ASSERT_EQ(set("FG_PIXELFORMAT", 259), 0);
  ASSERT_EQ(set("FG_PROCESSING_GAMMA", 2.0), 0);
  ASSERT_EQ(set("FG_PROCESSING_INVERT", 1), 0);
  const std::string changed = saved();
  ASSERT_EQ(loadText(defaults), 0);
  EXPECT_EQ(lutTable()[1], 1u);
  ASSERT_EQ(loadText(changed), 0);
  EXPECT_EQ(getInt("FG_PIXELFORMAT"), 259);
  EXPECT_EQ(lutTable()[1], 65535u - 256u);
}

// A refused value keeps its value from before the load while the other keys are applied (a
// file without a key the load reads: ConfigKeys).
TEST_F(KOR_OWN_SUITE(Works), ARefusedValueKeepsItsValueFromBeforeTheLoad) {
  const std::string before = saved();
  ASSERT_EQ(loadText(withValue(withValue(before, "FG_WIDTH", "1020"), "FG_PROCESSING_GAMMA", "2")), 0);
  EXPECT_EQ(getInt("FG_WIDTH"), 1024);
  EXPECT_EQ(getDouble("FG_PROCESSING_GAMMA"), 2.0);
  EXPECT_EQ(lutTable()[16384], 32768u);
}

}  // namespace
