// Camera simulator speed: the worked rates of the three speed modes, the access modes a mode sets,
// what a mode change re-applies, refused values and failures that restore the cached value.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "simulator_fixture.h"

namespace {

using kor_test::kFrameRateMode;
using kor_test::kLineLimit;
using kor_test::kLineRateMode;
using kor_test::kPixelClock;
using kor_test::kPixelFrequencyMode;
using kor_test::kStartLineTicks;
using kor_test::kTick;
using kor_test::kTicksPerSecond;
using kor_test::thrownCode;
using Strings = std::vector<std::string>;

// In MHz, with every one of the 2000 ticks of the sequence active and the divisor 1.
constexpr double kFullPixelFrequency = kor_cases::kPixelFrequencyMaximum;  // MHz, every tick active
// The pixel frequency whose pattern has 80 active ticks of 2000: a 25th of the full rate.
constexpr double kPixelFrequencyOf80Ticks = kor_cases::kPixelFrequencyOf80Ticks;

class SimulatorSpeed : public kor_test::SimulatorFixture {};

// The pattern takes the active count 80, then the divisor 2000 / 80 = 25, then the sequence length
// 2000, in that order.
TEST_F(SimulatorSpeed, PixelFrequencyWritesTheActiveTicksAndReadsBack) {
  selectMode(kPixelFrequencyMode);
  applet().set_sdk_param_FG_CAMERASIMULATOR_PIXEL_FREQUENCY_P0(kPixelFrequencyOf80Ticks, true);
  EXPECT_EQ(writes(), (Strings{"PixelFrequency_ActivePixel_Number=80", "PixelFrequency_RepeatPat_Divisor=25",
                               "PixelFrequency_SequenceLength_ImageWidth=2000"}));
  EXPECT_DOUBLE_EQ(get(&FgQvWrapperImpl::get_sdk_param_FG_CAMERASIMULATOR_PIXEL_FREQUENCY_P0),
                   kPixelFrequencyOf80Ticks);
  EXPECT_EQ(get(&FgQvWrapperImpl::get_sdk_param_FG_CAMERASIMULATOR_ACTIVE_P0), 80u);
  // The passive ticks are the rest of the sequence: 2000 - 80 = 1920.
  EXPECT_EQ(get(&FgQvWrapperImpl::get_sdk_param_FG_CAMERASIMULATOR_PASSIVE_P0), 1920u);
  // That pixel rate spread over 1024 x 1024 pixels.
  EXPECT_NEAR(applet().simulatorFrameRate, kPixelFrequencyOf80Ticks * 1e6 / (1024.0 * 1024.0), 1e-9);
  // The line rate is that pixel rate over the 1024 pixels of a line with no gap.
  EXPECT_NEAR(get(&FgQvWrapperImpl::get_sdk_param_FG_CAMERASIMULATOR_LINERATE_P0),
              kPixelFrequencyOf80Ticks * 1e6 / 1024.0, 1e-6);
}

// Outside Pixel Frequency mode the pattern is not in use: its counts read 0, whatever the
// caller's buffer held.
TEST_F(SimulatorSpeed, OutsidePixelFrequencyModeThePatternReadsZero) {
  for (int32_t mode : {kLineRateMode, kFrameRateMode}) {
    selectMode(mode);
    // Outside Pixel Frequency mode the pixel frequency reads the full rate.
    EXPECT_EQ(get(&FgQvWrapperImpl::get_sdk_param_FG_CAMERASIMULATOR_PIXEL_FREQUENCY_P0),
              kFullPixelFrequency);
    // The buffer starts at 7, so a read of 0 shows the getter wrote it.
    EXPECT_EQ(get(&FgQvWrapperImpl::get_sdk_param_FG_CAMERASIMULATOR_ACTIVE_P0, 7), 0u) << mode;
    EXPECT_EQ(get(&FgQvWrapperImpl::get_sdk_param_FG_CAMERASIMULATOR_PASSIVE_P0, 7), 0u) << mode;
  }
}

TEST_F(SimulatorSpeed, PixelFrequencyLimits) {
  selectMode(kPixelFrequencyMode);
  // Below half a tick's share no tick is active, past the full rate and half a share more ticks
  // than the sequence holds.
  for (double refused : {-1.0, kor_cases::kPixelFrequencyWithoutTicks, kor_cases::kPixelFrequencyPastSequence,
                         4000.0, 4000.5, std::nan("")}) {
    EXPECT_EQ(
        thrownCode([&] { applet().set_sdk_param_FG_CAMERASIMULATOR_PIXEL_FREQUENCY_P0(refused, true); }),
        ERR_OUT_OF_RANGE)
        << refused;
  }
  EXPECT_TRUE(writes().empty());
  // The refused values leave the stored pixel frequency at its start value of 40.0.
  EXPECT_EQ(applet().value_FG_CAMERASIMULATOR_PIXEL_FREQUENCY, 40.0);
  // One active tick (divisor 2000), then all 2000 ticks (divisor 1), written in the same order as
  // above.
  applet().set_sdk_param_FG_CAMERASIMULATOR_PIXEL_FREQUENCY_P0(kor_cases::kPixelFrequencyOfOneTick, true);
  applet().set_sdk_param_FG_CAMERASIMULATOR_PIXEL_FREQUENCY_P0(kFullPixelFrequency, true);
  EXPECT_EQ(writes(), (Strings{"PixelFrequency_ActivePixel_Number=1", "PixelFrequency_RepeatPat_Divisor=2000",
                               "PixelFrequency_SequenceLength_ImageWidth=2000",
                               "PixelFrequency_ActivePixel_Number=2000", "PixelFrequency_RepeatPat_Divisor=1",
                               "PixelFrequency_SequenceLength_ImageWidth=2000"}));
  // With every tick active, no tick is passive.
  EXPECT_EQ(get(&FgQvWrapperImpl::get_sdk_param_FG_CAMERASIMULATOR_PASSIVE_P0), 0u);
}

TEST_F(SimulatorSpeed, LineRateProgramsTheLinePeriodWithoutLineGap) {
  selectMode(kLineRateMode);
  // 10240 Hz is the start line rate, whose period is kStartLineTicks.
  applet().set_sdk_param_FG_CAMERASIMULATOR_LINERATE_P0(10240.0, true);
  // The line period goes in first, then one active tick, then the sizes with no line gap: both
  // size registers hold 1024 / 8 = 128.
  EXPECT_EQ(writes(),
            (Strings{"PixelFrequency_SequenceLength_ImageWidth=" + std::to_string(kStartLineTicks),
                     "PixelFrequency_ActivePixel_Number=1", "Size_ImageWidth=128", "LineGap_Number=128"}));
  // The getter returns the rate of the rounded period, 1 / (ticks x T), not the 10240 Hz
  // requested.
  EXPECT_DOUBLE_EQ(get(&FgQvWrapperImpl::get_sdk_param_FG_CAMERASIMULATOR_LINERATE_P0),
                   static_cast<double>(1 / (kStartLineTicks * kTick)));
  // The frame rate in force is the line rate over the 1024 lines.
  EXPECT_DOUBLE_EQ(applet().simulatorFrameRate, static_cast<double>(1 / (kStartLineTicks * kTick) / 1024));

  // The bound is the pixel clock over the width and 8 pixels: reached exactly, never passed.
  const double bound = kPixelClock / 1032;
  // Refused: 0.09 Hz below the minimum, the next double above the bound, and NaN.
  for (double refused : {0.09, std::nextafter(bound, 1e300), std::nan("")}) {
    EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_CAMERASIMULATOR_LINERATE_P0(refused, true); }),
              ERR_OUT_OF_RANGE)
        << refused;
  }
  // The refused rates leave the cached line rate as it was.
  EXPECT_EQ(applet().value_FG_CAMERASIMULATOR_LINERATE, 10240.0);
  applet().set_sdk_param_FG_CAMERASIMULATOR_LINERATE_P0(bound, true);
  // At the bound a line holds 1024 + 8 = 1032 pixels, 1032 / 8 = 129 ticks.
  EXPECT_EQ(design("PixelFrequency_SequenceLength_ImageWidth"), "129");
}

// The rates are computed in double as the rules state them: where the exact quotient is a whole
// number or a half, extended precision lands a hair below it and truncates one lower.
TEST_F(SimulatorSpeed, RatesAreComputedInDouble) {
  // 25 Hz over 1024 lines: lines of the clock's ticks over 25600, rounded, less the overhead of
  // 8 pixels (4883 ticks and a width of 39056 at 125 MHz).
  const uint32_t ticksAt25Hz = static_cast<uint32_t>(kTicksPerSecond / 25600 + 0.5);
  // Eight pixels a tick, less the line's overhead of 8 pixels.
  const uint32_t widestAt25Hz = ticksAt25Hz * 8 - 8;
  selectMode(kFrameRateMode);
  applet().set_sdk_param_FG_CAMERASIMULATOR_FRAMERATE_P0(25.0, true);
  EXPECT_EQ(design("PixelFrequency_SequenceLength_ImageWidth"), std::to_string(ticksAt25Hz));
  EXPECT_EQ(recordMaximum(FG_CAMERASIMULATOR_WIDTH), widestAt25Hz);
  // The width maximum is taken as it is, so the maximum and the setter's check agree.
  applet().set_sdk_param_FG_CAMERASIMULATOR_WIDTH_P0(widestAt25Hz, true);
  EXPECT_EQ(applet().simulatorWidth, widestAt25Hz);

  // One active tick of the sequence (0.5 MHz at 125 MHz) reads back as itself.
  const double oneTick = kTicksPerSecond * 8 / 2000 / 1e6;
  selectMode(kPixelFrequencyMode);
  applet().set_sdk_param_FG_CAMERASIMULATOR_PIXEL_FREQUENCY_P0(oneTick, true);
  EXPECT_EQ(design("PixelFrequency_ActivePixel_Number"), "1");
  // EXPECT_EQ, not EXPECT_DOUBLE_EQ: the read-back must equal the value set bit for bit.
  EXPECT_EQ(get(&FgQvWrapperImpl::get_sdk_param_FG_CAMERASIMULATOR_PIXEL_FREQUENCY_P0), oneTick);

  // Line periods of a half tick more than a whole number round up (640, 3200, 400000 and
  // 2000000 Hz at 125 MHz).
  applet().set_sdk_param_FG_CAMERASIMULATOR_WIDTH_P0(64, true);
  selectMode(kLineRateMode);
  for (const uint32_t ticks : {195313u, 39063u, 313u, 63u}) {
    // The exact period is ticks - 0.5, for example 62.5 ticks for 63, which rounds half up to 63.
    const double hertz = 2 * kTicksPerSecond / (2.0 * ticks - 1);
    applet().set_sdk_param_FG_CAMERASIMULATOR_LINERATE_P0(hertz, true);
    EXPECT_EQ(design("PixelFrequency_SequenceLength_ImageWidth"), std::to_string(ticks)) << hertz;
  }
}

TEST_F(SimulatorSpeed, FrameRateProgramsTheLinePeriodForTheHeight) {
  selectMode(kFrameRateMode);
  applet().set_sdk_param_FG_CAMERASIMULATOR_FRAMERATE_P0(10.0, true);
  // Frame Rate mode writes the line period, one active tick and the widths, then the height
  // registers as well.
  EXPECT_EQ(writes(), (Strings{"PixelFrequency_SequenceLength_ImageWidth=" + std::to_string(kStartLineTicks),
                               "PixelFrequency_ActivePixel_Number=1", "Size_ImageWidth=128",
                               "LineGap_Number=128", "Size_ImageHeight=1024", "FrameGap_Number=1024"}));
  // The frame rate of 1024 lines of the start period, computed in long double and narrowed.
  const double expected = static_cast<double>(1 / (1024 * kStartLineTicks * kTick));
  // The worked value agrees with the constant kept in the cases.
  EXPECT_NEAR(expected, kor_cases::kSimulatorFrameRateAt10Hz, 1e-7);
  EXPECT_DOUBLE_EQ(get(&FgQvWrapperImpl::get_sdk_param_FG_CAMERASIMULATOR_FRAMERATE_P0), expected);
  EXPECT_DOUBLE_EQ(applet().simulatorFrameRate, expected);
  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_CAMERASIMULATOR_FRAMERATE_P0(0.09, true); }),
            ERR_OUT_OF_RANGE);
  // The fastest line rate spread over only 1000 lines is above the frame rate that 1024 lines of
  // 1032 pixels allow.
  EXPECT_EQ(thrownCode([&] {
              applet().set_sdk_param_FG_CAMERASIMULATOR_FRAMERATE_P0(kPixelClock / 1032 / 1000, true);
            }),
            ERR_OUT_OF_RANGE);

  // A new height in Frame Rate mode keeps the frame rate: the line period follows.
  applet().set_sdk_param_FG_CAMERASIMULATOR_HEIGHT_P0(512, true);
  // Half the lines at the same frame rate make each line twice the ticks.
  EXPECT_EQ(design("PixelFrequency_SequenceLength_ImageWidth"), std::to_string(kStartLineTicks * 2));
  EXPECT_EQ(design("Size_ImageHeight"), "512");
}

TEST_F(SimulatorSpeed, EachModeSetsTheAccessOfTheRatesAndGaps) {
  struct Row {
    int32_t mode;
    int32_t pixelFrequency, lineRate, frameRate, lineGap, frameGap;
    const char* clockMode;
  };
  // One row per mode: the access of each rate and gap, and the clock mode register, 0 in Pixel
  // Frequency mode and 1 in both other modes.
  const Row rows[] = {
      {kPixelFrequencyMode, ACCESS_RWC, ACCESS_R, ACCESS_R, ACCESS_RWC, ACCESS_RWC, "0"},
      {kLineRateMode, ACCESS_R, ACCESS_RWC, ACCESS_R, ACCESS_R, ACCESS_RWC, "1"},
      {kFrameRateMode, ACCESS_R, ACCESS_R, ACCESS_RWC, ACCESS_R, ACCESS_R, "1"},
  };
  for (const Row& r : rows) {
    applet().set_sdk_param_FG_CAMERASIMULATOR_SELECT_MODE_P0(r.mode, true);
    EXPECT_EQ(applet().value_FG_CAMERASIMULATOR_SELECT_MODE, r.mode);
    EXPECT_EQ(access(FG_CAMERASIMULATOR_PIXEL_FREQUENCY), r.pixelFrequency) << r.mode;
    EXPECT_EQ(access(FG_CAMERASIMULATOR_LINERATE), r.lineRate) << r.mode;
    EXPECT_EQ(access(FG_CAMERASIMULATOR_FRAMERATE), r.frameRate) << r.mode;
    EXPECT_EQ(access(FG_CAMERASIMULATOR_LINE_GAP), r.lineGap) << r.mode;
    EXPECT_EQ(access(FG_CAMERASIMULATOR_FRAME_GAP), r.frameGap) << r.mode;
    EXPECT_EQ(design("ControlPixelClock_Mode"), r.clockMode) << r.mode;
  }
  // Mode 3 is outside the table and is refused.
  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_CAMERASIMULATOR_SELECT_MODE_P0(3, true); }),
            ERR_OUT_OF_RANGE);
  // The refused switch leaves the last mode set, Frame Rate.
  EXPECT_EQ(applet().value_FG_CAMERASIMULATOR_SELECT_MODE, kFrameRateMode);
}

TEST_F(SimulatorSpeed, ModeChangeReappliesSizesAndTheModesRate) {
  // The cached gaps come back in Pixel Frequency mode with the cached pixel frequency.
  applet().value_FG_CAMERASIMULATOR_LINE_GAP = 16;
  applet().value_FG_CAMERASIMULATOR_FRAME_GAP = 8;
  selectMode(kFrameRateMode);
  applet().set_sdk_param_FG_CAMERASIMULATOR_SELECT_MODE_P0(kPixelFrequencyMode, true);
  // Size_ImageWidth holds (1024 + 16) / 8 = 130 and LineGap_Number 1024 / 8 = 128;
  // Size_ImageHeight holds 1024 + 8 = 1032 and FrameGap_Number 1024, then the cached pattern
  // follows.
  EXPECT_EQ(
      writes(),
      (Strings{"ControlPixelClock_Mode=0", "Size_ImageWidth=130", "LineGap_Number=128",
               "Size_ImageHeight=1032", "FrameGap_Number=1024", kor_cases::kStartPixelFrequencyPattern[0],
               kor_cases::kStartPixelFrequencyPattern[1], "PixelFrequency_SequenceLength_ImageWidth=2000"}));
  EXPECT_EQ(get(&FgQvWrapperImpl::get_sdk_param_FG_CAMERASIMULATOR_LINE_GAP_P0), 16u);
  EXPECT_EQ(get(&FgQvWrapperImpl::get_sdk_param_FG_CAMERASIMULATOR_FRAME_GAP_P0), 8u);
}

TEST_F(SimulatorSpeed, LineRateModeKeepsTheCachedRateWithinItsBound) {
  selectMode(kFrameRateMode);
  // The cached 10240 Hz is within the bound at width 1024, so it is applied as it stands.
  applet().set_sdk_param_FG_CAMERASIMULATOR_SELECT_MODE_P0(kLineRateMode, true);
  EXPECT_EQ(design("PixelFrequency_SequenceLength_ImageWidth"), std::to_string(kStartLineTicks));
  EXPECT_EQ(applet().value_FG_CAMERASIMULATOR_LINERATE, 10240.0);

  // A width whose lines take longer than the cached rate allows: the bound is applied.
  selectMode(kPixelFrequencyMode);
  // With the 8-pixel overhead a line fills kLineLimit pixels, so the cached 10240 Hz is above the
  // bound.
  applet().set_sdk_param_FG_CAMERASIMULATOR_WIDTH_P0(kLineLimit - 8, true);
  applet().set_sdk_param_FG_CAMERASIMULATOR_SELECT_MODE_P0(kLineRateMode, true);
  // The cached rate is lowered to the bound, the pixel clock over kLineLimit, and that period of
  // kLineLimit / 8 ticks is written.
  EXPECT_EQ(applet().value_FG_CAMERASIMULATOR_LINERATE, kPixelClock / kLineLimit);
  EXPECT_EQ(design("PixelFrequency_SequenceLength_ImageWidth"), std::to_string(kLineLimit / 8));
}

TEST_F(SimulatorSpeed, FrameRateModeKeepsTheFrameRateInForce) {
  selectMode(kLineRateMode);
  // In Line Rate mode the frame rate in force is the line rate over 1024 lines.
  const double inForce = applet().simulatorFrameRate;
  EXPECT_DOUBLE_EQ(inForce, static_cast<double>(1 / (kStartLineTicks * kTick) / 1024));
  applet().value_FG_CAMERASIMULATOR_FRAMERATE = 25.0;  // the cached value is not the one re-applied
  applet().set_sdk_param_FG_CAMERASIMULATOR_SELECT_MODE_P0(kFrameRateMode, true);
  // The switch stores the frame rate in force over the cached 25.0, so the line period does not
  // change.
  EXPECT_EQ(applet().value_FG_CAMERASIMULATOR_FRAMERATE, inForce);
  EXPECT_EQ(design("PixelFrequency_SequenceLength_ImageWidth"), std::to_string(kStartLineTicks));
}

TEST_F(SimulatorSpeed, FailedRateInAModeChangePutsTheModeBack) {
  selectMode(kLineRateMode);
  // The switch to Pixel Frequency mode writes the clock mode and sizes before the active ticks, so
  // the failure comes part-way.
  failNext("Device1_Process0_CameraSimulator_PixelFrequency_ActivePixel_Number", -77);
  EXPECT_EQ(thrownCode(
                [&] { applet().set_sdk_param_FG_CAMERASIMULATOR_SELECT_MODE_P0(kPixelFrequencyMode, true); }),
            -77);
  // The mode stays Line Rate, the one in force before the switch.
  EXPECT_EQ(applet().value_FG_CAMERASIMULATOR_SELECT_MODE, kLineRateMode);
  // The records keep the Line Rate column and the registers written are programmed back.
  EXPECT_EQ(access(FG_CAMERASIMULATOR_PIXEL_FREQUENCY), ACCESS_R);
  EXPECT_EQ(access(FG_CAMERASIMULATOR_LINERATE), ACCESS_RWC);
  // The switch's own writes, then the clock mode (1 for Line Rate) and the sizes programmed again.
  EXPECT_EQ(writes(),
            (Strings{"ControlPixelClock_Mode=0", "Size_ImageWidth=128", "LineGap_Number=128",
                     "Size_ImageHeight=1024", "FrameGap_Number=1024", "PixelFrequency_ActivePixel_Number=1",
                     "ControlPixelClock_Mode=1", "Size_ImageWidth=128", "LineGap_Number=128",
                     "Size_ImageHeight=1024", "FrameGap_Number=1024"}));
}

TEST_F(SimulatorSpeed, FailedWriteRestoresTheCachedRateAndTheLinePeriod) {
  selectMode(kLineRateMode);
  // The quiet call, with false, throws nothing but must restore the same way as the throwing one.
  for (bool throwErrors : {true, false}) {
    MoxTest_clearJournal();
    failNext("Device1_Process0_CameraSimulator_PixelFrequency_ActivePixel_Number", -77);
    const int code = thrownCode(
        [&] { applet().set_sdk_param_FG_CAMERASIMULATOR_LINERATE_P0(kTicksPerSecond / 25000, throwErrors); });
    EXPECT_EQ(code, throwErrors ? -77 : 0);
    EXPECT_EQ(applet().value_FG_CAMERASIMULATOR_LINERATE, 10240.0);
    // The new period, then the period and the active ticks as read before their writes, programmed
    // back; the failed write itself is not in the journal.
    EXPECT_EQ(writes(),
              (Strings{"PixelFrequency_SequenceLength_ImageWidth=25000",
                       "PixelFrequency_SequenceLength_ImageWidth=" + std::to_string(kStartLineTicks),
                       "PixelFrequency_ActivePixel_Number=1"}));
    // The getter reads the line period back from the design, so it reports the start rate again.
    EXPECT_DOUBLE_EQ(get(&FgQvWrapperImpl::get_sdk_param_FG_CAMERASIMULATOR_LINERATE_P0),
                     static_cast<double>(1 / (kStartLineTicks * kTick)));
  }
}

// With throwErrors false, each bad value is refused without an exception and without storing or
// writing anything.
TEST_F(SimulatorSpeed, QuietSettersChangeNothingWithBadValues) {
  FgQvWrapperImpl& a = applet();
  const std::function<void()> calls[] = {
      [&] { a.set_sdk_param_FG_CAMERASIMULATOR_SELECT_MODE_P0(5, false); },
      [&] { a.set_sdk_param_FG_CAMERASIMULATOR_PIXEL_FREQUENCY_P0(-3.0, false); },
      [&] { a.set_sdk_param_FG_CAMERASIMULATOR_LINERATE_P0(0.0, false); },
      [&] { a.set_sdk_param_FG_CAMERASIMULATOR_FRAMERATE_P0(1e9, false); },
      [&] { a.set_sdk_param_FG_CAMERASIMULATOR_WIDTH_P0(0, false); },
      [&] { a.set_sdk_param_FG_CAMERASIMULATOR_HEIGHT_P0(0, false); },
      [&] { a.set_sdk_param_FG_CAMERASIMULATOR_LINE_GAP_P0(8, false); },
      [&] { a.set_sdk_param_FG_CAMERASIMULATOR_FRAME_GAP_P0(1, false); },
  };
  for (const auto& call : calls) EXPECT_EQ(thrownCode(call), 0);
  EXPECT_TRUE(writes().empty());
  // The start values, among them Frame Rate mode, so the gaps of 8 and 1 are refused because that
  // mode allows only 0.
  EXPECT_EQ(a.value_FG_CAMERASIMULATOR_SELECT_MODE, kFrameRateMode);
  EXPECT_EQ(a.value_FG_CAMERASIMULATOR_PIXEL_FREQUENCY, 40.0);
  EXPECT_EQ(a.value_FG_CAMERASIMULATOR_LINERATE, 10240.0);
  EXPECT_EQ(a.value_FG_CAMERASIMULATOR_FRAMERATE, 10.0);
  EXPECT_EQ(a.value_FG_CAMERASIMULATOR_WIDTH, 1024u);
  EXPECT_EQ(a.value_FG_CAMERASIMULATOR_HEIGHT, 1024u);
  EXPECT_EQ(a.value_FG_CAMERASIMULATOR_LINE_GAP, 0u);
  EXPECT_EQ(a.value_FG_CAMERASIMULATOR_FRAME_GAP, 0u);
}

TEST_F(SimulatorSpeed, ModeOutsideTheTableIsNotApplicable) {
  applet().value_FG_CAMERASIMULATOR_SELECT_MODE = 7;  // only a configuration file can store it
  // 40 active ticks of 2000 (20 MHz at 125 MHz).
  EXPECT_EQ(thrownCode([&] {
              // The pattern is written before the mode is checked for the frame rate, so the
              // failure comes part-way through.
              applet().set_sdk_param_FG_CAMERASIMULATOR_PIXEL_FREQUENCY_P0(kPixelFrequencyOf80Ticks / 2,
                                                                           true);
            }),
            ERR_NOT_APPLICABLE);
  // The stored frequency keeps its start value of 40.0.
  EXPECT_EQ(applet().value_FG_CAMERASIMULATOR_PIXEL_FREQUENCY, 40.0);
  // The pattern was written before the frame rate was due, and then programmed back.
  EXPECT_EQ(writes(), (Strings{"PixelFrequency_ActivePixel_Number=40", "PixelFrequency_RepeatPat_Divisor=50",
                               "PixelFrequency_SequenceLength_ImageWidth=2000",
                               "PixelFrequency_SequenceLength_ImageWidth=0",
                               "PixelFrequency_ActivePixel_Number=0", "PixelFrequency_RepeatPat_Divisor=0"}));
  double rate = 0;
  // With a mode outside the table, the rate getters also report ERR_NOT_APPLICABLE.
  EXPECT_EQ(thrownCode([&] { applet().get_sdk_param_FG_CAMERASIMULATOR_LINERATE_P0(&rate); }),
            ERR_NOT_APPLICABLE);
  EXPECT_EQ(thrownCode([&] { applet().get_sdk_param_FG_CAMERASIMULATOR_FRAMERATE_P0(&rate); }),
            ERR_NOT_APPLICABLE);
}

TEST_F(SimulatorSpeed, FrameRateOfTheLargestFrameDoesNotWrap) {
  selectMode(kPixelFrequencyMode);
  applet().set_sdk_param_FG_CAMERASIMULATOR_WIDTH_P0(kLineLimit, true);
  // Height 1024 plus a frame gap of 64512 gives 65536 lines of kLineLimit pixels each.
  applet().set_sdk_param_FG_CAMERASIMULATOR_FRAME_GAP_P0(64512, true);
  // The longest line by 65536 lines leaves 32 bits: taken whole, the rate is tiny.
  EXPECT_NEAR(get(&FgQvWrapperImpl::get_sdk_param_FG_CAMERASIMULATOR_FRAMERATE_P0),
              kor_cases::kStartPixelRate / (double{kLineLimit} * 65536.0), 1e-12);
}

TEST_F(SimulatorSpeed, GettersRefuseNullOutputs) {
  FgQvWrapperImpl& a = applet();
  // Each getter, given a null output, throws ERR_BAD_ARGUMENT rather than writing through it.
  const std::function<void()> calls[] = {
      [&] { a.get_sdk_param_FG_CAMERASIMULATOR_PIXEL_FREQUENCY_P0(nullptr); },
      [&] { a.get_sdk_param_FG_CAMERASIMULATOR_LINERATE_P0(nullptr); },
      [&] { a.get_sdk_param_FG_CAMERASIMULATOR_FRAMERATE_P0(nullptr); },
      [&] { a.get_sdk_param_FG_CAMERASIMULATOR_ACTIVE_P0(nullptr); },
      [&] { a.get_sdk_param_FG_CAMERASIMULATOR_PASSIVE_P0(nullptr); },
      [&] { a.get_sdk_param_FG_CAMERASIMULATOR_WIDTH_P0(nullptr); },
      [&] { a.get_sdk_param_FG_CAMERASIMULATOR_LINE_GAP_P0(nullptr); },
      [&] { a.get_sdk_param_FG_CAMERASIMULATOR_FRAME_GAP_P0(nullptr); },
  };
  for (const auto& call : calls) EXPECT_EQ(thrownCode(call), ERR_BAD_ARGUMENT);
}

}  // namespace
