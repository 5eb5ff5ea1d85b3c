// Camera simulator changes that fail part-way: whichever design write fails, the simulator reads,
// reports and holds in its records what it did before, and its registers hold their old values.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "simulator_fixture.h"

namespace {

using kor_test::kFrameRateMode;
using kor_test::kLineRateMode;
using kor_test::kPixelFrequencyMode;
using kor_test::thrownCode;

// The design registers a simulator change can write, without their common prefix: the sweep makes
// each one fail in turn, and state() prints each one's value.
const char* const kRegisters[] = {
    "ControlPixelClock_Mode",
    "Size_ImageWidth",
    "LineGap_Number",
    "Size_ImageHeight",
    "FrameGap_Number",
    "PixelFrequency_ActivePixel_Number",
    "PixelFrequency_RepeatPat_Divisor",
    "PixelFrequency_SequenceLength_ImageWidth",
};

// The records whose access mode and maximum state() prints, so a failed change that left a range
// or an access column moved shows as a difference.
const int32_t kRecords[] = {
    FG_CAMERASIMULATOR_WIDTH,           FG_CAMERASIMULATOR_LINE_GAP, FG_CAMERASIMULATOR_HEIGHT,
    FG_CAMERASIMULATOR_FRAME_GAP,       FG_CAMERASIMULATOR_LINERATE, FG_CAMERASIMULATOR_FRAMERATE,
    FG_CAMERASIMULATOR_PIXEL_FREQUENCY,
};

// Each start of this fixture, including the restarts the sweep below makes, uses the kWithDefaults
// start flags in place of the shared fixture's own.
class SimulatorRollback : public kor_test::SimulatorFixture {
 protected:
  int startFlags() const override { return kor_test::kWithDefaults; }

  // Everything a simulator change may touch, as text: what the getters report, the stored and
  // applied values, the records' access and maxima, and the registers.
  std::string state() {
    FgQvWrapperImpl& a = applet();
    std::ostringstream out;
    // Seventeen significant digits tell any two doubles apart, so a rate restored a few bits off
    // does not print the same as the rate before.
    out.precision(17);
    out << "mode " << a.value_FG_CAMERASIMULATOR_SELECT_MODE << " stored " << a.value_FG_CAMERASIMULATOR_WIDTH
        << ' ' << a.value_FG_CAMERASIMULATOR_LINE_GAP << ' ' << a.value_FG_CAMERASIMULATOR_HEIGHT << ' '
        << a.value_FG_CAMERASIMULATOR_FRAME_GAP << ' ' << a.value_FG_CAMERASIMULATOR_PIXEL_FREQUENCY << ' '
        << a.value_FG_CAMERASIMULATOR_LINERATE << ' ' << a.value_FG_CAMERASIMULATOR_FRAMERATE << " applied "
        << a.simulatorWidth << ' ' << a.simulatorLineGap << ' ' << a.simulatorHeight << ' '
        << a.simulatorFrameGap << ' ' << a.simulatorFrameRate << "\nreads";
    // The rates are read through their getters as well as from the cached values, so a cached
    // value restored without the register behind it still shows.
    for (auto getter : {&FgQvWrapperImpl::get_sdk_param_FG_CAMERASIMULATOR_PIXEL_FREQUENCY_P0,
                        &FgQvWrapperImpl::get_sdk_param_FG_CAMERASIMULATOR_LINERATE_P0,
                        &FgQvWrapperImpl::get_sdk_param_FG_CAMERASIMULATOR_FRAMERATE_P0})
      out << ' ' << get(getter);
    for (auto getter : {&FgQvWrapperImpl::get_sdk_param_FG_CAMERASIMULATOR_WIDTH_P0,
                        &FgQvWrapperImpl::get_sdk_param_FG_CAMERASIMULATOR_LINE_GAP_P0,
                        &FgQvWrapperImpl::get_sdk_param_FG_CAMERASIMULATOR_FRAME_GAP_P0,
                        &FgQvWrapperImpl::get_sdk_param_FG_CAMERASIMULATOR_ACTIVE_P0,
                        &FgQvWrapperImpl::get_sdk_param_FG_CAMERASIMULATOR_PASSIVE_P0})
      out << ' ' << get(getter);
    out << "\nrecords";
    for (int32_t id : kRecords) {
      // Each id in kRecords is expected to have a record: r is used here without a check.
      const RegisterInfo* r = record(id);
      // A double record prints its double maximum, any other its 32-bit maximum widened to double,
      // so both kinds print alike.
      out << ' ' << r->accessMode << '/'
          << (r->kind == RI_KIND_DOUBLE ? r->value.dbl.maximum : double(r->value.u32.maximum));
    }
    out << "\ndesign";
    for (const char* name : kRegisters) out << ' ' << name << '=' << design(name);
    return out.str();
  }
};

// A change under test: its label for the trace, the speed mode selected before it and the setter
// call that makes it.
struct Change {
  const char* what;
  int32_t mode;
  std::function<void(FgQvWrapperImpl&)> call;
};

TEST_F(SimulatorRollback, AFailedWriteLeavesTheSimulatorAsItWas) {
  // The registers a change writes depend on the speed mode, so some changes appear in two modes,
  // such as the height in Pixel Frequency and Frame Rate mode.
  const Change changes[] = {
      {"width 1", kPixelFrequencyMode,
       [](FgQvWrapperImpl& a) { a.set_sdk_param_FG_CAMERASIMULATOR_WIDTH_P0(1, true); }},
      {"width 512", kLineRateMode,
       [](FgQvWrapperImpl& a) { a.set_sdk_param_FG_CAMERASIMULATOR_WIDTH_P0(512, true); }},
      {"line gap 16", kPixelFrequencyMode,
       [](FgQvWrapperImpl& a) { a.set_sdk_param_FG_CAMERASIMULATOR_LINE_GAP_P0(16, true); }},
      {"height 512", kPixelFrequencyMode,
       [](FgQvWrapperImpl& a) { a.set_sdk_param_FG_CAMERASIMULATOR_HEIGHT_P0(512, true); }},
      {"height 512", kFrameRateMode,
       [](FgQvWrapperImpl& a) { a.set_sdk_param_FG_CAMERASIMULATOR_HEIGHT_P0(512, true); }},
      {"frame gap 100", kPixelFrequencyMode,
       [](FgQvWrapperImpl& a) { a.set_sdk_param_FG_CAMERASIMULATOR_FRAME_GAP_P0(100, true); }},
      {"pixel frequency 20", kPixelFrequencyMode,
       [](FgQvWrapperImpl& a) { a.set_sdk_param_FG_CAMERASIMULATOR_PIXEL_FREQUENCY_P0(20.0, true); }},
      {"line rate 5000", kLineRateMode,
       [](FgQvWrapperImpl& a) { a.set_sdk_param_FG_CAMERASIMULATOR_LINERATE_P0(5000.0, true); }},
      {"frame rate 20", kFrameRateMode,
       [](FgQvWrapperImpl& a) { a.set_sdk_param_FG_CAMERASIMULATOR_FRAMERATE_P0(20.0, true); }},
      {"frame rate 5", kLineRateMode,
       [](FgQvWrapperImpl& a) { a.set_sdk_param_FG_CAMERASIMULATOR_FRAMERATE_P0(5.0, true); }},
      {"to pixel frequency", kFrameRateMode,
       [](FgQvWrapperImpl& a) {
         a.set_sdk_param_FG_CAMERASIMULATOR_SELECT_MODE_P0(kPixelFrequencyMode, true);
       }},
      {"to line rate", kPixelFrequencyMode,
       [](FgQvWrapperImpl& a) { a.set_sdk_param_FG_CAMERASIMULATOR_SELECT_MODE_P0(kLineRateMode, true); }},
      {"to frame rate", kLineRateMode,
       [](FgQvWrapperImpl& a) { a.set_sdk_param_FG_CAMERASIMULATOR_SELECT_MODE_P0(kFrameRateMode, true); }},
  };
  // For each change, every register in kRegisters is made to fail in turn, each time on a freshly
  // started applet.
  for (const Change& change : changes) {
    int failures = 0;
    for (const char* name : kRegisters) {
      SCOPED_TRACE(std::string(change.what) + ", " + name + " fails");
      // TearDown then SetUp start the applet again, so no fault, write or value from the previous
      // case carries over.
      TearDown();
      SetUp();
      selectMode(change.mode);
      // A gap and a pattern of their own, so that a restored value differs from the new one.
      if (change.mode == kPixelFrequencyMode) {
        applet().set_sdk_param_FG_CAMERASIMULATOR_FRAME_GAP_P0(8, true);
        applet().set_sdk_param_FG_CAMERASIMULATOR_LINE_GAP_P0(8, true);
      }
      // Taken after the mode and gaps are set, so it is the state the failed change must come back
      // to.
      const std::string before = state();
      // The next access to this register fails with -77, which the setter is expected to pass on
      // as the code it throws.
      failNext(("Device1_Process0_CameraSimulator_" + std::string(name)).c_str(), -77);
      const int code = thrownCode([&] { change.call(applet()); });
      if (MoxTest_pendingFaults() != 0) {  // the change does not write this register
        EXPECT_EQ(code, 0);
        continue;
      }
      // Counted only when the armed fault was consumed, that is, when the change did reach this
      // register.
      ++failures;
      EXPECT_EQ(code, -77);
      // The whole text must match: cached and applied values, getter reads, record access and
      // maxima, and every listed register.
      EXPECT_EQ(state(), before);
    }
    // A change that writes none of the listed registers would make this sweep test nothing for it.
    EXPECT_GT(failures, 0) << change.what;
  }
}

// A width that fails its write reads back as it was, not as the rounded new width.
TEST_F(SimulatorRollback, AFailedWidthReadsTheWidthItHad) {
  selectMode(kPixelFrequencyMode);
  failNext("Device1_Process0_CameraSimulator_LineGap_Number", -77);
  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_CAMERASIMULATOR_WIDTH_P0(1, true); }), -77);
  EXPECT_EQ(get(&FgQvWrapperImpl::get_sdk_param_FG_CAMERASIMULATOR_WIDTH_P0), 1024u);
  // Size_ImageWidth was written for the new width before LineGap_Number failed; 128, that is 1024
  // pixels over 8 a tick, shows it was programmed again from the applied width.
  EXPECT_EQ(design("Size_ImageWidth"), "128");
}

// A switch that the frame-rate setter would refuse is refused before anything is written: at 100
// lines a second over 1024 lines the frame rate in force is below the rate minimum.
TEST_F(SimulatorRollback, ARefusedModeSwitchTouchesNothing) {
  // A line rate of 100 Hz over the 1024 lines in force gives a frame rate near 0.098 Hz.
  selectMode(kLineRateMode);
  applet().set_sdk_param_FG_CAMERASIMULATOR_LINERATE_P0(100.0, true);
  MoxTest_clearJournal();
  const std::string before = state();
  EXPECT_EQ(
      thrownCode([&] { applet().set_sdk_param_FG_CAMERASIMULATOR_SELECT_MODE_P0(kFrameRateMode, true); }),
      ERR_OUT_OF_RANGE);
  // The access columns stay those of Line Rate mode: the line rate writable, the frame rate
  // read-only.
  EXPECT_EQ(access(FG_CAMERASIMULATOR_LINERATE), ACCESS_RWC);
  EXPECT_EQ(access(FG_CAMERASIMULATOR_FRAMERATE), ACCESS_R);
  EXPECT_EQ(state(), before);
  // Nothing reached the design, not even the clock mode.
  EXPECT_TRUE(writes().empty());
}

}  // namespace
