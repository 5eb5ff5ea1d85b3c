// A region of interest at the Bottom-Left vantage point through the exports: the design's frame
// buffer is large enough for every size the records offer, and the buffer geometry reaches the
// design with the Y mirror on.
#include <gtest/gtest.h>

#include <string>

#include "deliverables.h"
#include "dispatch_fixture.h"
#include "parameter_records.h"

namespace {

using namespace kor_test;

class BottomLeft : public DispatchTest {
 protected:
  BottomLeft() : DispatchTest("KorFrameMosaic") {}
  int startFlags() const override { return 0; }  // with the default values

  int id(const char* name) { return session.fn().Fg_getParameterIdByName(session.fg(), name); }
  int setU32(const char* name, uint32_t value) { return setNumber(id(name), value, VALTYPE_UINT32); }
  uint32_t getU32(const char* name) { return getNumber<uint32_t>(id(name), VALTYPE_UINT32); }
  const RegisterInfo* record(const char* name) { return recordsById(session).at(id(name)); }
  static std::string design(const char* suffix) {
    return moxtest::valueOf((std::string("Device1_Process0_Buffer_0_") + suffix).c_str());
  }
};

TEST_F(BottomLeft, ARegionIsSetAndReachesTheDesign) {
  ASSERT_EQ(setNumber(id("FG_VANTAGEPOINT"), int32_t{2}, VALTYPE_INT32), 0);
  EXPECT_EQ(design("YMirror"), "1");
  EXPECT_EQ(design("XMirror"), "0");
  EXPECT_EQ(design("SensorHeight"), "1024");

  // The frame buffer (2^26 words of 512 bits) holds far more than the 16384 pixels a line may have.
  EXPECT_EQ(record("FG_WIDTH")->value.u32.minimum, 16u);
  EXPECT_EQ(record("FG_WIDTH")->value.u32.maximum, 16384u);
  EXPECT_EQ(record("FG_SENSORWIDTH")->value.u32.maximum, 16384u);
  EXPECT_EQ(record("FG_SENSORHEIGHT")->value.u32.maximum, 65535u);

  ASSERT_EQ(setU32("FG_SENSORHEIGHT", 3000), 0);
  ASSERT_EQ(setU32("FG_SENSORWIDTH", 4096), 0);
  ASSERT_EQ(setU32("FG_WIDTH", 2048), 0);
  ASSERT_EQ(setU32("FG_HEIGHT", 1500), 0);
  ASSERT_EQ(setU32("FG_XOFFSET", 1024), 0);
  ASSERT_EQ(setU32("FG_YOFFSET", 1000), 0);
  EXPECT_EQ(getU32("FG_WIDTH"), 2048u);
  EXPECT_EQ(getU32("FG_YOFFSET"), 1000u);
  EXPECT_EQ(design("SensorHeight"), "3000");
  EXPECT_EQ(design("XLength"), "2048");
  EXPECT_EQ(design("XOffset"), "1024");
  EXPECT_EQ(design("YLength"), "1500");
  EXPECT_EQ(design("YOffset"), "1000");

  // At the bottom the region stays within the sensor's height.
  EXPECT_EQ(record("FG_HEIGHT")->value.u32.maximum, 2000u);
  EXPECT_EQ(record("FG_YOFFSET")->value.u32.maximum, 1500u);
  EXPECT_EQ(record("FG_WIDTH")->value.u32.maximum, 16384u - 1024u);
  EXPECT_EQ(setU32("FG_YOFFSET", 1501), ERR_OUT_OF_RANGE);
  EXPECT_EQ(setU32("FG_SENSORWIDTH", 16388), ERR_OUT_OF_RANGE);
}

}  // namespace
