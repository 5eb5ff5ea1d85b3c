// The lookup-table enable switch, where the deliverable has one: the value checked, the design
// switch written, and the processing parameters writable only while the tables are on and come
// from the processing curve.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "lut_fixture.h"

namespace {

using kor_test::thrownCode;

// The deliverable's switches: none, or FG_LUT_ENABLE with the design parameter that its
// constants name.
struct EnableSwitch {
  void (FgQvWrapperImpl::*set)(int32_t, bool);
  int32_t FgQvWrapperImpl::*value;
  const char* design;
};
#if KOR_LUT_HAS_ENABLE_SWITCH
#define KOR_LUT_ENABLE_CASE(sdk, designName)                                                            \
  EnableSwitch{&FgQvWrapperImpl::set_sdk_param_FG_LUT_ENABLE_P0, &FgQvWrapperImpl::value_FG_LUT_ENABLE, \
               #designName},
const std::vector<EnableSwitch> kSwitches = {KOR_LUT_ENABLE_SWITCH(KOR_LUT_ENABLE_CASE)};
#undef KOR_LUT_ENABLE_CASE
#else
const std::vector<EnableSwitch> kSwitches;
#endif

class LutEnable : public kor_test::LutFixture {
 protected:
  void SetUp() override {
    if (kSwitches.empty()) GTEST_SKIP() << "no lookup-table enable switch in this deliverable";
    LutFixture::SetUp();
  }
  int set(int32_t value, bool throwErrors = true) {
    return thrownCode([&] { (applet().*kSwitches[0].set)(value, throwErrors); });
  }
  int32_t value() { return applet().*kSwitches[0].value; }
  std::vector<std::string> switchWrites() { return moxtest::writesOf(kSwitches[0].design); }
};

TEST_F(LutEnable, AccessFollowsTheSwitchAndTheType) {
  constexpr std::array<int32_t, 5> kReadOnly{ACCESS_R, ACCESS_R, ACCESS_R, ACCESS_R, ACCESS_R};
  struct Case {
    int32_t type;
    int32_t enable;
    std::array<int32_t, 5> access;  // FG_LUT_CUSTOM_FILE first: the switch leaves it alone
  };
  const Case cases[] = {
      {FgQvWrapperImpl::kLutTypeProcessor, 1, kProcessorAccess},
      {FgQvWrapperImpl::kLutTypeProcessor, 0, kReadOnly},
      {FgQvWrapperImpl::kLutTypeUserFile, 1, kUserFileAccess},
      {FgQvWrapperImpl::kLutTypeUserFile, 0, kUserFileAccess},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.enable));
    applet().set_sdk_param_FG_LUT_TYPE_P0(c.type, true);
    MoxTest_clearJournal();
    EXPECT_EQ(set(c.enable), 0);
    EXPECT_EQ(value(), c.enable);
    EXPECT_EQ(accessModes(), c.access);
    // The switch alone reaches the design, as an unsigned 32-bit value; the tables stay.
    EXPECT_EQ(writtenNames(), std::vector<std::string>{kSwitches[0].design});
    EXPECT_EQ(switchWrites(), std::vector<std::string>{std::to_string(c.enable)});
    EXPECT_EQ(moxtest::journal().at(0).type, VALTYPE_UINT32);
  }
}

TEST_F(LutEnable, ProcessorWhileSwitchedOffWritesTheTablesAndKeepsTheProcessingReadOnly) {
  ASSERT_EQ(set(0), 0);
  applet().set_sdk_param_FG_LUT_TYPE_P0(FgQvWrapperImpl::kLutTypeUserFile, true);
  MoxTest_clearJournal();
  EXPECT_EQ(
      thrownCode([&] { applet().set_sdk_param_FG_LUT_TYPE_P0(FgQvWrapperImpl::kLutTypeProcessor, true); }),
      0);
  EXPECT_EQ(writtenNames(), allTables());
  EXPECT_TRUE(designHoldsCaches());
  const std::array<int32_t, 5> readOnly{ACCESS_R, ACCESS_R, ACCESS_R, ACCESS_R, ACCESS_R};
  EXPECT_EQ(accessModes(), readOnly);
  // A processing value still recomputes the tables while they are off.
  MoxTest_clearJournal();
  applet().set_sdk_param_FG_PROCESSING_INVERT_P0(1, true);
  EXPECT_EQ(writtenNames(), allTables());
  EXPECT_EQ(table(2)[0], kor_test::kLutTop);
  // Switched on, the processing parameters become writable.
  ASSERT_EQ(set(1), 0);
  EXPECT_EQ(accessModes(), kProcessorAccess);
}

TEST_F(LutEnable, ValueOutsideOnOffChangesNothing) {
  startProcessor();
  ASSERT_EQ(set(1), 0);
  MoxTest_clearJournal();
  for (int32_t refused : {2, -1}) {
    EXPECT_EQ(set(refused), ERR_OUT_OF_RANGE) << refused;
    EXPECT_EQ(set(refused, false), 0) << refused;
  }
  EXPECT_EQ(value(), 1);
  EXPECT_EQ(accessModes(), kProcessorAccess);
  EXPECT_TRUE(writtenNames().empty());
}

TEST_F(LutEnable, RefusedWriteRestoresTheValueAndTheAccessModes) {
  startProcessor();
  ASSERT_EQ(set(1), 0);
  failNext(kSwitches[0].design, -4711);
  EXPECT_EQ(set(0), -4711);
  EXPECT_EQ(value(), 1);
  // The processing parameters keep the access of the switch in force.
  EXPECT_EQ(accessModes(), kProcessorAccess);
  failNext(kSwitches[0].design, -4711);
  EXPECT_EQ(set(0, false), 0);
  EXPECT_EQ(value(), 1);
}

}  // namespace
