// libKorFrameColor as the SDK loads it: the factory with and without default values.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "deliverables.h"
#include "entry_session.h"

namespace {

using kor_test::ScopedEnv;
using kor_test::Session;

// The library path is resolved once, when the file's statics are set up, and every test in the
// file shares it.
const std::string kColorPath = kor_test::libraryPath(KOR_APPLET_NAME);

class Loads : public ::testing::Test {
 protected:
  void SetUp() override {
    // The Mox state is reset before the session is built, so nothing left over from another test
    // reaches this start.
    MoxTest_reset();
    session = std::make_unique<Session>(kColorPath);
  }
  void TearDown() override {
    // The session is dropped before the second reset, so whatever its teardown leaves behind is
    // cleared as well.
    session.reset();
    MoxTest_reset();
  }
  const MoxAppletExports& fn() const { return session->fn(); }
  Fg_Struct_s* fg() const { return session->fg(); }

  // These are constructed before SetUp runs, so each session in a test starts with the three
  // switches given no value.
  ScopedEnv external{"__DORN_FORCE_EXTERNAL_BIX", nullptr};
  ScopedEnv dra{"DORN_ENABLE_DRA", nullptr};
  ScopedEnv dqva{"DORN_ENABLE_DQVA", nullptr};
  std::unique_ptr<Session> session;
};
using KOR_OWN_SUITE(Loads) = Loads;

TEST_F(KOR_OWN_SUITE(Loads), StdEntryWithAndWithoutDefaultValues) {
  // Bit 0 set starts without the default values; the pixel format still reads 1025 from the start
  // value alone.
  ASSERT_EQ(session->start(1), 0);
  EXPECT_EQ(session->applet->startError, 0);
  ASSERT_NE(fg(), nullptr);
  int32_t pixelFormat = 0;
  EXPECT_EQ(fn().Fg_getParameterWithType(fg(), fn().Fg_getParameterIdByName(fg(), "FG_PIXELFORMAT"),
                                         &pixelFormat, 0, VALTYPE_INT32),
            0);
  EXPECT_EQ(pixelFormat, 1025);  // RGB8, the start value
  session->stop();

  // With bit 0 clear the default values reach the design through the handlers.
  MoxTest_clearJournal();
  // The journal is cleared first, so writesOf sees only the writes of this start: exactly one
  // write of "0" to the switch.
  Session withDefaults(kColorPath);
  ASSERT_EQ(withDefaults.start(0), 0);
  EXPECT_EQ(withDefaults.applet->startError, 0);
  EXPECT_EQ(moxtest::writesOf("Device1_Process0_LookupTable_EnableLUT_Value"), std::vector<std::string>{"0"});
  int32_t lutEnable = -1;
  // 12030 is the id of FG_LUT_ENABLE; reading it back shows that the default value also reached
  // the parameter.
  EXPECT_EQ(withDefaults.fn().Fg_getParameterWithType(withDefaults.fg(), 12030, &lutEnable, 0, VALTYPE_INT32),
            0);
  EXPECT_EQ(lutEnable, 0);
}

}  // namespace
