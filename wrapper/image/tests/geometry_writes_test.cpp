// Geometry handlers: the buffer-geometry writes in order, the design-memory limit, the Bayer
// start phase and the maxima of the dependent records.
#include <gtest/gtest.h>

#include <climits>

#include "handler_cases.h"
#include "handler_fixture.h"

namespace {

using kor_test::designWrites;
using kor_test::thrownCode;
using Strings = std::vector<std::string>;

// Design parameters that one geometry change writes: the buffer geometry (with the Y offset
// where the buffer takes one), then the Bayer start phase where the deliverable has one.
constexpr size_t kGeometryWrites = 8 + (KOR_GEOMETRY_BUFFER_YOFFSET ? 1 : 0) + (KOR_GEOMETRY_BAYER ? 2 : 0);

class GeometryWrites : public kor_test::HandlerFixture {
 protected:
  void SetUp() override {
    HandlerFixture::SetUp();
    applet().bayerPattern = 3;  // the pattern of BayerGR
  }
  Strings writes() { return designWrites("Device1_Process0_"); }
  // The buffer geometry written (its Y offset last, where the buffer takes one), followed by the
  // start phase where there is one.
  static Strings geometry(Strings buffer, [[maybe_unused]] int phase) {
#if !KOR_GEOMETRY_BUFFER_YOFFSET
    if (!buffer.empty() && buffer.back().rfind("Buffer_0_YOffset=", 0) == 0) buffer.pop_back();
#endif
#if KOR_GEOMETRY_BAYER
    buffer.push_back("Bayer_White_BayerInit=" + std::to_string(phase));
    buffer.push_back("Bayer_Bayer_BayerInit=" + std::to_string(phase));
#endif
    return buffer;
  }
  // The design memory of the worked example (kor_cases::kMemoryExample): 2^(A - 1) words of
  // 4 x 8 bits, link parallelism 8.
  void smallMemory() {
    presetU32("Device1_Process0_Buffer_0_DRAM_DRAM_A_0_RamAddressWidth",
              kor_cases::kMemoryExample.addressWidth);
    presetU32("Device1_Process0_Buffer_0_DRAM_DRAM_A_0_RamDataWidth", 8);
    presetU32("Device1_Process0_Buffer_0_LinkPixelSpace_Parallelism", 8);
  }
};

TEST_F(GeometryWrites, TopLeftGivesTheBufferOnlyWhatTheRegionNeeds) {
  applet().set_sdk_param_FG_XOFFSET_P0(8, true);
  MoxTest_clearJournal();
  applet().set_sdk_param_FG_WIDTH_P0(512, true);
  EXPECT_EQ(writes(), geometry({"Buffer_0_SensorWidth=520", "Buffer_0_SensorHeight=1", "Buffer_0_XMirror=0",
                                "Buffer_0_YMirror=0", "Buffer_0_PixelFormat=8", "Buffer_0_XLength=512",
                                "Buffer_0_XOffset=8", "Buffer_0_YLength=1024", "Buffer_0_YOffset=0"},
                               3));
  // The Y mirror and the start phase are signed design values, the rest unsigned.
  for (const moxtest::Write& w : moxtest::journal()) {
    const bool isSigned =
        w.name.find("YMirror") != std::string::npos || w.name.find("BayerInit") != std::string::npos;
    EXPECT_EQ(w.type, isSigned ? VALTYPE_INT32 : VALTYPE_UINT32) << w.name;
  }
}

TEST_F(GeometryWrites, SensorHeightBeforeTheYMirrorAndBackAfterIt) {
  applet().set_sdk_param_FG_VANTAGEPOINT_P0(2, true);  // Top-Left to Bottom-Left
  EXPECT_EQ(writes(),
            geometry({"Buffer_0_SensorWidth=1024", "Buffer_0_SensorHeight=1024", "Buffer_0_XMirror=0",
                      "Buffer_0_YMirror=1", "Buffer_0_PixelFormat=8", "Buffer_0_XLength=1024",
                      "Buffer_0_XOffset=0", "Buffer_0_YLength=1024", "Buffer_0_YOffset=0"},
                     1));
  MoxTest_clearJournal();
  applet().set_sdk_param_FG_VANTAGEPOINT_P0(0, true);  // and back
  EXPECT_EQ(writes(), geometry({"Buffer_0_SensorWidth=1024", "Buffer_0_XMirror=0", "Buffer_0_YMirror=0",
                                "Buffer_0_SensorHeight=1", "Buffer_0_PixelFormat=8", "Buffer_0_XLength=1024",
                                "Buffer_0_XOffset=0", "Buffer_0_YLength=1024", "Buffer_0_YOffset=0"},
                               3));
}

TEST_F(GeometryWrites, RightVantagePointsGiveTheBufferTheSensorWidth) {
  applet().set_sdk_param_FG_SENSORWIDTH_P0(2048, true);
  applet().set_sdk_param_FG_VANTAGEPOINT_P0(1, true);
  const Strings all = writes();
  ASSERT_GE(all.size(), kGeometryWrites);
  const size_t first = all.size() - kGeometryWrites;
  EXPECT_EQ(all[first], "Buffer_0_SensorWidth=2048");
  EXPECT_EQ(all[first + 1], "Buffer_0_SensorHeight=1");
  EXPECT_EQ(all[first + 2], "Buffer_0_XMirror=1");
}

TEST(DesignMemoryLimit, WorkedValuesZeroDivisorsAndSaturation) {
  struct Row {
    uint32_t a, d, bits, n, limit;
  };
  const Row rows[] = {
      {10, 8, 8, 64, 28},            // H = 512, T = 2048, 2048 / 71
      {10, 8, 12, 64, 19},           // the same memory at 12 bits per pixel
      {27, 512, 24, 100000, 56975},  // RGB8: T = 5726623061
      {27, 512, 24, 4096, 1243026},
      {0, 8, 8, 64, 0},                  // no address bits: no memory
      {10, 8, 0, 64, 0},                 // no pixel size: nothing fits
      {10, 0, 8, 1, 0},                  // zero divisor: n + D - 1 = 0
      {40, 1u << 20, 8, 1, UINT32_MAX},  // beyond 32 bits: saturated, never cut to its low bits
      {200, 8, 8, 64, 0},                // an address width the 64-bit word cannot hold
  };
  for (const Row& r : rows)
    EXPECT_EQ(FgQvWrapperImpl::dramLimit(r.a, r.d, r.bits, r.n), r.limit)
        << r.a << " " << r.d << " " << r.bits;
}

TEST(PixelFormats, ComponentWidthColourAndPixelSize) {
  EXPECT_EQ(FgQvWrapperImpl::pixelComponentBits(785), 8u);   // BayerGR8
  EXPECT_EQ(FgQvWrapperImpl::pixelComponentBits(836), 14u);  // BayerBG14
  EXPECT_EQ(FgQvWrapperImpl::pixelComponentBits(261), 16u);  // Mono16
  EXPECT_EQ(FgQvWrapperImpl::pixelSizeBits(1027), 36u);      // RGB12: three components
  EXPECT_EQ(FgQvWrapperImpl::pixelComponentBits(789), 0u);   // Bayer with depth 5: not a format
  EXPECT_EQ(FgQvWrapperImpl::pixelComponentBits(-1), 0u);
}

TEST_F(GeometryWrites, BottomLeftWorkedExampleOfTheMemoryLimit) {
  smallMemory();
  applet().set_sdk_param_FG_HEIGHT_P0(64, true);
  applet().set_sdk_param_FG_SENSORHEIGHT_P0(64, true);
  applet().set_sdk_param_FG_VANTAGEPOINT_P0(2, true);
  const kor_cases::MemoryExample& m = kor_cases::kMemoryExample;
  // L(64) pixels per line; the sensor width rounded down to the parallelism 8.
  EXPECT_EQ(recordMaximum(FG_WIDTH), m.widthLimit);
  EXPECT_EQ(recordMaximum(FG_SENSORWIDTH), m.sensorWidthLimit);
  // The width left above the limit by the switch makes the offset's maximum 0, not a wrapped value.
  EXPECT_EQ(recordMaximum(FG_XOFFSET), 0u);

  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_WIDTH_P0(m.refusedWidth, true); }), ERR_OUT_OF_RANGE);
  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_WIDTH_P0(m.acceptedWidth, true); }), 0);
  EXPECT_EQ(recordMaximum(FG_XOFFSET), m.xOffsetMaximum);
  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_XOFFSET_P0(m.xOffset, true); }), 0);
  EXPECT_EQ(recordMaximum(FG_WIDTH), m.widthMaximum);  // L(64) - x offset
  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_SENSORWIDTH_P0(m.refusedSensorWidth, true); }),
            ERR_OUT_OF_RANGE);
  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_SENSORWIDTH_P0(m.sensorWidthLimit, true); }), 0);
  EXPECT_EQ(recordMaximum(FG_SENSORHEIGHT), m.sensorHeightMaximum);  // L(sensor width)
}

TEST_F(GeometryWrites, ZeroParallelismLeavesNoSensorWidth) {
  smallMemory();
  presetU32("Device1_Process0_Buffer_0_LinkPixelSpace_Parallelism", 0);
  applet().set_sdk_param_FG_VANTAGEPOINT_P0(2, true);
  EXPECT_EQ(recordMaximum(FG_SENSORWIDTH), 0u);
  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_SENSORWIDTH_P0(16, true); }), ERR_OUT_OF_RANGE);
}

TEST_F(GeometryWrites, DependentMaximaFollowTheRegion) {
  applet().set_sdk_param_FG_WIDTH_P0(1000, true);
  applet().set_sdk_param_FG_HEIGHT_P0(1000, true);
  applet().set_sdk_param_FG_XOFFSET_P0(16, true);
  using kor_cases::kHorizontalBound;
  using kor_cases::kVerticalBound;
  EXPECT_EQ(recordMaximum(FG_XOFFSET), kHorizontalBound - 1000);
  EXPECT_EQ(recordMaximum(FG_YOFFSET), kor_cases::yOffsetMaximum(1000));
  EXPECT_EQ(recordMaximum(FG_WIDTH), kHorizontalBound - 16);
  EXPECT_EQ(recordMaximum(FG_HEIGHT), kVerticalBound);
  EXPECT_EQ(recordMaximum(FG_SENSORWIDTH), kHorizontalBound);
  EXPECT_EQ(recordMaximum(FG_SENSORHEIGHT), kVerticalBound);
  // Bottom-Right: the sensor bounds the region.
  applet().set_sdk_param_FG_VANTAGEPOINT_P0(3, true);
  EXPECT_EQ(recordMaximum(FG_WIDTH), 1024u - 16);
  EXPECT_EQ(recordMaximum(FG_XOFFSET), 1024u - 1000);
  EXPECT_EQ(recordMaximum(FG_HEIGHT), 1024u);
  EXPECT_EQ(recordMaximum(FG_YOFFSET), 1024u - 1000);
}

TEST_F(GeometryWrites, AFailedUpdateLeavesItsRecordAndTheOthersStillRun) {
  smallMemory();
  applet().set_sdk_param_FG_HEIGHT_P0(64, true);
  applet().set_sdk_param_FG_SENSORHEIGHT_P0(64, true);
  applet().set_sdk_param_FG_VANTAGEPOINT_P0(2, true);
  const uint32_t width = recordMaximum(FG_WIDTH);
  for (int32_t id : {FG_SENSORWIDTH, FG_WIDTH, FG_YOFFSET}) record(id)->value.u32.maximum = 777;
  // The pixel format checks nothing in the memory; its updates: sensor width (reads the memory:
  // fails), then the others, each reading again.
  failNext("Device1_Process0_Buffer_0_DRAM_DRAM_A_0_RamAddressWidth", -4713, MOX_OP_READ);
  EXPECT_EQ(
      thrownCode([&] { applet().set_sdk_param_FG_PIXELFORMAT_P0(applet().value_FG_PIXELFORMAT, true); }), 0);
  EXPECT_EQ(MoxTest_pendingFaults(), 0);
  EXPECT_EQ(recordMaximum(FG_SENSORWIDTH), 777u);
  EXPECT_EQ(recordMaximum(FG_WIDTH), width);
  EXPECT_EQ(recordMaximum(FG_YOFFSET), 0u);
}

// A Bayer demosaicing start phase: only where the design has one.
#if KOR_GEOMETRY_BAYER
TEST(BayerStartPhase, PatternVantagePointAndParities) {
  // Even parities: pattern XOR vantage point, the table of the four patterns.
  for (int pattern = 0; pattern < 4; ++pattern)
    for (int vantage = 0; vantage < 4; ++vantage)
      EXPECT_EQ(FgQvWrapperImpl::bayerStartPhase(pattern, vantage, 0, 0), pattern ^ vantage);
  EXPECT_EQ(FgQvWrapperImpl::bayerStartPhase(2, 0, 1, 0), 3);  // odd X parity flips bit 0
  EXPECT_EQ(FgQvWrapperImpl::bayerStartPhase(2, 0, 0, 1), 0);  // odd Y parity flips bit 1
  EXPECT_EQ(FgQvWrapperImpl::bayerStartPhase(7, 3, 1, 1), 7);  // no pattern: written unchanged
}

TEST_F(GeometryWrites, BayerPhaseWorkedExamples) {
  applet().set_sdk_param_FG_XOFFSET_P0(8, true);
  applet().set_sdk_param_FG_YOFFSET_P0(1, true);
  applet().set_sdk_param_FG_PIXELFORMAT_P0(785, true);  // BayerGR8: pattern 3
  EXPECT_EQ(moxtest::writesOf("Device1_Process0_Bayer_Bayer_BayerInit").back(), "1");

  applet().set_sdk_param_FG_WIDTH_P0(512, true);
  applet().set_sdk_param_FG_HEIGHT_P0(512, true);
  MoxTest_clearJournal();
  applet().set_sdk_param_FG_VANTAGEPOINT_P0(3, true);  // 3 XOR 3 XOR 2
  EXPECT_EQ(moxtest::writesOf("Device1_Process0_Bayer_White_BayerInit"), Strings{"2"});
  EXPECT_EQ(moxtest::writesOf("Device1_Process0_Bayer_Bayer_BayerInit"), Strings{"2"});
}
#endif  // KOR_GEOMETRY_BAYER

}  // namespace
