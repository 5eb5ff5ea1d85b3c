// Pixel and output format handlers: checks, the design writes in order, the shift rules,
// restores, and a refused output format that leaves the design untouched.
#include <gtest/gtest.h>

#include "handler_cases.h"
#include "handler_fixture.h"

namespace {

using kor_test::designWrites;
using kor_test::thrownCode;
using Strings = std::vector<std::string>;

// The deliverable's output formats of 8, 10, 14 and 16 bits (Color 24 to 48bit or Gray 8 to
// 16bit).
constexpr int32_t kOut8 = kor_cases::kOutputFormat8, kOut10 = kor_cases::kOutputFormat10,
                  kOut14 = kor_cases::kOutputFormat14, kOut16 = kor_cases::kOutputFormat16;
constexpr int32_t kRightAligned = 0, kLeftAligned = 1, kCustom = 2;

class FormatHandlers : public kor_test::HandlerFixture {
 protected:
  void SetUp() override {
    HandlerFixture::SetUp();
    // A selector with 16-bit inputs: the 8-bit format, the 10-bit one (no trash switch) and the
    // 16-bit one.
    FgQvWrapperImpl& a = applet();
    a.outputFormatMaxBits = 16;
    a.outputFormatInputCount = 3;
    a.outputFormatInputs[0] = {kOut8, 8, true, designId(trash(0))};
    a.outputFormatInputs[1] = {kOut10, 10, false, 0};
    a.outputFormatInputs[2] = {kOut16, 16, true, designId(trash(2))};
  }
  static const char* trash(int input) {
    static const std::string names[] = {
        "Device1_Process0_OutputFormat_Convert0_VirtualTrash_EnableTrash_Value",
        "Device1_Process0_OutputFormat_Convert1_VirtualTrash_EnableTrash_Value",
        "Device1_Process0_OutputFormat_Convert2_VirtualTrash_EnableTrash_Value"};
    return names[input].c_str();
  }
  Strings writes() { return designWrites("Device1_Process0_OutputFormat_"); }
  // The shift written by the last output-format apply.
  std::string shift() {
    return moxtest::writesOf("Device1_Process0_OutputFormat_DynamicShift_Shift_Value").back();
  }
};

TEST_F(FormatHandlers, OutputFormatWritesTrashSwitchesShiftAndSource) {
  applet().set_sdk_param_FG_FORMAT_P0(kOut16, true);
  EXPECT_EQ(writes(),
            (Strings{"Convert0_VirtualTrash_EnableTrash_Value=1", "Convert2_VirtualTrash_EnableTrash_Value=0",
                     "DynamicShift_Shift_Value=0", "FG_FORMAT_SelectSource=2"}));
  EXPECT_EQ(applet().value_FG_FORMAT, kOut16);
  EXPECT_EQ(recordMaximum(FG_CUSTOM_BIT_SHIFT_RIGHT), 15u);
}

TEST_F(FormatHandlers, ShiftByAlignment) {
  struct Row {
    int32_t format, alignment;
    uint32_t custom;
    const char* shift;
  };
  const Row rows[] = {
      {kOut8, kLeftAligned, 0, "8"},   // 16 - 8
      {kOut8, kRightAligned, 0, "8"},  // 8 bits are kept whole
      {kOut8, kCustom, 3, "11"},       // 16 - 8 + 3
      {kOut16, kRightAligned, 0,
       kor_cases::kRightAligned16BitShift},  // 16 less the bits right alignment keeps
      {kOut16, kLeftAligned, 0, "0"},
  };
  for (const Row& r : rows) {
    applet().value_FG_BITALIGNMENT = r.alignment;
    applet().value_FG_CUSTOM_BIT_SHIFT_RIGHT = r.custom;
    applet().set_sdk_param_FG_FORMAT_P0(r.format, true);
    EXPECT_EQ(shift(), r.shift) << r.format << " " << r.alignment;
  }
}

TEST_F(FormatHandlers, RefusedFormatLeavesTheDesignUntouched) {
  applet().set_sdk_param_FG_FORMAT_P0(kOut8, true);
  MoxTest_clearJournal();
  // No input delivers the 14-bit format: nothing is written, not even the trash switches.
  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_FORMAT_P0(kOut14, true); }), ERR_OUT_OF_RANGE);
  EXPECT_EQ(applet().value_FG_FORMAT, kOut8);
  EXPECT_TRUE(designWrites().empty());
  // A value outside the table is refused before the store.
  EXPECT_EQ(
      thrownCode([&] { applet().set_sdk_param_FG_FORMAT_P0(kor_cases::kOutputFormatOutsideTable, true); }),
      ERR_OUT_OF_RANGE);
  // Without inputs every format is refused.
  applet().outputFormatInputCount = 0;
  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_FORMAT_P0(kOut8, true); }), ERR_OUT_OF_RANGE);
  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_FORMAT_P0(kOut8, false); }), 0);
  EXPECT_TRUE(designWrites().empty());
}

TEST_F(FormatHandlers, CustomShiftReachingTheInputWidthIsRefusedBeforeAnyWrite) {
  applet().set_sdk_param_FG_FORMAT_P0(kOut16, true);
  applet().set_sdk_param_FG_CUSTOM_BIT_SHIFT_RIGHT_P0(15, true);  // left aligned: stored, shift unchanged
  applet().set_sdk_param_FG_FORMAT_P0(kOut8, true);
  MoxTest_clearJournal();
  // Custom: 16 - 8 + 15 = 23 is not below 16.
  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_BITALIGNMENT_P0(kCustom, true); }), ERR_OUT_OF_RANGE);
  EXPECT_EQ(applet().value_FG_BITALIGNMENT, kLeftAligned);
  EXPECT_EQ(applet().value_FG_FORMAT, kOut8);
  EXPECT_TRUE(designWrites().empty());
}

// A selector narrower than the format (MaxBits "08" under a 16-bit format) gives an aligned shift
// below 0: refused before anything is written, the format kept.
TEST_F(FormatHandlers, ShiftBelowZeroIsRefusedBeforeAnyWrite) {
  applet().set_sdk_param_FG_FORMAT_P0(kOut8, true);
  ASSERT_EQ(moxtest::presetText("Device1_Process0_OutputFormat_FG_FORMAT_MaxBits", "08"), 0);
  applet().readOutputFormatInputs();  // the design's own inputs, of 8 to 16 bits
  ASSERT_EQ(applet().outputFormatMaxBits, 8);
  MoxTest_clearJournal();
  for (int32_t alignment : {kLeftAligned, kRightAligned}) {
    SCOPED_TRACE(alignment);
    applet().value_FG_BITALIGNMENT = alignment;
    EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_FORMAT_P0(kOut16, true); }), ERR_OUT_OF_RANGE);
    EXPECT_EQ(applet().value_FG_FORMAT, kOut8);
    EXPECT_TRUE(designWrites().empty());
    // The 8-bit format fits the 8-bit selector: shift 0.
    applet().set_sdk_param_FG_FORMAT_P0(kOut8, true);
    EXPECT_EQ(shift(), "0");
    MoxTest_clearJournal();
  }
}

TEST_F(FormatHandlers, CustomShiftMaximumFollowsTheFormat) {
  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_CUSTOM_BIT_SHIFT_RIGHT_P0(8, true); }),
            ERR_OUT_OF_RANGE);
  EXPECT_TRUE(designWrites().empty());
  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_CUSTOM_BIT_SHIFT_RIGHT_P0(7, true); }), 0);
  applet().set_sdk_param_FG_FORMAT_P0(kOut16, true);
  EXPECT_EQ(recordMaximum(FG_CUSTOM_BIT_SHIFT_RIGHT), 15u);
  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_CUSTOM_BIT_SHIFT_RIGHT_P0(15, true); }), 0);
  EXPECT_EQ(applet().value_FG_CUSTOM_BIT_SHIFT_RIGHT, 15u);
  // A format without a rule for the shift.
  applet().value_FG_FORMAT = 408;
  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_CUSTOM_BIT_SHIFT_RIGHT_P0(0, true); }), ERR_INTERNAL);
}

TEST_F(FormatHandlers, TwoInputsOfOneFormatBothPassAndTheLastIsSelected) {
  applet().outputFormatInputs[2] = {kOut8, 8, true, designId(trash(2))};
  applet().set_sdk_param_FG_FORMAT_P0(kOut8, true);
  EXPECT_EQ(writes(),
            (Strings{"Convert0_VirtualTrash_EnableTrash_Value=0", "Convert2_VirtualTrash_EnableTrash_Value=0",
                     "DynamicShift_Shift_Value=8", "FG_FORMAT_SelectSource=2"}));
}

TEST_F(FormatHandlers, FailedWritesRestoreTheHandlersOwnValue) {
  // A trash switch that cannot be written is an internal fault, whatever the SDK said.
  failNext(trash(2), -4711);
  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_FORMAT_P0(kOut16, true); }), ERR_INTERNAL);
  EXPECT_EQ(applet().value_FG_FORMAT, kOut8);
  // The select source passes the SDK's code on; alignment and shift restore only themselves.
  failNext("Device1_Process0_OutputFormat_FG_FORMAT_SelectSource", -4711, MOX_OP_WRITE, 2);
  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_BITALIGNMENT_P0(kRightAligned, true); }), -4711);
  EXPECT_EQ(applet().value_FG_BITALIGNMENT, kLeftAligned);
  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_CUSTOM_BIT_SHIFT_RIGHT_P0(5, false); }), 0);
  EXPECT_EQ(applet().value_FG_CUSTOM_BIT_SHIFT_RIGHT, 0u);
  EXPECT_EQ(applet().value_FG_FORMAT, kOut8);
  // An alignment without a rule (a loaded value the handlers never stored).
  applet().value_FG_BITALIGNMENT = 7;
  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_FORMAT_P0(kOut8, true); }), ERR_INTERNAL);
}

TEST_F(FormatHandlers, PixelFormatOutsideTheTableIsRefusedFirst) {
  for (int32_t refused : kor_cases::kRefusedPixelFormats)
    EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_PIXELFORMAT_P0(refused, true); }), ERR_OUT_OF_RANGE)
        << refused;
  EXPECT_EQ(applet().value_FG_PIXELFORMAT, kor_cases::kStartPixelFormat);
  EXPECT_TRUE(designWrites().empty());
}

#if KOR_GEOMETRY_BAYER

TEST_F(FormatHandlers, BayerRG12WritesWidthPhaseGeometryAndNewLimits) {
  presetU32("Device1_Process0_Buffer_0_DRAM_DRAM_A_0_RamAddressWidth", 10);
  presetU32("Device1_Process0_Buffer_0_DRAM_DRAM_A_0_RamDataWidth", 8);
  presetU32("Device1_Process0_Buffer_0_LinkPixelSpace_Parallelism", 8);
  applet().set_sdk_param_FG_HEIGHT_P0(64, true);
  applet().set_sdk_param_FG_SENSORHEIGHT_P0(64, true);
  applet().set_sdk_param_FG_VANTAGEPOINT_P0(2, true);
  EXPECT_EQ(recordMaximum(FG_WIDTH), 28u);  // 8 bits per pixel
  MoxTest_clearJournal();

  applet().set_sdk_param_FG_PIXELFORMAT_P0(803, true);  // BayerRG12: pattern 2
  EXPECT_EQ(designWrites("Device1_Process0_"),
            (Strings{"Buffer_0_PixelFormat=12", "Bayer_White_BayerInit=0", "Bayer_Bayer_BayerInit=0",
                     "Buffer_0_SensorWidth=1024", "Buffer_0_XMirror=0", "Buffer_0_YMirror=1",
                     "Buffer_0_SensorHeight=64", "Buffer_0_PixelFormat=12", "Buffer_0_XLength=1024",
                     "Buffer_0_XOffset=0", "Buffer_0_YLength=64", "Buffer_0_YOffset=0"}));
  EXPECT_EQ(applet().bayerPattern, 2);
  EXPECT_EQ(recordMaximum(FG_WIDTH), 19u);  // 12 bits per pixel: 1365 / 71
}

TEST_F(FormatHandlers, FailedPixelFormatKeepsFormatAndPattern) {
  applet().bayerPattern = 3;
  failNext("Device1_Process0_Buffer_0_XLength", -4711);
  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_PIXELFORMAT_P0(833, true); }), -4711);
  EXPECT_EQ(applet().value_FG_PIXELFORMAT, 785);
  EXPECT_EQ(applet().bayerPattern, 3);
  // Written before the failure, and kept: the component width and the start phase.
  EXPECT_EQ(moxtest::writesOf("Device1_Process0_Buffer_0_PixelFormat"), (Strings{"8", "8"}));
}

#endif  // KOR_GEOMETRY_BAYER

TEST(OutputFormatWords, DesignWordsGiveFormatAndWidth) {
  const auto* col24 = FgQvWrapperImpl::findOutputFormatWord("FG_COL24");
  ASSERT_NE(col24, nullptr);
  EXPECT_EQ(col24->format, 2);
  EXPECT_EQ(col24->outBits, 8);
  const auto* rgbx64 = FgQvWrapperImpl::findOutputFormatWord("FG_RGBX64");
  ASSERT_NE(rgbx64, nullptr);
  EXPECT_EQ(rgbx64->format, 416);
  EXPECT_EQ(rgbx64->outBits, 16);
  EXPECT_EQ(FgQvWrapperImpl::findOutputFormatWord("fg_col24"), nullptr);
  EXPECT_EQ(FgQvWrapperImpl::findOutputFormatWord(nullptr), nullptr);
}

}  // namespace
