// Cached values that the speed mode and the lookup-table type take into effect: values outside
// their setters' bounds (as a configuration load stores them) are refused before anything is
// written; values that their setters accepted always pass. Each taker where the deliverable has
// its area (the camera simulator, the lookup tables); a deliverable with neither skips, saying so.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "handler_cases.h"
#include "handler_fixture.h"

namespace {

using kor_test::thrownCode;

// NaN and infinity are stored straight into the cached fields, bypassing the setters that would
// refuse them.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The two setters that take the cached values into effect: the speed mode and the lookup-table
// type.
enum class Taker { SpeedMode, LutType };

// Whether the deliverable has a taker (the areas come from its areas.txt), and what a test says
// where it has none.
constexpr bool kHasTaker = KOR_AREA_SIMULATOR || KOR_AREA_LUT;
constexpr const char* kNoTaker = KOR_APPLET_NAME " has neither the camera simulator nor the lookup tables";

// store writes one out-of-range value straight into a cached field of the object; what labels the
// case in failure messages.
struct Case {
  const char* what;
  Taker taker;
  std::function<void(FgQvWrapperImpl&)> store;
};

class TakenValues : public kor_test::HandlerFixture {
 protected:
  // The objects start with their default values loaded.
  int startFlags() const override { return kor_test::kWithDefaults; }

  // The taker run with `argument` as its value.
  void take(Taker taker, int32_t argument, bool throwErrors) {
#if KOR_AREA_SIMULATOR
    // Compiled only with the area, so a taker whose area is absent does nothing here.
    if (taker == Taker::SpeedMode)
      applet().set_sdk_param_FG_CAMERASIMULATOR_SELECT_MODE_P0(argument, throwErrors);
#endif
#if KOR_AREA_LUT
    if (taker == Taker::LutType) applet().set_sdk_param_FG_LUT_TYPE_P0(argument, throwErrors);
#endif
  }
  // The speed mode is taken with each of 0, 1 and 2, and the table type with each of its two
  // types. A table-type case without tables is a test failure and returns no arguments.
  static std::vector<int32_t> argumentsOf(Taker taker) {
    if (taker == Taker::SpeedMode) return {0, 1, 2};
#if KOR_AREA_LUT
    return {FgQvWrapperImpl::kLutTypeProcessor, FgQvWrapperImpl::kLutTypeUserFile};
#else
    ADD_FAILURE() << "a case of the lookup-table type in a deliverable without lookup tables";
    return {};
#endif
  }

  // The taken values, the access modes that the takers set and the simulator's applied sizes
  // and frame rate.
  std::vector<double> state() {
    // maybe_unused, because with neither area compiled nothing reads a.
    [[maybe_unused]] const FgQvWrapperImpl& a = applet();
    std::vector<int32_t> ids;
    std::vector<double> out;
#if KOR_AREA_SIMULATOR
    ids.insert(ids.end(),
               {FG_CAMERASIMULATOR_PIXEL_FREQUENCY, FG_CAMERASIMULATOR_LINERATE, FG_CAMERASIMULATOR_FRAMERATE,
                FG_CAMERASIMULATOR_LINE_GAP, FG_CAMERASIMULATOR_FRAME_GAP});
    out.insert(out.end(), {double(a.value_FG_CAMERASIMULATOR_SELECT_MODE), double(a.simulatorWidth),
                           double(a.simulatorLineGap), double(a.simulatorHeight), double(a.simulatorFrameGap),
                           a.simulatorFrameRate});
#endif
#if KOR_AREA_LUT
    ids.insert(ids.end(), {FG_LUT_CUSTOM_FILE, FG_PROCESSING_GAIN, FG_PROCESSING_GAMMA, FG_PROCESSING_OFFSET,
                           FG_PROCESSING_INVERT});
    out.push_back(a.value_FG_LUT_TYPE);
#endif
    // A missing record enters as -1, so its absence is compared like any access mode.
    for (int32_t id : ids) out.push_back(record(id) ? record(id)->accessMode : -1);
    return out;
  }
};

// Every case runs with every argument of its taker and both settings of throwErrors.
TEST_F(TakenValues, ValuesOutsideTheirSettersBoundsAreRefusedBeforeAnythingIsWritten) {
  if (!kHasTaker) GTEST_SKIP() << kNoTaker;
  const std::vector<Case> cases = {
#if KOR_AREA_SIMULATOR
    {"simulator width 0", Taker::SpeedMode, [](auto& a) { a.value_FG_CAMERASIMULATOR_WIDTH = 0; }},
    {"simulator width past the line", Taker::SpeedMode,
     [](auto& a) { a.value_FG_CAMERASIMULATOR_WIDTH = 131089; }},
    {"line gap past the line", Taker::SpeedMode,
     [](auto& a) { a.value_FG_CAMERASIMULATOR_LINE_GAP = 131089; }},
    {"simulator height 0", Taker::SpeedMode, [](auto& a) { a.value_FG_CAMERASIMULATOR_HEIGHT = 0; }},
    {"simulator height past the frame", Taker::SpeedMode,
     [](auto& a) { a.value_FG_CAMERASIMULATOR_HEIGHT = 65537; }},
    {"frame gap past the frame", Taker::SpeedMode,
     [](auto& a) { a.value_FG_CAMERASIMULATOR_FRAME_GAP = 0xFFFFFFFFu; }},
    {"pixel frequency NaN", Taker::SpeedMode,
     [](auto& a) { a.value_FG_CAMERASIMULATOR_PIXEL_FREQUENCY = kNaN; }},
    {"pixel frequency below 0", Taker::SpeedMode,
     [](auto& a) { a.value_FG_CAMERASIMULATOR_PIXEL_FREQUENCY = -1.0; }},
    {"pixel frequency without an active tick", Taker::SpeedMode,
     [](auto& a) { a.value_FG_CAMERASIMULATOR_PIXEL_FREQUENCY = 0.2; }},
    {"pixel frequency past the sequence", Taker::SpeedMode,
     [](auto& a) { a.value_FG_CAMERASIMULATOR_PIXEL_FREQUENCY = kor_cases::kPixelFrequencyPastSequence; }},
    {"line rate NaN", Taker::SpeedMode, [](auto& a) { a.value_FG_CAMERASIMULATOR_LINERATE = kNaN; }},
    {"line rate below the minimum", Taker::SpeedMode,
     [](auto& a) { a.value_FG_CAMERASIMULATOR_LINERATE = 0.09; }},
    {"line rate past the pixel clock", Taker::SpeedMode,
     [](auto& a) { a.value_FG_CAMERASIMULATOR_LINERATE = 1e300; }},
#endif
#if KOR_AREA_LUT
    {"offset -7", Taker::LutType, [](auto& a) { a.value_FG_PROCESSING_OFFSET = -7.0; }},
    {"offset NaN", Taker::LutType, [](auto& a) { a.value_FG_PROCESSING_OFFSET = kNaN; }},
    {"gain 1e300", Taker::LutType, [](auto& a) { a.value_FG_PROCESSING_GAIN = 1e300; }},
    {"gain below 0", Taker::LutType, [](auto& a) { a.value_FG_PROCESSING_GAIN = -0.5; }},
    {"gamma NaN", Taker::LutType, [](auto& a) { a.value_FG_PROCESSING_GAMMA = kNaN; }},
    {"gamma -infinity", Taker::LutType, [](auto& a) { a.value_FG_PROCESSING_GAMMA = -kInfinity; }},
    {"invert 5", Taker::LutType, [](auto& a) { a.value_FG_PROCESSING_INVERT = 5; }},
    {"a custom file on two lines", Taker::LutType, [](auto& a) { a.value_FG_LUT_CUSTOM_FILE = "a\rb"; }},
#endif
  };
  for (const Case& c : cases) {
    for (int32_t argument : argumentsOf(c.taker)) {
      for (bool throwErrors : {true, false}) {
        // Tearing down and setting up again gives each run a fresh object, so a stored bad value
        // cannot reach the next run.
        HandlerFixture::TearDown();
        HandlerFixture::SetUp();
        // The state is captured before the bad value is stored, and the bad value itself is not
        // part of it. Only what the taker could change is compared.
        const std::vector<double> before = state();
        c.store(applet());
        // A refusal throws ERR_OUT_OF_RANGE with throwErrors true; with false thrownCode sees 0.
        EXPECT_EQ(thrownCode([&] { take(c.taker, argument, throwErrors); }),
                  throwErrors ? ERR_OUT_OF_RANGE : 0)
            << c.what << " with " << argument;
        // An empty journal shows that no write reached the SDK before the refusal.
        EXPECT_EQ(MoxTest_journalSize(), 0u) << c.what << " with " << argument;
        // The taken values, the access modes and the simulator's applied values must all be
        // unchanged.
        EXPECT_EQ(state(), before) << c.what;
      }
    }
  }
}

// Each value is set through its own setter at the end of its range, so it is one the setter
// accepts, and the taker must then pass it without error.
TEST_F(TakenValues, ValuesThatTheirSettersAcceptedAtTheirBoundsPass) {
  if (!kHasTaker) GTEST_SKIP() << kNoTaker;
  [[maybe_unused]] FgQvWrapperImpl& a = applet();
#if KOR_AREA_LUT
  // Lookup-table processing at the ends of every range, then the type taken again.
  for (const std::array<double, 3>& ends : {std::array<double, 3>{-1.0, 0.0, -1000.0},
                                            std::array<double, 3>{1.0, applet::lut::kGainMaximum, 1000.0}}) {
    // The first array sets the lower ends of offset, gain and gamma (-1, 0, -1000), and the second
    // sets the upper ends (1, kGainMaximum, 1000).
    a.set_sdk_param_FG_PROCESSING_OFFSET_P0(ends[0], true);
    a.set_sdk_param_FG_PROCESSING_GAIN_P0(ends[1], true);
    a.set_sdk_param_FG_PROCESSING_GAMMA_P0(ends[2], true);
    a.set_sdk_param_FG_PROCESSING_INVERT_P0(1, true);
    EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_LUT_TYPE_P0(FgQvWrapperImpl::kLutTypeUserFile, true); }),
              0);
    EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_LUT_TYPE_P0(FgQvWrapperImpl::kLutTypeProcessor, true); }),
              0);
  }
#endif

#if KOR_AREA_SIMULATOR
  // The simulator's sizes and rates at the ends of their setters' ranges, then each mode again.
  a.set_sdk_param_FG_CAMERASIMULATOR_SELECT_MODE_P0(0, true);
  a.set_sdk_param_FG_CAMERASIMULATOR_PIXEL_FREQUENCY_P0(kor_cases::kPixelFrequencyMaximum, true);
  // The frequency of one tick is set last, so it is the value that mode 0 then takes.
  a.set_sdk_param_FG_CAMERASIMULATOR_PIXEL_FREQUENCY_P0(kor_cases::kPixelFrequencyOfOneTick, true);
  a.set_sdk_param_FG_CAMERASIMULATOR_HEIGHT_P0(1, true);
  a.set_sdk_param_FG_CAMERASIMULATOR_FRAME_GAP_P0(65535, true);
  a.set_sdk_param_FG_CAMERASIMULATOR_WIDTH_P0(1, true);
  // With width 1, the line gap is set 8 below kSimulatorLineLimit.
  a.set_sdk_param_FG_CAMERASIMULATOR_LINE_GAP_P0(kor_cases::kSimulatorLineLimit - 8, true);
  EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_CAMERASIMULATOR_SELECT_MODE_P0(0, true); }), 0);
  a.set_sdk_param_FG_CAMERASIMULATOR_SELECT_MODE_P0(1, true);
  // Mode 1 is taken at the smallest line rate, 0.1, and then at simulatorPixelClock / 16.
  a.set_sdk_param_FG_CAMERASIMULATOR_LINERATE_P0(0.1, true);
  EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_CAMERASIMULATOR_SELECT_MODE_P0(1, true); }), 0);
  a.set_sdk_param_FG_CAMERASIMULATOR_LINERATE_P0(a.simulatorPixelClock / 16, true);
  EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_CAMERASIMULATOR_SELECT_MODE_P0(1, true); }), 0);
#endif
}

}  // namespace
