// Geometry handlers: every check with its code, nothing stored or written on refusal, and the
// old value back after a failed design write.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <functional>

#include "handler_fixture.h"

namespace {

using kor_test::designWrites;
using kor_test::thrownCode;

// The seven geometry values, to show that a refusal changed none of them.
std::array<int64_t, 7> geometryOf(const FgQvWrapperImpl& a) {
  return {a.value_FG_SENSORWIDTH, a.value_FG_SENSORHEIGHT, a.value_FG_WIDTH,       a.value_FG_HEIGHT,
          a.value_FG_XOFFSET,     a.value_FG_YOFFSET,      a.value_FG_VANTAGEPOINT};
}

using Setter = std::function<void(FgQvWrapperImpl&, bool)>;
struct Case {
  const char* what;
  Setter set;
  int code;  // 0: accepted
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.what;
}

// A call of a handler with a value, for the table below.
template <class T>
Setter call(void (FgQvWrapperImpl::*handler)(T, bool), T value) {
  return [handler, value](FgQvWrapperImpl& a, bool throwErrors) { (a.*handler)(value, throwErrors); };
}
Setter width(uint32_t v) {
  return call(&FgQvWrapperImpl::set_sdk_param_FG_WIDTH_P0, v);
}
Setter height(uint32_t v) {
  return call(&FgQvWrapperImpl::set_sdk_param_FG_HEIGHT_P0, v);
}
Setter xOffset(uint32_t v) {
  return call(&FgQvWrapperImpl::set_sdk_param_FG_XOFFSET_P0, v);
}
Setter yOffset(uint32_t v) {
  return call(&FgQvWrapperImpl::set_sdk_param_FG_YOFFSET_P0, v);
}
Setter sensorWidth(uint32_t v) {
  return call(&FgQvWrapperImpl::set_sdk_param_FG_SENSORWIDTH_P0, v);
}
Setter sensorHeight(uint32_t v) {
  return call(&FgQvWrapperImpl::set_sdk_param_FG_SENSORHEIGHT_P0, v);
}
Setter vantage(int32_t v) {
  return call(&FgQvWrapperImpl::set_sdk_param_FG_VANTAGEPOINT_P0, v);
}

class GeometryChecks : public kor_test::HandlerFixture, public ::testing::WithParamInterface<Case> {};

// From the start values: Top-Left, sensor 1024 x 1024, region 1024 x 1024 at 0, 0.
TEST_P(GeometryChecks, RefusalsChangeNothingAcceptedValuesAreStored) {
  const Case& c = GetParam();
  const auto before = geometryOf(applet());
  EXPECT_EQ(thrownCode([&] { c.set(applet(), true); }), c.code) << c.what;
  if (c.code != 0) {
    EXPECT_EQ(geometryOf(applet()), before) << c.what;
    EXPECT_TRUE(designWrites().empty()) << c.what;
    // Without throwErrors the same refusal returns quietly.
    EXPECT_EQ(thrownCode([&] { c.set(applet(), false); }), 0) << c.what;
    EXPECT_EQ(geometryOf(applet()), before) << c.what;
  } else {
    EXPECT_NE(geometryOf(applet()), before) << c.what;
    EXPECT_FALSE(designWrites().empty()) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(
    StartValues, GeometryChecks,
    ::testing::Values(Case{"width 8: below 16", width(8), ERR_OUT_OF_RANGE},
                      Case{"width 20: off the step of 8", width(20), ERR_BAD_ALIGNMENT},
                      Case{"width 16 fits", width(16), 0},
                      Case{"width 16384 fits at x offset 0", width(16384), 0},
                      Case{"width 16388: maximum before step", width(16388), ERR_OUT_OF_RANGE},
                      Case{"width 16392: above 16384", width(16392), ERR_OUT_OF_RANGE},
                      Case{"sensor width 15", sensorWidth(15), ERR_OUT_OF_RANGE},
                      Case{"sensor width 16384", sensorWidth(16384), 0},
                      Case{"sensor width 16385", sensorWidth(16385), ERR_OUT_OF_RANGE},
                      Case{"sensor height 3", sensorHeight(3), ERR_OUT_OF_RANGE},
                      Case{"sensor height 65535", sensorHeight(65535), 0},
                      Case{"sensor height 65536", sensorHeight(65536), ERR_OUT_OF_RANGE},
                      Case{"height 3", height(3), ERR_OUT_OF_RANGE},
                      Case{"height 65535 at y offset 0", height(65535), 0},
                      Case{"height 65536", height(65536), ERR_OUT_OF_RANGE},
                      Case{"x offset 4: off the step", xOffset(4), ERR_BAD_ALIGNMENT},
                      Case{"x offset 15360 = 16384 - width", xOffset(15360), 0},
                      Case{"x offset 15368", xOffset(15368), ERR_OUT_OF_RANGE},
                      Case{"y offset 64511 = 65535 - height", yOffset(64511), 0},
                      Case{"y offset 64512", yOffset(64512), ERR_OUT_OF_RANGE},
                      Case{"vantage point 4", vantage(4), ERR_OUT_OF_RANGE},
                      Case{"vantage point -1", vantage(-1), ERR_OUT_OF_RANGE},
                      Case{"vantage point Bottom-Right fits 1024 x 1024", vantage(3), 0}),
    [](const ::testing::TestParamInfo<Case>& info) {
      std::string name;
      for (const char* c = info.param.what; *c != '\0' && *c != ':'; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return name;
    });

using GeometryHandlers = kor_test::HandlerFixture;

TEST_F(GeometryHandlers, TopRightRefusedWhileTheRegionExceedsTheSensor) {
  applet().set_sdk_param_FG_SENSORWIDTH_P0(512, true);  // Top-Left: the sensor width bounds nothing
  MoxTest_clearJournal();
  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_VANTAGEPOINT_P0(1, true); }), ERR_OUT_OF_RANGE);
  EXPECT_EQ(applet().value_FG_VANTAGEPOINT, 0);
  EXPECT_TRUE(designWrites().empty());
}

TEST_F(GeometryHandlers, BottomLeftRefusedWhileTheRegionExceedsTheSensor) {
  applet().set_sdk_param_FG_SENSORHEIGHT_P0(512, true);
  MoxTest_clearJournal();
  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_VANTAGEPOINT_P0(2, true); }), ERR_OUT_OF_RANGE);
  EXPECT_EQ(applet().value_FG_VANTAGEPOINT, 0);
  EXPECT_TRUE(designWrites().empty());
}

TEST_F(GeometryHandlers, RightVantagePointBoundsTheSensorWidthByTheRegion) {
  applet().set_sdk_param_FG_VANTAGEPOINT_P0(1, true);
  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_SENSORWIDTH_P0(1016, true); }), ERR_OUT_OF_RANGE);
  EXPECT_EQ(applet().value_FG_SENSORWIDTH, 1024u);
  // Left vantage points let the sensor be narrower than the region.
  applet().set_sdk_param_FG_VANTAGEPOINT_P0(0, true);
  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_SENSORWIDTH_P0(1016, true); }), 0);
}

TEST_F(GeometryHandlers, FailedMirrorWriteKeepsEarlierWritesAndRestoresTheVantagePoint) {
  const uint32_t widthMaximum = recordMaximum(FG_WIDTH);
  failNext("Device1_Process0_Buffer_0_XMirror", -4711);
  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_VANTAGEPOINT_P0(3, true); }), -4711);
  EXPECT_EQ(applet().value_FG_VANTAGEPOINT, 0);
  // From a top vantage point the sensor height comes before the mirrors.
  EXPECT_EQ(designWrites("Device1_Process0_"),
            (std::vector<std::string>{"Buffer_0_SensorWidth=1024", "Buffer_0_SensorHeight=1024"}));
  EXPECT_EQ(recordMaximum(FG_WIDTH), widthMaximum);

  MoxTest_clearJournal();
  failNext("Device1_Process0_Buffer_0_XMirror", -4711);
  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_VANTAGEPOINT_P0(3, false); }), 0);
  EXPECT_EQ(applet().value_FG_VANTAGEPOINT, 0);
  EXPECT_EQ(designWrites().size(), 2u);
}

TEST_F(GeometryHandlers, FailedWriteRestoresEachHandlersOwnValue) {
  struct Step {
    const char* failing;
    Setter set;
    std::function<int64_t(const FgQvWrapperImpl&)> value;
  };
  const Step steps[] = {
      {"Device1_Process0_Buffer_0_XLength", width(512), [](auto& a) { return a.value_FG_WIDTH; }},
      {"Device1_Process0_Buffer_0_YLength", height(512), [](auto& a) { return a.value_FG_HEIGHT; }},
      {"Device1_Process0_Buffer_0_XOffset", xOffset(8), [](auto& a) { return a.value_FG_XOFFSET; }},
      {"Device1_Process0_Buffer_0_YOffset", yOffset(8), [](auto& a) { return a.value_FG_YOFFSET; }},
      {"Device1_Process0_Buffer_0_SensorWidth", sensorWidth(2048),
       [](auto& a) { return a.value_FG_SENSORWIDTH; }},
      {"Device1_Process0_Bayer_Bayer_BayerInit", sensorHeight(2048),
       [](auto& a) { return a.value_FG_SENSORHEIGHT; }},
  };
  for (const Step& step : steps) {
    const int64_t before = step.value(applet());
    failNext(step.failing, -4711);
    EXPECT_EQ(thrownCode([&] { step.set(applet(), true); }), -4711) << step.failing;
    EXPECT_EQ(step.value(applet()), before) << step.failing;
    EXPECT_EQ(MoxTest_pendingFaults(), 0) << step.failing;
  }
}

TEST_F(GeometryHandlers, FailedMemoryReadRefusesBeforeAnythingIsStored) {
  presetU32("Device1_Process0_Buffer_0_DRAM_DRAM_A_0_RamAddressWidth", 27);
  presetU32("Device1_Process0_Buffer_0_DRAM_DRAM_A_0_RamDataWidth", 512);
  applet().set_sdk_param_FG_VANTAGEPOINT_P0(2, true);  // Bottom-Left: the width limit reads the memory
  MoxTest_clearJournal();
  failNext("Device1_Process0_Buffer_0_DRAM_DRAM_A_0_RamDataWidth", -4712, MOX_OP_READ);
  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_WIDTH_P0(512, true); }), -4712);
  EXPECT_EQ(applet().value_FG_WIDTH, 1024u);
  EXPECT_TRUE(designWrites().empty());
}

}  // namespace
