// Pulse-form generators and the input downscaler: ticks written for delays and widths, the period
// checks with their two codes, the downscale and phase bounds that keep each other's records.
#include <gtest/gtest.h>

#include <limits>

#include "handler_cases.h"
#include "handler_fixture.h"

namespace {

using kor_test::designWrites;
using kor_test::thrownCode;
using Strings = std::vector<std::string>;

// The expected write strings in this file are spelled after this prefix, for example
// "PulseFormGenerators_PulseFormGenerator2_Width_Width=" followed by the tick count.
const char* const kPrefix = "Device1_Process1_Trigger_TriggerCam0_";

// Builds the full parameter name, which presets and failure injection need. For example,
// generatorParam(3, "Downscale_SelectedPulse") ends in
// "PulseFormGenerator3_Downscale_SelectedPulse".
std::string generatorParam(int k, const char* part) {
  return std::string("Device1_Process1_Trigger_TriggerCam0_PulseFormGenerators_PulseFormGenerator") +
         std::to_string(k) + "_" + part;
}

class TriggerPulseForm : public kor_test::HandlerFixture {
 protected:
  // Only design writes under kPrefix are returned, so a test sees exactly the registers touched
  // since its last MoxTest_clearJournal.
  Strings writes() { return designWrites(kPrefix); }
  // Puts a raw tick count straight into a generator register, so checks that read the design see
  // it without going through a setter.
  void presetTicks(int k, const char* part, uint32_t ticks) {
    presetU32(generatorParam(k, part).c_str(), ticks);
  }
};

TEST_F(TriggerPulseForm, DelaysAndWidthsBecomeTicksHalvesUp) {
  // Each case sets either generator 2's delay or its width. The journal is cleared first, so the
  // single expected write belongs to that case alone.
  for (const kor_cases::PulseTimeCase& c : kor_cases::kPulseTimes) {
    SCOPED_TRACE(c.us);
    MoxTest_clearJournal();
    double readBack = -1;
    if (c.delay) {
      applet().set_sdk_param_FG_TRIGGER_PULSEFORMGEN2_DELAY_P0(c.us, true);
      applet().get_sdk_param_FG_TRIGGER_PULSEFORMGEN2_DELAY_P0(&readBack);
      // The stored value keeps the microseconds exactly as given. Only the register holds the
      // rounded tick count, and the getter returns the case's readBack, which can differ from c.us
      // by that rounding.
      EXPECT_EQ(applet().value_FG_TRIGGER_PULSEFORMGEN2_DELAY, c.us);
    } else {
      applet().set_sdk_param_FG_TRIGGER_PULSEFORMGEN2_WIDTH_P0(c.us, true);
      applet().get_sdk_param_FG_TRIGGER_PULSEFORMGEN2_WIDTH_P0(&readBack);
      EXPECT_EQ(applet().value_FG_TRIGGER_PULSEFORMGEN2_WIDTH, c.us);
    }
    // The delay register's name ends in Delay_Delay_Width and the width register's in Width_Width.
    // Each set writes exactly one of them.
    EXPECT_EQ(writes(), Strings{std::string("PulseFormGenerators_PulseFormGenerator2_") +
                                (c.delay ? "Delay_Delay_Width=" : "Width_Width=") + c.ticks});
    EXPECT_DOUBLE_EQ(readBack, c.readBack);
  }
}

TEST_F(TriggerPulseForm, RangeRefusalsChangeNothing) {
  // NaN fails every ordered comparison, so it is listed to pin that the range test refuses it
  // instead of letting it pass.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The values lie just beyond 0 and 34000000 us. Each refusal must be ERR_OUT_OF_RANGE.
  for (double us : {-0.001, 34000000.001, nan}) {
    EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_TRIGGER_PULSEFORMGEN1_DELAY_P0(us, true); }),
              ERR_OUT_OF_RANGE)
        << us;
  }
  // A width whose tick count leaves the 32-bit register is refused as well (2^32 ticks).
  for (double us : {0.999, 68000000.001, kor_cases::kTwoTo32TicksUs, nan}) {
    EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_TRIGGER_PULSEFORMGEN1_WIDTH_P0(us, true); }),
              ERR_OUT_OF_RANGE)
        << us;
  }
  // After all the refusals, generator 1 still holds delay 0 and width 4, and no register has been
  // written.
  EXPECT_EQ(applet().value_FG_TRIGGER_PULSEFORMGEN1_DELAY, 0.0);
  EXPECT_EQ(applet().value_FG_TRIGGER_PULSEFORMGEN1_WIDTH, 4.0);
  EXPECT_TRUE(writes().empty());
  // A null output pointer is refused with ERR_BAD_ARGUMENT by both getters.
  EXPECT_EQ(thrownCode([&] { applet().get_sdk_param_FG_TRIGGER_PULSEFORMGEN1_WIDTH_P0(nullptr); }),
            ERR_BAD_ARGUMENT);
  EXPECT_EQ(thrownCode([&] { applet().get_sdk_param_FG_TRIGGER_PULSEFORMGEN1_DELAY_P0(nullptr); }),
            ERR_BAD_ARGUMENT);
}

TEST_F(TriggerPulseForm, DelayAndWidthMustStayShorterThanThePeriod) {
  // At 1000 frames per second, the period is 1000 us at downscale 1.
  applet().set_sdk_param_FG_TRIGGER_FRAMESPERSECOND_P0(1000.0, true);
  // The journal is cleared so the frame-rate writes do not appear in the expected list.
  MoxTest_clearJournal();
  // Width 0 in the design, downscale 1: the delay must stay under 1000 us.
  applet().set_sdk_param_FG_TRIGGER_PULSEFORMGEN0_DELAY_P0(999.99, true);
  // A delay equal to the period is a timing conflict, not a range error. The earlier 999.99 us
  // stays stored and is the only write.
  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_TRIGGER_PULSEFORMGEN0_DELAY_P0(1000.0, true); }),
            ERR_TIMING_CONFLICT);
  EXPECT_EQ(applet().value_FG_TRIGGER_PULSEFORMGEN0_DELAY, 999.99);
  EXPECT_EQ(writes(), Strings{std::string("PulseFormGenerators_PulseFormGenerator0_Delay_Delay_Width=") +
                              kor_cases::kDelayTicks999_99Us});
  // checkNewDelay0_P0 gives the same verdict as the setter at the boundary, without setting
  // anything.
  EXPECT_FALSE(applet().checkNewDelay0_P0(1000.0));
  EXPECT_TRUE(applet().checkNewDelay0_P0(999.99));

  // The width is checked against the delay that the design holds, on its own generator only.
  presetTicks(1, "Delay_Delay_Width", kor_cases::kTicksPerMillisecond / 10);  // 100 us
  EXPECT_TRUE(applet().checkNewWidth1_P0(900.0));
  EXPECT_FALSE(applet().checkNewWidth1_P0(1000.0));
  // The refused width leaves generator 1 at its default 4 us.
  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_TRIGGER_PULSEFORMGEN1_WIDTH_P0(1000.0, true); }),
            ERR_TIMING_CONFLICT);
  EXPECT_EQ(applet().value_FG_TRIGGER_PULSEFORMGEN1_WIDTH, 4.0);
  // Generator 3 has no delay preset, so 999 us passes there. The preset on generator 1 does not
  // reach it.
  EXPECT_TRUE(applet().checkNewWidth3_P0(999.0));

  // Downscale 2 lets twice the delay through.
  applet().set_sdk_param_FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE_P0(2, true);
  applet().set_sdk_param_FG_TRIGGER_PULSEFORMGEN0_DELAY_P0(1999.99, true);
  EXPECT_EQ(applet().value_FG_TRIGGER_PULSEFORMGEN0_DELAY, 1999.99);

  // Without throwErrors a conflict is quiet, and restored all the same.
  applet().set_sdk_param_FG_TRIGGER_PULSEFORMGEN0_DELAY_P0(5000.0, false);
  // With throwErrors false, the refused 5000 us raises nothing, yet the stored delay is still
  // rolled back to 1999.99.
  EXPECT_EQ(applet().value_FG_TRIGGER_PULSEFORMGEN0_DELAY, 1999.99);
}

// The period is judged by the count the register will hold: a time a quarter tick short of the
// period rounds onto it and is refused like the period itself, on every generator, delay and
// width alike, and at any downscale; a time that rounds to one tick less is taken.
TEST_F(TriggerPulseForm, ATimeThatRoundsOntoThePeriodIsRefusedLikeThePeriod) {
  using Impl = FgQvWrapperImpl;
  // Bundles the setter, getter and downscale setter of one generator time as member-function
  // pointers, so one loop drives all eight delay and width parameters.
  struct Time {
    const char* name;
    void (Impl::*set)(double, bool);
    void (Impl::*get)(double*);
    void (Impl::*downscale)(uint32_t, bool);
    double start;
  };
// Token-pastes the generator number and part into the three method names. start is the value
// restored after each round: 0 for delays, 4 for widths.
#define KOR_PULSE_TIME(k, part, start)                                                                     \
  Time {                                                                                                   \
    "FG_TRIGGER_PULSEFORMGEN" #k "_" #part, &Impl::set_sdk_param_FG_TRIGGER_PULSEFORMGEN##k##_##part##_P0, \
        &Impl::get_sdk_param_FG_TRIGGER_PULSEFORMGEN##k##_##part##_P0,                                     \
        &Impl::set_sdk_param_FG_TRIGGER_PULSEFORMGEN##k##_DOWNSCALE_P0, start                              \
  }
  const Time times[] = {KOR_PULSE_TIME(0, DELAY, 0.0), KOR_PULSE_TIME(0, WIDTH, 4.0),
                        KOR_PULSE_TIME(1, DELAY, 0.0), KOR_PULSE_TIME(1, WIDTH, 4.0),
                        KOR_PULSE_TIME(2, DELAY, 0.0), KOR_PULSE_TIME(2, WIDTH, 4.0),
                        KOR_PULSE_TIME(3, DELAY, 0.0), KOR_PULSE_TIME(3, WIDTH, 4.0)};
#undef KOR_PULSE_TIME
  applet().set_sdk_param_FG_TRIGGER_FRAMESPERSECOND_P0(1000.0, true);
  // The length of one register tick in microseconds.
  const double tickUs = 1000.0 / kor_cases::kTicksPerMillisecond;
  for (const Time& t : times) {
    // Downscale 3 checks the rounding at three times the period, for example 3000 us.
    for (uint32_t downscale : {1u, 3u}) {
      SCOPED_TRACE(::testing::Message() << t.name << ", downscale " << downscale);
      (applet().*t.downscale)(downscale, true);
      const double periodUs = 1000.0 * downscale;
      MoxTest_clearJournal();
      // A time a quarter tick short rounds onto the same tick count as the period, so both are
      // refused with no write.
      for (double us : {periodUs - tickUs / 4, periodUs}) {
        EXPECT_EQ(thrownCode([&] { (applet().*t.set)(us, true); }), ERR_TIMING_CONFLICT) << us;
      }
      EXPECT_TRUE(writes().empty());
      (applet().*t.set)(periodUs - tickUs * 3 / 4, true);
      double readBack = 0;
      (applet().*t.get)(&readBack);
      // The time is restored before the downscale goes back to 1. Lowering the downscale first
      // would leave a pulse longer than the 1000 us period, which the next test shows is refused.
      EXPECT_LT(readBack, periodUs);
      (applet().*t.set)(t.start, true);
      (applet().*t.downscale)(1, true);
    }
  }
}

// Delay 100 us plus width 1500 us fit the 2000 us period of downscale 2. Downscale 1 would give
// 1000 us, which the width alone exceeds.
TEST_F(TriggerPulseForm, ADownscaleThatMakesAPulseTooLongIsABadCombination) {
  applet().set_sdk_param_FG_TRIGGER_FRAMESPERSECOND_P0(1000.0, true);
  applet().set_sdk_param_FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE_P0(2, true);
  presetTicks(1, "Delay_Delay_Width", kor_cases::kTicksPerMillisecond / 10);  // 100 us
  presetTicks(1, "Width_Width", kor_cases::kTicksPerMillisecond * 3 / 2);     // 1500 us
  MoxTest_clearJournal();
  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE_P0(1, true); }),
            ERR_BAD_COMBINATION);
  // The downscale stays 2, and the phase record's maximum stays at 1 (downscale minus one) rather
  // than following the refused value. Nothing is written.
  EXPECT_EQ(applet().value_FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE, 2u);
  EXPECT_EQ(recordMaximum(FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE_PHASE), 1u);
  EXPECT_TRUE(writes().empty());
}

// Downscale 3 caps the phase at 2 (downscale minus one). Phase 2 raises the downscale minimum to 3
// (phase plus one).
TEST_F(TriggerPulseForm, DownscaleAndPhaseKeepEachOthersBounds) {
  FgQvWrapperImpl& a = applet();
  a.set_sdk_param_FG_TRIGGER_PULSEFORMGEN3_DOWNSCALE_P0(3, true);
  EXPECT_EQ(recordMaximum(FG_TRIGGER_PULSEFORMGEN3_DOWNSCALE_PHASE), 2u);
  a.set_sdk_param_FG_TRIGGER_PULSEFORMGEN3_DOWNSCALE_PHASE_P0(2, true);
  EXPECT_EQ(record(FG_TRIGGER_PULSEFORMGEN3_DOWNSCALE)->value.u32.minimum, 3u);
  // The phase is written as SelectedPulse plus one, so phase 2 writes 3.
  EXPECT_EQ(writes(), (Strings{"PulseFormGenerators_PulseFormGenerator3_Downscale_Downscale=3",
                               "PulseFormGenerators_PulseFormGenerator3_Downscale_SelectedPulse=3"}));

  // Phase 3 passes the cap of 2, and downscale 2 is below the minimum of 3. Both are range errors.
  EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_TRIGGER_PULSEFORMGEN3_DOWNSCALE_PHASE_P0(3, true); }),
            ERR_OUT_OF_RANGE);
  EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_TRIGGER_PULSEFORMGEN3_DOWNSCALE_P0(2, true); }),
            ERR_OUT_OF_RANGE);
  // 0 and 8 bracket the accepted generator downscales. 0xFFFFFFFF checks the top of the unsigned
  // range.
  for (uint32_t n : {0u, 8u, 0xFFFFFFFFu}) {
    EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE_P0(n, true); }),
              ERR_OUT_OF_RANGE)
        << n;
  }
  EXPECT_EQ(
      thrownCode([&] { a.set_sdk_param_FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE_PHASE_P0(0xFFFFFFFFu, true); }),
      ERR_OUT_OF_RANGE);
  EXPECT_EQ(a.value_FG_TRIGGER_PULSEFORMGEN3_DOWNSCALE, 3u);
  EXPECT_EQ(a.value_FG_TRIGGER_PULSEFORMGEN3_DOWNSCALE_PHASE, 2u);

  // A failed write restores the phase and leaves the downscale's minimum.
  failNext(generatorParam(3, "Downscale_SelectedPulse").c_str(), -9);
  // The SDK's own code -9 is thrown unchanged.
  EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_TRIGGER_PULSEFORMGEN3_DOWNSCALE_PHASE_P0(1, true); }), -9);
  EXPECT_EQ(a.value_FG_TRIGGER_PULSEFORMGEN3_DOWNSCALE_PHASE, 2u);
  EXPECT_EQ(record(FG_TRIGGER_PULSEFORMGEN3_DOWNSCALE)->value.u32.minimum, 3u);
}

TEST_F(TriggerPulseForm, InputDownscaler) {
  FgQvWrapperImpl& a = applet();
  // The input downscaler accepts 2147483647, and its phase cap becomes 2147483646.
  a.set_sdk_param_FG_TRIGGERIN_DOWNSCALE_P0(2147483647u, true);
  EXPECT_EQ(recordMaximum(FG_TRIGGERIN_DOWNSCALE_PHASE), 2147483646u);
  a.set_sdk_param_FG_TRIGGERIN_DOWNSCALE_PHASE_P0(4, true);
  // Phase 4 raises the downscale minimum to 5 and is written as SelectedPulse=5.
  EXPECT_EQ(record(FG_TRIGGERIN_DOWNSCALE)->value.u32.minimum, 5u);
  EXPECT_EQ(writes(),
            (Strings{"Downscale_Downscale_Downscale=2147483647", "Downscale_Downscale_SelectedPulse=5"}));

  // 2147483648 is one past the accepted maximum, and 4 falls below the minimum of 5 set by the
  // phase.
  EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_TRIGGERIN_DOWNSCALE_P0(2147483648u, true); }),
            ERR_OUT_OF_RANGE);
  EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_TRIGGERIN_DOWNSCALE_P0(4, true); }), ERR_OUT_OF_RANGE);
  a.set_sdk_param_FG_TRIGGERIN_DOWNSCALE_P0(5, true);
  // After downscale 5 the phase cap is 4, so phase 5 is refused and both values stay as set.
  EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_TRIGGERIN_DOWNSCALE_PHASE_P0(5, true); }), ERR_OUT_OF_RANGE);
  EXPECT_EQ(a.value_FG_TRIGGERIN_DOWNSCALE, 5u);
  EXPECT_EQ(a.value_FG_TRIGGERIN_DOWNSCALE_PHASE, 4u);
}

}  // namespace
