// Board status: the timeout passed to the SDK, the fill level and camera status words built from
// preset design values, and the identity texts.
#include <gtest/gtest.h>

#include <functional>

#include "handler_cases.h"
#include "handler_fixture.h"

namespace {

using kor_test::designWrites;
using kor_test::thrownCode;
using Strings = std::vector<std::string>;

// The register names match the fields that the status getters read, so presets reach those reads.
constexpr const char* kOverflow = "Device1_Process0_Overflow_OverflowOccurred";
const char* const kFillLevels[] = {
    "Device1_Process0_Buffer_0_DRAM_DRAM_A_0_FillLevel", "Device1_Process0_Buffer_0_DRAM_DRAM_A_1_FillLevel",
    "Device1_Process0_Buffer_0_DRAM_DRAM_A_2_FillLevel", "Device1_Process0_Buffer_0_DRAM_DRAM_A_3_FillLevel"};

class StatusBoard : public kor_test::HandlerFixture {
 protected:
  // Sets the overflow flag and the four fill levels in one step, so each row starts from a known
  // state.
  void presetBuffer(uint32_t overflow, uint32_t a0, uint32_t a1, uint32_t a2, uint32_t a3) {
    presetU32(kOverflow, overflow);
    const uint32_t levels[] = {a0, a1, a2, a3};
    for (int i = 0; i < 4; ++i) presetU32(kFillLevels[i], levels[i]);
  }
  uint32_t read(void (FgQvWrapperImpl::*getter)(uint32_t*)) {
    // The sentinel 12345 shows up in a failed expectation if a getter writes nothing.
    uint32_t value = 12345;
    (applet().*getter)(&value);
    return value;
  }
};

TEST_F(StatusBoard, TimeoutReachesTheSdksOwnParameter) {
  // These two values lie one step outside the accepted range, since 2 and 2147483646 succeed
  // below.
  for (uint32_t refused : {1u, 2147483647u}) {
    EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_TIMEOUT_P0(refused, true); }), ERR_OUT_OF_RANGE);
  }
  // The range checks run before any change, so both refusals leave the initial timeout in place.
  EXPECT_EQ(applet().value_FG_TIMEOUT, 1000000u);
  applet().set_sdk_param_FG_TIMEOUT_P0(2, true);
  applet().set_sdk_param_FG_TIMEOUT_P0(2147483646, true);
  EXPECT_EQ(designWrites(), (Strings{"FG_TIMEOUT=2", "FG_TIMEOUT=2147483646"}));

  // Refused by the SDK: the previous timeout comes back, quietly when asked.
  for (bool throwErrors : {true, false}) {
    // The next FG_TIMEOUT write returns -66. Without throwErrors, thrownCode sees 0, yet the value
    // is still restored to 2147483646.
    failNext("FG_TIMEOUT", -66);
    EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_TIMEOUT_P0(10, throwErrors); }),
              throwErrors ? -66 : 0);
    EXPECT_EQ(applet().value_FG_TIMEOUT, 2147483646u);
  }
}

TEST_F(StatusBoard, StatusWordsFromTheBuffer) {
  struct Row {
    uint32_t overflow, a0, a1, a2, a3;
    uint32_t fillLevel, extended;
  };
  // Extended word trace: levels 10,60,30,0 give max 60, and 60/25 = 2 gives 2<<6 = 128, then | 1 =
  // 129. A level of 75 gives band 3, 192 | 1 = 193. A level of 24 gives band 0, so the word is
  // just 1.
  const Row rows[] = {
      {1, 0, 0, 0, 0, 100, 1 | 32 | 192},  // overflow: full, band 3
      {0, 10, 60, 30, 0, 60, 1 | 128},     // the largest level, band 2
      {0, 0, 0, 0, 25, 25, 65},            // a band starts at its quarter
      {0, 75, 0, 0, 0, 75, 193},          {0, 24, 0, 0, 0, 24, 1},
  };
  for (const Row& r : rows) {
    presetBuffer(r.overflow, r.a0, r.a1, r.a2, r.a3);
    EXPECT_EQ(read(&FgQvWrapperImpl::get_sdk_param_FG_FILLLEVEL_P0), r.fillLevel) << r.a0 << "," << r.a3;
    EXPECT_EQ(read(&FgQvWrapperImpl::get_sdk_param_FG_CAMSTATUS_EXTENDED_P0), r.extended)
        << r.a0 << "," << r.a3;
    // The plain status word is 1 in every row, whatever the overflow or fill.
    EXPECT_EQ(read(&FgQvWrapperImpl::get_sdk_param_FG_CAMSTATUS_P0), 1u);
    EXPECT_EQ(read(&FgQvWrapperImpl::get_sdk_param_FG_OVERFLOW_P0), r.overflow);
  }
}

TEST_F(StatusBoard, OverflowSkipsTheFillLevels) {
  presetBuffer(1, 0, 0, 0, 0);
  // The fault is armed for one read of level 0. Overflow returns 100 before any level is read, so
  // the fault stays pending.
  MoxTest_injectFault(kFillLevels[0], MOX_OP_READ, -44, 1);
  EXPECT_EQ(read(&FgQvWrapperImpl::get_sdk_param_FG_FILLLEVEL_P0), 100u);
  EXPECT_EQ(MoxTest_pendingFaults(), 1);
  // Without overflow the failed read is the answer of every word built from the levels.
  presetU32(kOverflow, 0);
  uint32_t value = 0;
  // With overflow cleared, CAMSTATUS reads the levels, so the pending fault on level 0 now
  // surfaces.
  EXPECT_EQ(thrownCode([&] { applet().get_sdk_param_FG_CAMSTATUS_P0(&value); }), -44);
  // The fault on a later level shows that any one of the four level reads failing stops the
  // extended word.
  MoxTest_injectFault(kFillLevels[2], MOX_OP_READ, -45, 1);
  EXPECT_EQ(thrownCode([&] { applet().get_sdk_param_FG_CAMSTATUS_EXTENDED_P0(&value); }), -45);
}

TEST_F(StatusBoard, IdentityTexts) {
  // A zeroed 256-byte buffer gives each identity text room and a terminator.
  char buffer[256] = {};
  applet().get_sdk_param_FG_APPLET_ID_P0(buffer);
  EXPECT_STREQ(buffer, kor_cases::kAppletUid);
  applet().get_sdk_param_FG_APPLET_BUILD_TIME_P0(buffer);
  EXPECT_STREQ(buffer, kor_cases::kBuildTime);
  applet().get_sdk_param_FG_BIX_FILE_P0(buffer);
  EXPECT_STREQ(buffer, applet::kDesignFileName);
}

TEST_F(StatusBoard, GettersRefuseNullOutputs) {
  FgQvWrapperImpl& a = applet();
  const std::function<void()> calls[] = {
      [&] { a.get_sdk_param_FG_APPLET_ID_P0(nullptr); },
      [&] { a.get_sdk_param_FG_APPLET_BUILD_TIME_P0(nullptr); },
      [&] { a.get_sdk_param_FG_BIX_FILE_P0(nullptr); },
      [&] { a.get_sdk_param_FG_CAMSTATUS_P0(nullptr); },
      [&] { a.get_sdk_param_FG_CAMSTATUS_EXTENDED_P0(nullptr); },
      [&] { a.get_sdk_param_FG_FILLLEVEL_P0(nullptr); },
      [&] { a.get_sdk_param_FG_OVERFLOW_P0(nullptr); },
  };
  // Each getter refuses a null output with ERR_BAD_ARGUMENT, including those that would read
  // registers first.
  for (const auto& call : calls) EXPECT_EQ(thrownCode(call), ERR_BAD_ARGUMENT);
}

}  // namespace
