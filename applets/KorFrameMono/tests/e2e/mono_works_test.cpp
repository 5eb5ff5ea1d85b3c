// libKorFrameMono at work through its exports: the generator period and the input debouncer
// of the 160 MHz clock, the processing gain's bound, the values its defaults write to the
// design themselves, and a configuration saved after the defaults and loaded back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "config_session.h"
#include "deliverables.h"
#include "design_description.h"
#include "parameter_records.h"

namespace {

using kor_test::ConfigSession;

const std::string kTrigger = "Device1_Process1_Trigger_";
const std::string kCam = kTrigger + "TriggerCam0_";
const std::string kMinimumPeriod = kCam + "Generators_Generator_MinimumPeriod_Number";
const std::string kDebounceUnits = kTrigger + "TriggerInput_Debounce8_Prescale_Period";
const std::string kGrayTable = "Device1_Process0_LookupTable_LookupTable_LUTcontent";
constexpr int kDebounceId = 300204;  // FG_TRIGGERIN_DEBOUNCE
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class Works : public ConfigSession {
 protected:
  Works() : ConfigSession(kor_test::libraryPath(KOR_APPLET_NAME)) {}

  // Every design write since the journal was last cleared, as "name=value".
  static std::vector<std::string> writes() {
    std::vector<std::string> out;
    for (const moxtest::Write& w : moxtest::journal()) out.push_back(w.name + "=" + w.value);
    return out;
  }
};
using KOR_OWN_SUITE(Works) = Works;

TEST_F(KOR_OWN_SUITE(Works), FrameRateWritesTheGeneratorPeriodInTicksOfTheClock) {
  MoxTest_clearJournal();
  EXPECT_EQ(set("FG_TRIGGER_FRAMESPERSECOND", 1000.0), 0);
  EXPECT_EQ(moxtest::writesOf(kMinimumPeriod), std::vector<std::string>{"159990"});
  EXPECT_EQ(getDouble("FG_TRIGGER_FRAMESPERSECOND"), 1000.0);

  // A tenth of the clock is the first rate refused; neither it nor a rate that is not a number
  // reaches the design or the stored rate.
  MoxTest_clearJournal();
  EXPECT_EQ(set("FG_TRIGGER_FRAMESPERSECOND", 16000000.0), ERR_OUT_OF_RANGE);
  EXPECT_EQ(set("FG_TRIGGER_FRAMESPERSECOND", kNaN), ERR_TIMING_CONFLICT);
  EXPECT_EQ(writes(), std::vector<std::string>{});
  EXPECT_EQ(getDouble("FG_TRIGGER_FRAMESPERSECOND"), 1000.0);
}

// The setter counts in steps of three ticks (18.75 ns) and the getter reads the register back,
// while the record keeps the range and step of the 125 MHz area applets.
TEST_F(KOR_OWN_SUITE(Works), DebounceCountsInStepsOfThreeTicksAndReadsTheRegisterBack) {
  const struct {
    double us;
    const char* units;
    double readBack;
  } cases[] = {{0.048, "3", 0.05625}, {1.512, "81", 1.51875}, {0.1, "5", 0.09375}, {1.0, "53", 0.99375}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.us);
    MoxTest_clearJournal();
    EXPECT_EQ(set("FG_TRIGGERIN_DEBOUNCE", c.us), 0);
    EXPECT_EQ(moxtest::writesOf(kDebounceUnits), std::vector<std::string>{c.units});
    EXPECT_EQ(getDouble("FG_TRIGGERIN_DEBOUNCE"), c.readBack);
  }
  MoxTest_clearJournal();
  for (double refused : {0.047, 1.513, kNaN}) {
    EXPECT_EQ(set("FG_TRIGGERIN_DEBOUNCE", refused), ERR_OUT_OF_RANGE) << refused;
  }
  EXPECT_EQ(writes(), std::vector<std::string>{});
  EXPECT_EQ(getDouble("FG_TRIGGERIN_DEBOUNCE"), 0.99375);

  const auto records = kor_test::recordsById(session);
  ASSERT_EQ(records.count(kDebounceId), 1u);
  const RegisterInfo* record = records.at(kDebounceId);
  EXPECT_EQ(record->value.dbl.minimum, 0.048);
  EXPECT_EQ(record->value.dbl.maximum, 1.512);
  EXPECT_EQ(record->value.dbl.increment, 0.024);
}

// A debounce that reads back above the record's maximum (the count 81 of 1.51875) is saved as
// that maximum, which writes 81 again: it loads back to the same answer. Any other value is
// saved as read back.
TEST_F(KOR_OWN_SUITE(Works), DebounceReadBackAboveItsMaximumIsSavedAsTheMaximumAndLoadsBack) {
  const struct {
    double us;
    const char* line;
    const char* units;
    double readBack;
  } cases[] = {{1.512, "FG_TRIGGERIN_DEBOUNCE=1.512;", "81", 1.51875},
               {1.51, "FG_TRIGGERIN_DEBOUNCE=1.512;", "81", 1.51875},
               {1.509, "FG_TRIGGERIN_DEBOUNCE=1.5;", "80", 1.5},
               {0.048, "FG_TRIGGERIN_DEBOUNCE=0.05625;", "3", 0.05625}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.us);
    ASSERT_EQ(set("FG_TRIGGERIN_DEBOUNCE", c.us), 0);
    const std::string text = saved();
    EXPECT_NE(text.find(std::string("\n") + c.line + "\n"), std::string::npos) << text;
    ASSERT_EQ(set("FG_TRIGGERIN_DEBOUNCE", 1.0), 0);
    EXPECT_EQ(loadText(text), 0);
    EXPECT_EQ(getDouble("FG_TRIGGERIN_DEBOUNCE"), c.readBack);
    EXPECT_EQ(moxtest::valueOf(kDebounceUnits.c_str()), c.units);
  }
  // A count that no value in the record's range writes is saved as read, below the minimum and
  // above the maximum.
  for (const auto& [units, line] : {std::pair<uint32_t, const char*>{2, "FG_TRIGGERIN_DEBOUNCE=0.0375;"},
                                    {100, "FG_TRIGGERIN_DEBOUNCE=1.875;"}}) {
    SCOPED_TRACE(units);
    ASSERT_EQ(MoxTest_preset(kDebounceUnits.c_str(), VALTYPE_UINT32, &units), 0);
    const std::string text = saved();
    EXPECT_NE(text.find(std::string("\n") + line + "\n"), std::string::npos) << text;
    MoxTest_clearPreset(kDebounceUnits.c_str());
  }
}

TEST_F(KOR_OWN_SUITE(Works), ProcessingGainUpTo65536ComputesTheGrayTable) {
  KOR_SKIP_WITHOUT_AREA(KOR_APPLET_NAME, kor_test::kLookupTables);
  MoxTest_clearJournal();
  EXPECT_EQ(set("FG_PROCESSING_GAIN", 65536.5), ERR_OUT_OF_RANGE);
  EXPECT_EQ(set("FG_PROCESSING_GAIN", kNaN), ERR_OUT_OF_RANGE);
  EXPECT_EQ(writes(), std::vector<std::string>{});
  EXPECT_EQ(getDouble("FG_PROCESSING_GAIN"), 1.0);
  const std::vector<uint32_t> identity = lutTable();
  for (uint32_t i : {0u, 1u, 32768u, 65535u}) EXPECT_EQ(identity[i], i);

  // The largest gain: every entry from index 1 on is full scale, also where the curve's value
  // leaves the 32-bit range; the table goes to the design whole, in one write.
  EXPECT_EQ(set("FG_PROCESSING_GAIN", 65536.0), 0);
  EXPECT_EQ(moxtest::writesOf(kGrayTable).size(), 1u);
  const std::vector<uint32_t> table = lutTable();
  EXPECT_EQ(table[0], 0u);
  int full = 0;
  for (int i = 1; i < 65536; ++i) full += table[i] == 65535u;
  EXPECT_EQ(full, 65535);
}

// The default values write the 8 Hz period from the exact quotient of the clock, one tick
// above what the frame-rate handler writes for the same rate, and the debounce, pulse-form
// and camera-output values of the 160 MHz design.
TEST_F(KOR_OWN_SUITE(Works), DefaultsWriteTheValuesOfThe160MHzDesign) {
  MoxTest_reset();
  kor_test::Session fresh(kor_test::libraryPath(KOR_APPLET_NAME));
  ASSERT_EQ(fresh.start(0), 0);
  std::vector<std::string> expected = {kMinimumPeriod + "=19999991", kDebounceUnits + "=53"};
  for (int n = 0; n < 4; ++n) {
    const std::string generator = kCam + "PulseFormGenerators_PulseFormGenerator" + std::to_string(n) + "_";
    expected.push_back(generator + "Delay_Delay_Width=1");
    expected.push_back(generator + "Width_Width=640");
  }
  expected.push_back(kTrigger + "TriggerOutput_CameraControl0_SelectTrigger_Select_Select_Value=0");
  for (int n = 0; n < 8; ++n) {
    expected.push_back(kTrigger + "TriggerOutput_CameraControl0_Select" + std::to_string(n) +
                       "_Select_Select_Value=20");
  }
  const std::vector<std::string> made = writes();
  std::size_t at = 0;
  for (const std::string& write : expected) {
    std::size_t found = at;
    while (found < made.size() && made[found] != write) ++found;
    ASSERT_LT(found, made.size()) << write << " is not written after " << (at ? made[at - 1] : "the start");
    at = found + 1;
  }
  double fps = 0;
  EXPECT_EQ(fresh.fn().Fg_getParameterWithType(fresh.fg(), 90, &fps, 0, VALTYPE_DOUBLE), 0);
  EXPECT_EQ(fps, 8.0);
}

// A save after the defaults holds the debounce as read back, and loads back into the design
// (the keys: ConfigKeys).
TEST_F(KOR_OWN_SUITE(Works), SaveAfterTheDefaultsHoldsTheDebounceReadBackAndLoadsBack) {
  const std::string text = saved();
  EXPECT_NE(text.find("\nFG_TRIGGERIN_DEBOUNCE=0.99375;\n"), std::string::npos);
  ASSERT_EQ(set("FG_TRIGGERIN_DEBOUNCE", 0.1), 0);
  ASSERT_EQ(set("FG_TRIGGER_FRAMESPERSECOND", 25.0), 0);
  EXPECT_EQ(loadText(text), 0);
  EXPECT_EQ(getDouble("FG_TRIGGERIN_DEBOUNCE"), 0.99375);
  EXPECT_EQ(moxtest::valueOf(kDebounceUnits.c_str()), "53");
  EXPECT_EQ(getDouble("FG_TRIGGER_FRAMESPERSECOND"), 8.0);
  EXPECT_EQ(moxtest::valueOf(kMinimumPeriod.c_str()), "19999990");
}

}  // namespace
