// Camera simulator size: widths applied in whole ticks, the maxima of width, line gap, height and
// frame gap in each speed mode, the range updates and the checks that write nothing.
#include <gtest/gtest.h>

#include "simulator_fixture.h"

namespace {

using kor_test::kFrameRateMode;
using kor_test::kLineLimit;
using kor_test::kLineRateMode;
using kor_test::kPixelClock;
using kor_test::kPixelFrequencyMode;
using kor_test::kTicksPerSecond;
using kor_test::thrownCode;
using Strings = std::vector<std::string>;

using kor_cases::kSimulatorFrameLimit;

class SimulatorSize : public kor_test::SimulatorFixture {
 protected:
  // Line Rate mode with a line period of 2000 ticks.
  void lineRateOf2000Ticks() {
    selectMode(kLineRateMode);
    applet().set_sdk_param_FG_CAMERASIMULATOR_LINERATE_P0(kTicksPerSecond / 2000, true);
    ASSERT_EQ(design("PixelFrequency_SequenceLength_ImageWidth"), "2000");
    MoxTest_clearJournal();
  }
};

TEST_F(SimulatorSize, WidthIsAppliedInWholeTicks) {
  selectMode(kPixelFrequencyMode);
  applet().set_sdk_param_FG_CAMERASIMULATOR_WIDTH_P0(1001, true);
  EXPECT_EQ(writes(), (Strings{"Size_ImageWidth=126", "LineGap_Number=126"}));
  EXPECT_EQ(get(&FgQvWrapperImpl::get_sdk_param_FG_CAMERASIMULATOR_WIDTH_P0), 1008u);
  EXPECT_EQ(applet().value_FG_CAMERASIMULATOR_WIDTH, 1001u);
  // The rate ranges follow the applied width.
  EXPECT_DOUBLE_EQ(doubleMaximum(FG_CAMERASIMULATOR_LINERATE), kPixelClock / 1016);
  EXPECT_DOUBLE_EQ(doubleMaximum(FG_CAMERASIMULATOR_FRAMERATE), kPixelClock / (1016.0 * 1024));
  EXPECT_EQ(recordMaximum(FG_CAMERASIMULATOR_LINE_GAP), kLineLimit - 1008);
}

TEST_F(SimulatorSize, ZeroSizesAreRefusedAndZeroGapsAccepted) {
  selectMode(kPixelFrequencyMode);
  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_CAMERASIMULATOR_WIDTH_P0(0, true); }),
            ERR_OUT_OF_RANGE);
  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_CAMERASIMULATOR_HEIGHT_P0(0, true); }),
            ERR_OUT_OF_RANGE);
  EXPECT_TRUE(writes().empty());
  applet().set_sdk_param_FG_CAMERASIMULATOR_LINE_GAP_P0(0, true);
  applet().set_sdk_param_FG_CAMERASIMULATOR_FRAME_GAP_P0(0, true);
  EXPECT_EQ(writes(), (Strings{"Size_ImageWidth=128", "LineGap_Number=128", "Size_ImageHeight=1024",
                               "FrameGap_Number=1024"}));
}

TEST_F(SimulatorSize, PixelFrequencyWidthLeavesRoomForTheLineGap) {
  selectMode(kPixelFrequencyMode);
  applet().set_sdk_param_FG_CAMERASIMULATOR_LINE_GAP_P0(16, true);
  const uint32_t widest = kLineLimit - 16;
  EXPECT_EQ(recordMaximum(FG_CAMERASIMULATOR_WIDTH), widest);
  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_CAMERASIMULATOR_WIDTH_P0(widest + 1, true); }),
            ERR_OUT_OF_RANGE);
  applet().set_sdk_param_FG_CAMERASIMULATOR_WIDTH_P0(widest - 7, true);
  EXPECT_EQ(applet().simulatorWidth, widest);
  EXPECT_EQ(design("Size_ImageWidth"), std::to_string(kLineLimit / 8));
  EXPECT_EQ(recordMaximum(FG_CAMERASIMULATOR_LINE_GAP), 16u);
}

TEST_F(SimulatorSize, GapsOutsidePixelFrequencyModeAreZeroOnly) {
  struct Row {
    int32_t mode;
    uint32_t lineGapMaximum, frameGapMaximum;
  };
  // In Line Rate mode the widest line of the start line period less the width.
  const uint32_t lineRateGap = kor_cases::kSimulatorStartLineWidthMaximum - 1024;
  for (const Row& r : {Row{kLineRateMode, lineRateGap, 0u}, Row{kFrameRateMode, 0u, 0u}}) {
    selectMode(r.mode);
    EXPECT_EQ(recordMaximum(FG_CAMERASIMULATOR_FRAME_GAP), r.frameGapMaximum) << r.mode;
    EXPECT_EQ(recordMaximum(FG_CAMERASIMULATOR_LINE_GAP), r.lineGapMaximum) << r.mode;
    EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_CAMERASIMULATOR_FRAME_GAP_P0(1, true); }),
              ERR_OUT_OF_RANGE);
    EXPECT_EQ(thrownCode(
                  [&] { applet().set_sdk_param_FG_CAMERASIMULATOR_LINE_GAP_P0(r.lineGapMaximum + 1, true); }),
              ERR_OUT_OF_RANGE);
    EXPECT_TRUE(writes().empty());
    applet().set_sdk_param_FG_CAMERASIMULATOR_FRAME_GAP_P0(0, true);
    applet().set_sdk_param_FG_CAMERASIMULATOR_LINE_GAP_P0(0, true);
    // The gaps read back 0 where the mode has none.
    EXPECT_EQ(get(&FgQvWrapperImpl::get_sdk_param_FG_CAMERASIMULATOR_LINE_GAP_P0), 0u);
  }
}

TEST_F(SimulatorSize, LineRateWidthFitsTheLinePeriod) {
  lineRateOf2000Ticks();
  // 2000 ticks of 8 pixels less the line overhead: 15992, computed in double.
  EXPECT_EQ(recordMaximum(FG_CAMERASIMULATOR_WIDTH), 15992u);
  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_CAMERASIMULATOR_WIDTH_P0(15993, true); }),
            ERR_OUT_OF_RANGE);
  applet().set_sdk_param_FG_CAMERASIMULATOR_WIDTH_P0(15992, true);
  EXPECT_EQ(applet().simulatorWidth, 15992u);
  applet().set_sdk_param_FG_CAMERASIMULATOR_WIDTH_P0(1024, true);
  EXPECT_EQ(recordMaximum(FG_CAMERASIMULATOR_LINE_GAP), 14968u);
}

// A rate at its own maximum leaves a line period that the width in force fills exactly; the
// truncated quotient of the width maximum would make that width a pixel too wide. The maxima
// never fall below the width and height in force, so what a parameter reads it takes again.
TEST_F(SimulatorSize, RatesAtTheirMaximumKeepTheSizesInForceWithinReach) {
  selectMode(kFrameRateMode);
  applet().set_sdk_param_FG_CAMERASIMULATOR_FRAMERATE_P0(kPixelClock / (1032.0 * 1024), true);
  ASSERT_EQ(design("PixelFrequency_SequenceLength_ImageWidth"), "129");
  EXPECT_EQ(recordMaximum(FG_CAMERASIMULATOR_WIDTH), 1024u);
  EXPECT_EQ(recordMaximum(FG_CAMERASIMULATOR_HEIGHT), 1024u);
  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_CAMERASIMULATOR_WIDTH_P0(1024, true); }), 0);
  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_CAMERASIMULATOR_HEIGHT_P0(1024, true); }), 0);

  selectMode(kLineRateMode);
  applet().set_sdk_param_FG_CAMERASIMULATOR_LINERATE_P0(kPixelClock / 1032, true);
  ASSERT_EQ(design("PixelFrequency_SequenceLength_ImageWidth"), "129");
  EXPECT_EQ(recordMaximum(FG_CAMERASIMULATOR_WIDTH), 1024u);
  applet().set_sdk_param_FG_CAMERASIMULATOR_WIDTH_P0(1024, true);
  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_CAMERASIMULATOR_WIDTH_P0(1025, true); }),
            ERR_OUT_OF_RANGE);
}

// The frame gap applies in Pixel Frequency mode only: Line Rate mode takes 0, the one value its
// frame-gap setting accepts there, so the gap it reads (and a configuration file saves) can be set
// again. The requested gap comes back with Pixel Frequency mode.
TEST_F(SimulatorSize, LineRateModeTakesNoFrameGap) {
  selectMode(kPixelFrequencyMode);
  applet().set_sdk_param_FG_CAMERASIMULATOR_FRAME_GAP_P0(100, true);
  selectMode(kLineRateMode);
  EXPECT_EQ(design("Size_ImageHeight"), "1024");
  EXPECT_EQ(get(&FgQvWrapperImpl::get_sdk_param_FG_CAMERASIMULATOR_FRAME_GAP_P0), 0u);
  EXPECT_EQ(recordMaximum(FG_CAMERASIMULATOR_FRAME_GAP), 0u);
  EXPECT_EQ(recordMaximum(FG_CAMERASIMULATOR_HEIGHT), kSimulatorFrameLimit);
  EXPECT_DOUBLE_EQ(get(&FgQvWrapperImpl::get_sdk_param_FG_CAMERASIMULATOR_FRAMERATE_P0),
                   get(&FgQvWrapperImpl::get_sdk_param_FG_CAMERASIMULATOR_LINERATE_P0) / 1024);
  applet().set_sdk_param_FG_CAMERASIMULATOR_SELECT_MODE_P0(kPixelFrequencyMode, true);
  EXPECT_EQ(get(&FgQvWrapperImpl::get_sdk_param_FG_CAMERASIMULATOR_FRAME_GAP_P0), 100u);
  EXPECT_EQ(design("Size_ImageHeight"), "1124");
}

TEST_F(SimulatorSize, FailedLinePeriodReadStoresNothing) {
  lineRateOf2000Ticks();
  failNext("Device1_Process0_CameraSimulator_PixelFrequency_SequenceLength_ImageWidth", -91, MOX_OP_READ);
  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_CAMERASIMULATOR_WIDTH_P0(512, true); }), -91);
  EXPECT_EQ(applet().value_FG_CAMERASIMULATOR_WIDTH, 1024u);
  EXPECT_TRUE(writes().empty());
  // A range update swallows the same failure and keeps the maximum.
  failNext("Device1_Process0_CameraSimulator_PixelFrequency_SequenceLength_ImageWidth", -91, MOX_OP_READ);
  applet().update_dynamic_range_FG_CAMERASIMULATOR_WIDTH_P0();
  EXPECT_EQ(recordMaximum(FG_CAMERASIMULATOR_WIDTH), 15992u);
}

TEST_F(SimulatorSize, FrameGapSettingAndTheHeightMaximum) {
  selectMode(kPixelFrequencyMode);
  applet().set_sdk_param_FG_CAMERASIMULATOR_FRAME_GAP_P0(100, true);
  EXPECT_EQ(writes(), (Strings{"Size_ImageHeight=1124", "FrameGap_Number=1024"}));
  EXPECT_EQ(recordMaximum(FG_CAMERASIMULATOR_HEIGHT), 65436u);
  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_CAMERASIMULATOR_HEIGHT_P0(65437, true); }),
            ERR_OUT_OF_RANGE);
  applet().set_sdk_param_FG_CAMERASIMULATOR_HEIGHT_P0(65436, true);
  EXPECT_EQ(applet().simulatorHeight, 65436u);
  EXPECT_EQ(recordMaximum(FG_CAMERASIMULATOR_FRAME_GAP), 100u);
  EXPECT_EQ(get(&FgQvWrapperImpl::get_sdk_param_FG_CAMERASIMULATOR_FRAME_GAP_P0), 100u);
}

TEST_F(SimulatorSize, FrameRateHeightFitsTheFramePeriod) {
  selectMode(kFrameRateMode);
  applet().set_sdk_param_FG_CAMERASIMULATOR_FRAMERATE_P0(kTicksPerSecond / 625000, true);
  // Lines of 610 ticks: a frame of 1024 lines holds 4997120 pixels, 4842 lines of 1024 + 8.
  EXPECT_EQ(design("PixelFrequency_SequenceLength_ImageWidth"), "610");
  EXPECT_EQ(recordMaximum(FG_CAMERASIMULATOR_HEIGHT), 4842u);
  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_CAMERASIMULATOR_HEIGHT_P0(4843, true); }),
            ERR_OUT_OF_RANGE);
}

TEST_F(SimulatorSize, LoadedGapBeyondTheLineIsRefusedNotWrapped) {
  // A configuration file can store any gap; the speed mode refuses it before writing anything.
  applet().value_FG_CAMERASIMULATOR_LINE_GAP = 0xFFFFFFFFu;
  EXPECT_EQ(thrownCode(
                [&] { applet().set_sdk_param_FG_CAMERASIMULATOR_SELECT_MODE_P0(kPixelFrequencyMode, true); }),
            ERR_OUT_OF_RANGE);
  EXPECT_EQ(applet().simulatorLineGap, 0u);
  EXPECT_EQ(writes(), Strings{});
  // Rounded up to whole ticks, a gap near 2^32 must not wrap to 0 in the line-size routine.
  EXPECT_EQ(thrownCode([&] { applet().setWidth_P0(applet().simulatorWidth, 0xFFFFFFFFu); }),
            ERR_OUT_OF_RANGE);
  EXPECT_EQ(applet().simulatorLineGap, 0u);
  EXPECT_EQ(writes(), Strings{});
}

}  // namespace
