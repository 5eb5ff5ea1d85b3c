// The line-scan geometry: height and Y offset of a line stream for top vantage points, bounded
// by the sensor height for bottom ones, handed to the image gate and never to a buffer Y offset;
// the design memory's bounds of width, sensor width and sensor height for bottom vantage points.
#include <gtest/gtest.h>

#include "handler_cases.h"
#include "line_fixture.h"

namespace {

using kor_test::Strings;
using kor_test::thrownCode;

constexpr int kFault = -77;
constexpr int32_t kTopLeft = 0, kBottomLeft = 2, kBottomRight = 3;

class LineGeometry : public kor_test::LineFixture {};

TEST_F(LineGeometry, TopVantagePointsBoundHeightAndYOffsetByTheLineStreamAlone) {
  FgQvWrapperImpl& a = applet();
  a.set_sdk_param_FG_YOFFSET_P0(100, true);
  EXPECT_EQ(recordMaximum(FG_HEIGHT), 8388607u);
  EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_HEIGHT_P0(8388607, true); }), 0);
  EXPECT_EQ(recordMaximum(FG_YOFFSET), 8388607u);
  const auto before = snapshot();
  MoxTest_clearJournal();
  for (uint32_t height : {0u, 8388608u})
    EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_HEIGHT_P0(height, true); }), ERR_OUT_OF_RANGE) << height;
  EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_YOFFSET_P0(8388608, true); }), ERR_OUT_OF_RANGE);
  EXPECT_TRUE(writes().empty());
  EXPECT_EQ(changed(before, snapshot()), Strings{});
  EXPECT_EQ(a.value_FG_HEIGHT, 8388607u);
}

TEST_F(LineGeometry, BottomVantagePointsBoundTheRegionByTheSensorHeight) {
  FgQvWrapperImpl& a = applet();
  a.set_sdk_param_FG_VANTAGEPOINT_P0(kBottomLeft, true);
  a.set_sdk_param_FG_SENSORHEIGHT_P0(4096, true);
  a.set_sdk_param_FG_YOFFSET_P0(96, true);
  EXPECT_EQ(recordMaximum(FG_HEIGHT), 4000u);
  EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_HEIGHT_P0(4001, true); }), ERR_OUT_OF_RANGE);
  EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_HEIGHT_P0(4000, true); }), 0);
  EXPECT_EQ(recordMaximum(FG_YOFFSET), 96u);
  // A sensor height below the region is refused; the old one stays.
  EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_SENSORHEIGHT_P0(4095, true); }), ERR_OUT_OF_RANGE);
  EXPECT_EQ(a.value_FG_SENSORHEIGHT, 4096u);
}

TEST_F(LineGeometry, YOffsetReachesTheDesignOnlyThroughTheGate) {
  FgQvWrapperImpl& a = applet();
  a.set_sdk_param_FG_YOFFSET_P0(10, true);
  EXPECT_EQ(writes(),
            (Strings{"Buffer_0_SensorWidth=1024", "Buffer_0_SensorHeight=1", "Buffer_0_XMirror=0",
                     "Buffer_0_YMirror=0", "Buffer_0_PixelFormat=8", "Buffer_0_XLength=1024",
                     "Buffer_0_XOffset=0", "Buffer_0_YLength=1024", "Trigger_YOffset=0",
                     "Trigger_YLength=1024", "Trigger_YOffset=10", "ImageHeight_ImageHeight=1024"}));
  // A failed gate write puts the offset back.
  failNext("Device1_Process0_ImageHeight_ImageHeight", kFault);
  EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_YOFFSET_P0(20, true); }), kFault);
  EXPECT_EQ(a.value_FG_YOFFSET, 10u);
}

TEST_F(LineGeometry, VantagePointSwitchOrdersSensorHeightAndMirrorsByWhereItLeaves) {
  FgQvWrapperImpl& a = applet();
  a.set_sdk_param_FG_VANTAGEPOINT_P0(kBottomLeft, true);
  Strings w = writes();
  ASSERT_GE(w.size(), 4u);
  EXPECT_EQ(Strings(w.begin() + 1, w.begin() + 4),
            (Strings{"Buffer_0_SensorHeight=1024", "Buffer_0_XMirror=0", "Buffer_0_YMirror=1"}));
  MoxTest_clearJournal();
  a.set_sdk_param_FG_VANTAGEPOINT_P0(kTopLeft, true);
  w = writes();
  ASSERT_GE(w.size(), 4u);
  EXPECT_EQ(Strings(w.begin() + 1, w.begin() + 4),
            (Strings{"Buffer_0_XMirror=0", "Buffer_0_YMirror=0", "Buffer_0_SensorHeight=1"}));
  for (int32_t v : {4, -1})
    EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_VANTAGEPOINT_P0(v, true); }), ERR_OUT_OF_RANGE) << v;
}

TEST_F(LineGeometry, BottomLeftBoundsWidthAndSensorSizeByTheDesignMemory) {
  FgQvWrapperImpl& a = applet();
  a.set_sdk_param_FG_VANTAGEPOINT_P0(kBottomLeft, true);
  a.set_sdk_param_FG_SENSORHEIGHT_P0(100000, true);
  EXPECT_EQ(recordMaximum(FG_WIDTH), kor_cases::kMemoryWidthBound);
  EXPECT_EQ(recordMaximum(FG_SENSORWIDTH), kor_cases::kBottomLeftSensorWidthBound);
  const uint32_t largest = kor_cases::kMemoryWidthBound / kor_cases::kWidthStep * kor_cases::kWidthStep;
  EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_WIDTH_P0(largest + kor_cases::kWidthStep, true); }),
            ERR_OUT_OF_RANGE);
  EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_WIDTH_P0(largest, true); }), 0);
  // Bottom-Right (with the region inside the sensor again) bounds the sensor width as right.
  a.set_sdk_param_FG_WIDTH_P0(1024, true);
  a.set_sdk_param_FG_VANTAGEPOINT_P0(kBottomRight, true);
  EXPECT_EQ(recordMaximum(FG_SENSORWIDTH), kor_cases::kBottomRightSensorWidthBound);

  // The sensor height's bound follows the sensor width.
  a.set_sdk_param_FG_VANTAGEPOINT_P0(kBottomLeft, true);
  a.set_sdk_param_FG_SENSORWIDTH_P0(4096, true);
  EXPECT_EQ(recordMaximum(FG_SENSORHEIGHT), kor_cases::kMemorySensorHeightBound);
  EXPECT_EQ(
      thrownCode([&] { a.set_sdk_param_FG_SENSORHEIGHT_P0(kor_cases::kMemorySensorHeightBound + 1, true); }),
      ERR_OUT_OF_RANGE);
  EXPECT_EQ(
      thrownCode([&] { a.set_sdk_param_FG_SENSORHEIGHT_P0(kor_cases::kMemorySensorHeightBound, true); }), 0);
}

}  // namespace
