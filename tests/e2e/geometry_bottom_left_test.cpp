// A region of interest at the Bottom-Left vantage point through the exports of every built
// deliverable: the design's frame buffer is large enough for every size the records offer, and
// the buffer geometry reaches the design with the Y mirror on.
#include <gtest/gtest.h>

#include <string>

#include "deliverable_tables.h"
#include "deliverables.h"
#include "design_description.h"
#include "dispatch_fixture.h"
#include "parameter_records.h"

namespace {

using namespace kor_test;

class BottomLeft : public DispatchTest, public ::testing::WithParamInterface<std::string> {
 protected:
  BottomLeft() : DispatchTest(GetParam()) {}
  int startFlags() const override { return 0; }  // with the default values

  int id(const char* name) { return session.fn().Fg_getParameterIdByName(session.fg(), name); }
  int setU32(const char* name, uint32_t value) { return setNumber(id(name), value, VALTYPE_UINT32); }
  uint32_t getU32(const char* name) { return getNumber<uint32_t>(id(name), VALTYPE_UINT32); }
  const RegisterInfo* record(const char* name) { return recordsById(session).at(id(name)); }
  static std::string design(const char* suffix) {
    return moxtest::valueOf((std::string("Device1_Process0_Buffer_0_") + suffix).c_str());
  }
};

TEST_P(BottomLeft, ARegionIsSetAndReachesTheDesign) {
  const Geometry& geometry = tablesFor(GetParam()).geometry;
  const uint32_t right = geometry.horizontalBound;
  ASSERT_EQ(setNumber(id("FG_VANTAGEPOINT"), int32_t{2}, VALTYPE_INT32), 0);
  EXPECT_EQ(design("YMirror"), "1");
  EXPECT_EQ(design("XMirror"), "0");
  EXPECT_EQ(design("SensorHeight"), std::to_string(geometry.startSize));

  // The frame buffer holds far more than the pixels a line may have (and, where the design
  // memory does not bound it, the sensor height the records offer).
  EXPECT_EQ(record("FG_WIDTH")->value.u32.minimum, geometry.widthMinimum);
  EXPECT_EQ(record("FG_WIDTH")->value.u32.maximum, right);
  EXPECT_EQ(record("FG_SENSORWIDTH")->value.u32.maximum, right);
  const uint32_t memoryBound = tablesFor(GetParam()).numbers.bottomLeftSensorHeightMaximum;
  EXPECT_EQ(record("FG_SENSORHEIGHT")->value.u32.maximum,
            memoryBound != 0 ? memoryBound : geometry.verticalBound);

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
  // A line stream's design has no Y offset.
  if (designHasParameter(GetParam(), "Device1_Process0_Buffer_0_YOffset")) {
    EXPECT_EQ(design("YOffset"), "1000");
  }

  // At the bottom the region stays within the sensor's height.
  EXPECT_EQ(record("FG_HEIGHT")->value.u32.maximum, 2000u);
  EXPECT_EQ(record("FG_YOFFSET")->value.u32.maximum, 1500u);
  EXPECT_EQ(record("FG_WIDTH")->value.u32.maximum, right - 1024u);
  EXPECT_EQ(setU32("FG_YOFFSET", 1501), ERR_OUT_OF_RANGE);
  EXPECT_EQ(setU32("FG_SENSORWIDTH", right + 4), ERR_OUT_OF_RANGE);
}

INSTANTIATE_TEST_SUITE_P(Deliverables, BottomLeft, ::testing::ValuesIn(builtDeliverables()), deliverableName);

}  // namespace
