// A configuration saved with a value at its parameter's bound loads back to the same value, in
// every deliverable with a trigger frame rate; a value that a handler refuses during a load is
// logged with its key, the value and the code.
#include <gtest/gtest.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "config_session.h"
#include "deliverables.h"

namespace {

using kor_test::readFile;
using kor_test::Session;

constexpr const char* kFrameRate = "FG_TRIGGER_FRAMESPERSECOND";

class ValueAtBound : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override { MoxTest_reset(); }
  void TearDown() override { MoxTest_reset(); }

  static int id(const Session& s) { return s.fn().Fg_getParameterIdByName(s.fg(), kFrameRate); }
  static double get(const Session& s) {
    double value = -1;
    EXPECT_EQ(s.fn().Fg_getParameterWithType(s.fg(), id(s), &value, 0, VALTYPE_DOUBLE), 0);
    return value;
  }

  kor_test::ScratchDir dir;
};

// The minimum frame rate, whose twelve digits may fall below it; the maximum conflicts with the
// pulse forms of the default values.
TEST_P(ValueAtBound, MinimumFrameRateLoadsBackInAFreshSession) {
  const std::string library = kor_test::libraryPath(GetParam());
  const std::string file = dir.path("bound.mcf");
  double minimum = 0;
  {
    Session first(library);
    ASSERT_EQ(first.start(0), 0);
    if (id(first) <= 0) GTEST_SKIP() << GetParam() << " has no trigger frame rate";
    const RegisterInfo* record =
        kor_test::findRecord(first.fn().Fg_getParameterInfo(first.fg(), 0), id(first));
    ASSERT_NE(record, nullptr);
    minimum = record->value.dbl.minimum;
  }
  double saved = 0;
  {
    Session first(library);
    ASSERT_EQ(first.start(0), 0);
    ASSERT_EQ(first.fn().Fg_setParameterWithType(first.fg(), id(first), &minimum, 0, VALTYPE_DOUBLE), 0);
    saved = get(first);
    ASSERT_EQ(first.fn().Fg_saveConfig(first.fg(), file.c_str()), 0);
  }
  Session second(library);
  ASSERT_EQ(second.start(0), 0);
  EXPECT_EQ(second.fn().Fg_loadConfig(second.fg(), file.c_str()), 0);
  EXPECT_EQ(get(second), saved) << readFile(file);
}

// The warning goes to the applet's logger; a fresh copy of the library gets a logging facade
// that writes to this test's log file. The load's answer stays success, as before.
TEST_P(ValueAtBound, ARefusedValueIsLoggedWithItsKeyValueAndCode) {
  const kor_test::LoggedCopy copy(dir, GetParam());
  ASSERT_TRUE(copy.loaded()) << dlerror();
  MoxTest_reset();
  Session session(copy.path());
  ASSERT_EQ(session.start(0), 0);
  if (id(session) <= 0) GTEST_SKIP() << GetParam() << " has no trigger frame rate";
  const RegisterInfo* record =
      kor_test::findRecord(session.fn().Fg_getParameterInfo(session.fg(), 0), id(session));
  ASSERT_NE(record, nullptr);
  // A rate below the minimum in twelve digits: the minimum's own where they fall below it (as at
  // the design clocks of today), else those of a rate just below it.
  const double minimum = record->value.dbl.minimum;
  char below[32];
  std::snprintf(below, sizeof below, "%.12g", minimum);
  if (!(std::strtod(below, nullptr) < minimum))
    std::snprintf(below, sizeof below, "%.12g", minimum * (1 - 1e-11));
  ASSERT_LT(std::strtod(below, nullptr), minimum) << below;

  const std::string file = dir.path("a.mcf");
  ASSERT_EQ(session.fn().Fg_saveConfig(session.fg(), file.c_str()), 0);
  dir.write("b.mcf", kor_test::withValue(readFile(file), kFrameRate, below));
  EXPECT_EQ(session.fn().Fg_loadConfig(session.fg(), dir.path("b.mcf").c_str()), 0);
  MoxTest_reset();
  EXPECT_NE(copy.log().find(
                std::string("|configuration key 'FG_TRIGGER_FRAMESPERSECOND' kept its value: the value '") +
                below + "' was refused with -6000\n"),
            std::string::npos)
      << copy.log();
}

INSTANTIATE_TEST_SUITE_P(Deliverables, ValueAtBound, ::testing::ValuesIn(kor_test::builtDeliverables()),
                         kor_test::deliverableName);

}  // namespace
