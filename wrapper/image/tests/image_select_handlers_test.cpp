// Image selector and trigger packet mode: bounds, the order of period and position, the
// design writes and the restore after a failed write.
#include <gtest/gtest.h>

#include "handler_fixture.h"

namespace {

using kor_test::designWrites;
using kor_test::thrownCode;
using Strings = std::vector<std::string>;

// Helpers below run each setter through thrownCode, so a call returns 0 on success or the code it
// threw; passing throwErrors as false tests the path that reports no error.
class ImageSelect : public kor_test::HandlerFixture {
 protected:
  int period(uint32_t v, bool throwErrors = true) {
    return thrownCode([&] { applet().set_sdk_param_FG_IMG_SELECT_PERIOD_P0(v, throwErrors); });
  }
  int position(uint32_t v, bool throwErrors = true) {
    return thrownCode([&] { applet().set_sdk_param_FG_IMG_SELECT_P0(v, throwErrors); });
  }
  // Design writes under the image selector's prefix, with the prefix cut off, in the order they
  // were made.
  Strings writes() { return designWrites("Device1_Process0_ImageSelector_"); }
};

TEST_F(ImageSelect, PeriodOneWithPositionZeroPassesEveryImage) {
  EXPECT_EQ(period(1), 0);
  EXPECT_EQ(position(0), 0);
  EXPECT_EQ(writes(), (Strings{"FG_IMG_SELECT_PERIOD_Divisor=1", "FG_IMG_SELECT_PHASE_Number=0"}));
}

// A refused value is neither stored nor written, so the defaults (period 1, position 0) stay. With
// throwErrors false, period 257 returns 0 but is still not stored. 256 and 255 are the largest
// period and position accepted.
TEST_F(ImageSelect, BoundsAreCheckedBeforeTheStore) {
  EXPECT_EQ(period(0), ERR_OUT_OF_RANGE);
  EXPECT_EQ(period(257), ERR_OUT_OF_RANGE);
  EXPECT_EQ(position(256), ERR_OUT_OF_RANGE);
  EXPECT_EQ(period(257, false), 0);
  EXPECT_EQ(applet().value_FG_IMG_SELECT_PERIOD, 1u);
  EXPECT_EQ(applet().value_FG_IMG_SELECT, 0u);
  EXPECT_TRUE(writes().empty());
  EXPECT_EQ(period(256), 0);
  EXPECT_EQ(position(255), 0);
}

TEST_F(ImageSelect, PositionMustStayInsideThePeriod) {
  ASSERT_EQ(period(4), 0);
  ASSERT_EQ(position(3), 0);
  MoxTest_clearJournal();
  // Position 4 equals period 4, so it is refused: the position must stay below the period.
  EXPECT_EQ(position(4), ERR_OUT_OF_RANGE);
  EXPECT_EQ(applet().value_FG_IMG_SELECT, 3u);
  // From period 4, position 3 to period 2, position 1: the position goes first.
  EXPECT_EQ(period(2), ERR_OUT_OF_RANGE);
  EXPECT_EQ(applet().value_FG_IMG_SELECT_PERIOD, 4u);
  EXPECT_TRUE(writes().empty());
  // Lowering the position to 1 first lets period 2 pass, and the two writes land in that order.
  EXPECT_EQ(position(1), 0);
  EXPECT_EQ(period(2), 0);
  EXPECT_EQ(writes(), (Strings{"FG_IMG_SELECT_PHASE_Number=1", "FG_IMG_SELECT_PERIOD_Divisor=2"}));
}

TEST_F(ImageSelect, FailedWriteRestoresTheStoredValue) {
  // failNext makes the next write to this parameter fail with -4711. The setter passes that code
  // on and puts the stored period back to 1. Without throwErrors the code is not reported, but the
  // value is still restored.
  failNext("Device1_Process0_ImageSelector_FG_IMG_SELECT_PERIOD_Divisor", -4711);
  EXPECT_EQ(period(8), -4711);
  EXPECT_EQ(applet().value_FG_IMG_SELECT_PERIOD, 1u);
  failNext("Device1_Process0_ImageSelector_FG_IMG_SELECT_PERIOD_Divisor", -4711);
  EXPECT_EQ(period(8, false), 0);
  EXPECT_EQ(applet().value_FG_IMG_SELECT_PERIOD, 1u);
}

TEST_F(ImageSelect, TriggerPacketMode) {
  auto mode = [&](int32_t v) {
    return thrownCode([&] { applet().set_sdk_param_FG_CXP_TRIGGER_PACKET_MODE_P0(v, true); });
  };
  // Only 0 and 1 are accepted. designWrites with no prefix covers every parameter, so a refusal
  // writes nothing anywhere.
  EXPECT_EQ(mode(2), ERR_OUT_OF_RANGE);
  EXPECT_EQ(mode(-1), ERR_OUT_OF_RANGE);
  EXPECT_TRUE(designWrites().empty());
  EXPECT_EQ(mode(1), 0);
  EXPECT_EQ(applet().value_FG_CXP_TRIGGER_PACKET_MODE, 1);
  EXPECT_EQ(moxtest::writesOf("Device1_Process0_Camera_Camera_TxTriggerPacketMode"), Strings{"1"});
  // A failed write returns its fault code and leaves the stored mode at 1.
  failNext("Device1_Process0_Camera_Camera_TxTriggerPacketMode", -4711);
  EXPECT_EQ(mode(0), -4711);
  EXPECT_EQ(applet().value_FG_CXP_TRIGGER_PACKET_MODE, 1);
}

}  // namespace
