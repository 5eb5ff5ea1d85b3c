// Geometry handlers: every check with its code, nothing stored or written on refusal, and the
// old value back after a failed design write.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "handler_cases.h"
#include "handler_fixture.h"

namespace {

using namespace kor_cases;
using kor_test::designWrites;
using kor_test::thrownCode;

// The seven geometry values, to show that a refusal changed none of them.
std::array<int64_t, 7> geometryOf(const FgQvWrapperImpl& a) {
  // Widened to int64_t so that the unsigned sizes and the signed vantage point fit in one array,
  // which two snapshots can compare element by element.
  return {a.value_FG_SENSORWIDTH, a.value_FG_SENSORHEIGHT, a.value_FG_WIDTH,       a.value_FG_HEIGHT,
          a.value_FG_XOFFSET,     a.value_FG_YOFFSET,      a.value_FG_VANTAGEPOINT};
}

using Setter = std::function<void(FgQvWrapperImpl&, bool)>;
// One row of the parameterized table: a description, a bound handler call, and the code expected
// when that call runs with throwErrors true.
struct Case {
  const char* what;
  Setter set;
  int code;  // 0: accepted
};

// googletest uses this overload to print a parameter, so failure messages show the description
// instead of raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.what;
}

// A call of a handler with a value, for the table below.
template <class T>
Setter call(void (FgQvWrapperImpl::*handler)(T, bool), T value) {
  // The member pointer and the value are captured by copy, so the Setter stays usable after this
  // helper returns and can run any number of times.
  return [handler, value](FgQvWrapperImpl& a, bool throwErrors) { (a.*handler)(value, throwErrors); };
}
// Each helper pins the handler's value type, so the deduction of T from both arguments of call
// always agrees.
Setter width(uint32_t v) {
  return call(&FgQvWrapperImpl::set_sdk_param_FG_WIDTH_P0, v);
}
Setter height(uint32_t v) {
  return call(&FgQvWrapperImpl::set_sdk_param_FG_HEIGHT_P0, v);
}
Setter xOffset(uint32_t v) {
  return call(&FgQvWrapperImpl::set_sdk_param_FG_XOFFSET_P0, v);
}
Setter yOffset(uint32_t v) {
  return call(&FgQvWrapperImpl::set_sdk_param_FG_YOFFSET_P0, v);
}
Setter sensorWidth(uint32_t v) {
  return call(&FgQvWrapperImpl::set_sdk_param_FG_SENSORWIDTH_P0, v);
}
Setter sensorHeight(uint32_t v) {
  return call(&FgQvWrapperImpl::set_sdk_param_FG_SENSORHEIGHT_P0, v);
}
// The vantage handler takes int32_t, so the table's -1 reaches it as a negative value rather than
// wrapping around.
Setter vantage(int32_t v) {
  return call(&FgQvWrapperImpl::set_sdk_param_FG_VANTAGEPOINT_P0, v);
}

class GeometryChecks : public kor_test::HandlerFixture, public ::testing::WithParamInterface<Case> {};

// From the start values: Top-Left, sensor and region kStartSize square at 0, 0; the bounds are the
// deliverable's (handler_cases.h).
TEST_P(GeometryChecks, RefusalsChangeNothingAcceptedValuesAreStored) {
  const Case& c = GetParam();
  const auto before = geometryOf(applet());
  EXPECT_EQ(thrownCode([&] { c.set(applet(), true); }), c.code) << c.what;
  // A refused value must leave all seven fields and the design journal untouched, and a second try
  // without throwErrors must return 0 and still change nothing.
  if (c.code != 0) {
    EXPECT_EQ(geometryOf(applet()), before) << c.what;
    EXPECT_TRUE(designWrites().empty()) << c.what;
    // Without throwErrors the same refusal returns quietly.
    EXPECT_EQ(thrownCode([&] { c.set(applet(), false); }), 0) << c.what;
    EXPECT_EQ(geometryOf(applet()), before) << c.what;
  } else {
    // An accepted value must change at least one field and make at least one design write.
    EXPECT_NE(geometryOf(applet()), before) << c.what;
    EXPECT_FALSE(designWrites().empty()) << c.what;
  }
}

// The row at kHorizontalBound plus half a step expects ERR_OUT_OF_RANGE, not ERR_BAD_ALIGNMENT, so
// for the width a range refusal wins over a misaligned value.
INSTANTIATE_TEST_SUITE_P(
    StartValues, GeometryChecks,
    ::testing::Values(
        Case{"width below the minimum", width(kWidthMinimum - kWidthStep), ERR_OUT_OF_RANGE},
        Case{"width off the step", width(kWidthMinimum + kWidthStep / 2), ERR_BAD_ALIGNMENT},
        Case{"width at the minimum fits", width(kWidthMinimum), 0},
        Case{"width at the horizontal bound fits at x offset 0", width(kHorizontalBound), 0},
        Case{"width at the maximum before the step", width(kHorizontalBound + kWidthStep / 2),
             ERR_OUT_OF_RANGE},
        Case{"width above the horizontal bound", width(kHorizontalBound + kWidthStep), ERR_OUT_OF_RANGE},
        Case{"sensor width below the minimum", sensorWidth(kSensorWidthMinimum - 1), ERR_OUT_OF_RANGE},
        Case{"sensor width at the horizontal bound", sensorWidth(kHorizontalBound), 0},
        Case{"sensor width above the horizontal bound", sensorWidth(kHorizontalBound + 1), ERR_OUT_OF_RANGE},
        Case{"sensor height below the minimum", sensorHeight(kSensorHeightMinimum - 1), ERR_OUT_OF_RANGE},
        Case{"sensor height at the vertical bound", sensorHeight(kVerticalBound), 0},
        Case{"sensor height above the vertical bound", sensorHeight(kVerticalBound + 1), ERR_OUT_OF_RANGE},
        Case{"height below the minimum", height(kHeightMinimum - 1), ERR_OUT_OF_RANGE},
        Case{"height at the vertical bound at y offset 0", height(kVerticalBound), 0},
        Case{"height above the vertical bound", height(kVerticalBound + 1), ERR_OUT_OF_RANGE},
        Case{"x offset off the step", xOffset(kXOffsetStep / 2), ERR_BAD_ALIGNMENT},
        Case{"x offset at the bound less the width", xOffset(kHorizontalBound - kStartSize), 0},
        Case{"x offset a step beyond", xOffset(kHorizontalBound - kStartSize + kXOffsetStep),
             ERR_OUT_OF_RANGE},
        Case{"y offset at its maximum", yOffset(yOffsetMaximum(kStartSize)), 0},
        Case{"y offset one beyond", yOffset(yOffsetMaximum(kStartSize) + 1), ERR_OUT_OF_RANGE},
        Case{"vantage point 4", vantage(4), ERR_OUT_OF_RANGE},
        Case{"vantage point -1", vantage(-1), ERR_OUT_OF_RANGE},
        Case{"vantage point Bottom-Right fits the start region", vantage(3), 0}),
    [](const ::testing::TestParamInfo<Case>& info) {
      // Builds the test name from the description, stopping at any colon, and turns each character
      // that is not a letter or digit into '_'. For example, "vantage point -1" becomes
      // vantage_point__1.
      std::string name;
      for (const char* c = info.param.what; *c != '\0' && *c != ':'; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return name;
    });

using GeometryHandlers = kor_test::HandlerFixture;

TEST_F(GeometryHandlers, TopRightRefusedWhileTheRegionExceedsTheSensor) {
  // At Top-Left this narrower sensor is accepted, which sets up the conflict tested below.
  applet().set_sdk_param_FG_SENSORWIDTH_P0(512, true);  // Top-Left: the sensor width bounds nothing
  MoxTest_clearJournal();
  // Top-Right needs the region to fit inside the 512-wide sensor, so the vantage point is refused,
  // stays 0, and nothing is written.
  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_VANTAGEPOINT_P0(1, true); }), ERR_OUT_OF_RANGE);
  EXPECT_EQ(applet().value_FG_VANTAGEPOINT, 0);
  EXPECT_TRUE(designWrites().empty());
}

TEST_F(GeometryHandlers, BottomLeftRefusedWhileTheRegionExceedsTheSensor) {
  applet().set_sdk_param_FG_SENSORHEIGHT_P0(512, true);
  MoxTest_clearJournal();
  // The same rule vertically: Bottom-Left needs the region to fit inside the 512-high sensor.
  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_VANTAGEPOINT_P0(2, true); }), ERR_OUT_OF_RANGE);
  EXPECT_EQ(applet().value_FG_VANTAGEPOINT, 0);
  EXPECT_TRUE(designWrites().empty());
}

TEST_F(GeometryHandlers, RightVantagePointBoundsTheSensorWidthByTheRegion) {
  applet().set_sdk_param_FG_VANTAGEPOINT_P0(1, true);
  // At a right vantage point, 1016 (8 below the 1024 start) is too narrow for the region, so the
  // old width stays.
  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_SENSORWIDTH_P0(1016, true); }), ERR_OUT_OF_RANGE);
  EXPECT_EQ(applet().value_FG_SENSORWIDTH, 1024u);
  // Left vantage points let the sensor be narrower than the region.
  applet().set_sdk_param_FG_VANTAGEPOINT_P0(0, true);
  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_SENSORWIDTH_P0(1016, true); }), 0);
}

TEST_F(GeometryHandlers, FailedMirrorWriteKeepsEarlierWritesAndRestoresTheVantagePoint) {
  // Read before the failing call so the final check shows that a refused vantage point also leaves
  // the width record's maximum alone.
  const uint32_t widthMaximum = recordMaximum(FG_WIDTH);
  // Bottom-Right fails at the X mirror write. The two sensor writes made before it stay in the
  // journal, while the stored vantage point goes back to 0.
  failNext("Device1_Process0_Buffer_0_XMirror", -4711);
  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_VANTAGEPOINT_P0(3, true); }), -4711);
  EXPECT_EQ(applet().value_FG_VANTAGEPOINT, 0);
  // From a top vantage point the sensor height comes before the mirrors.
  EXPECT_EQ(designWrites("Device1_Process0_"),
            (std::vector<std::string>{"Buffer_0_SensorWidth=1024", "Buffer_0_SensorHeight=1024"}));
  EXPECT_EQ(recordMaximum(FG_WIDTH), widthMaximum);

  MoxTest_clearJournal();
  failNext("Device1_Process0_Buffer_0_XMirror", -4711);
  // With throwErrors false the same failure returns 0, yet the vantage point is still restored and
  // the same two writes are made.
  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_VANTAGEPOINT_P0(3, false); }), 0);
  EXPECT_EQ(applet().value_FG_VANTAGEPOINT, 0);
  EXPECT_EQ(designWrites().size(), 2u);
}

TEST_F(GeometryHandlers, FailedWriteRestoresEachHandlersOwnValue) {
  struct Step {
    const char* failing;
    Setter set;
    std::function<int64_t(const FgQvWrapperImpl&)> value;
  };
  const Step steps[] = {
      {"Device1_Process0_Buffer_0_XLength", width(512), [](auto& a) { return a.value_FG_WIDTH; }},
      {"Device1_Process0_Buffer_0_YLength", height(512), [](auto& a) { return a.value_FG_HEIGHT; }},
      {"Device1_Process0_Buffer_0_XOffset", xOffset(8), [](auto& a) { return a.value_FG_XOFFSET; }},
      {kor_cases::kYOffsetWrite, yOffset(8), [](auto& a) { return a.value_FG_YOFFSET; }},
      {"Device1_Process0_Buffer_0_SensorWidth", sensorWidth(2048),
       [](auto& a) { return a.value_FG_SENSORWIDTH; }},
      {kor_cases::kLastGeometryWrite, sensorHeight(2048), [](auto& a) { return a.value_FG_SENSORHEIGHT; }},
  };
  for (const Step& step : steps) {
    const int64_t before = step.value(applet());
    failNext(step.failing, -4711);
    // The SDK code -4711 comes back unchanged, and the field must read back as the value taken
    // before the call.
    EXPECT_EQ(thrownCode([&] { step.set(applet(), true); }), -4711) << step.failing;
    EXPECT_EQ(step.value(applet()), before) << step.failing;
    // No injected fault may be left over, which shows this handler really attempted the named
    // write.
    EXPECT_EQ(MoxTest_pendingFaults(), 0) << step.failing;
  }
}

TEST_F(GeometryHandlers, FailedMemoryReadRefusesBeforeAnythingIsStored) {
  // With these memory widths, the width bound reads the memory once the vantage point is at the
  // bottom.
  presetU32("Device1_Process0_Buffer_0_DRAM_DRAM_A_0_RamAddressWidth", 27);
  presetU32("Device1_Process0_Buffer_0_DRAM_DRAM_A_0_RamDataWidth", 512);
  applet().set_sdk_param_FG_VANTAGEPOINT_P0(2, true);  // Bottom-Left: the width limit reads the memory
  MoxTest_clearJournal();
  // The memory read fails with -4712. The width setter returns that code, keeps 1024, and writes
  // nothing.
  failNext("Device1_Process0_Buffer_0_DRAM_DRAM_A_0_RamDataWidth", -4712, MOX_OP_READ);
  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_WIDTH_P0(512, true); }), -4712);
  EXPECT_EQ(applet().value_FG_WIDTH, 1024u);
  EXPECT_TRUE(designWrites().empty());
}

// At a bottom vantage point every geometry bound reads the design memory's widths, the height's
// and the Y offset's too: a failed read refuses the value before anything is stored or written,
// and leaves the record's maximum as it was.
TEST_F(GeometryHandlers, BottomHeightAndYOffsetPassOnAFailedMemoryRead) {
  presetU32("Device1_Process0_Buffer_0_DRAM_DRAM_A_0_RamAddressWidth", 27);
  presetU32("Device1_Process0_Buffer_0_DRAM_DRAM_A_0_RamDataWidth", 512);
  applet().set_sdk_param_FG_VANTAGEPOINT_P0(2, true);
  applet().set_sdk_param_FG_HEIGHT_P0(512, true);
  // Each memory width read is failed in turn, for both the height and the Y offset setters.
  for (const char* width : {"Device1_Process0_Buffer_0_DRAM_DRAM_A_0_RamAddressWidth",
                            "Device1_Process0_Buffer_0_DRAM_DRAM_A_0_RamDataWidth"}) {
    SCOPED_TRACE(width);
    const auto before = geometryOf(applet());
    MoxTest_clearJournal();
    failNext(width, -4712, MOX_OP_READ);
    EXPECT_EQ(thrownCode([&] { height(256)(applet(), true); }), -4712);
    failNext(width, -4712, MOX_OP_READ);
    EXPECT_EQ(thrownCode([&] { yOffset(8)(applet(), true); }), -4712);
    EXPECT_EQ(geometryOf(applet()), before);
    EXPECT_TRUE(designWrites().empty());

    // 777 marks both record maxima, so the checks below can see whether a range update that hit a
    // failed read overwrote them.
    for (int32_t id : {FG_HEIGHT, FG_YOFFSET}) record(id)->value.u32.maximum = 777;
    failNext(width, -4712, MOX_OP_READ);
    applet().update_dynamic_range_FG_HEIGHT_P0();
    failNext(width, -4712, MOX_OP_READ);
    applet().update_dynamic_range_FG_YOFFSET_P0();
    EXPECT_EQ(recordMaximum(FG_HEIGHT), 777u);
    EXPECT_EQ(recordMaximum(FG_YOFFSET), 777u);
    // Two faults were queued after the marks, and both must have been consumed, so each range
    // update did read the memory.
    EXPECT_EQ(MoxTest_pendingFaults(), 0);
  }
}

// A height or Y offset whose last design write fails leaves the design as it was before: what
// the handler had written already (buffer geometry, and the image gate where there is one) is
// written back with the value the parameter still reads.
TEST_F(GeometryHandlers, FailedHeightOrYOffsetWritePutsBackWhatWasWritten) {
  struct Step {
    const char* what;
    Setter accepted, failing;
    std::function<uint32_t(const FgQvWrapperImpl&)> value;
  };
  const Step steps[] = {
      {"height", height(512), height(256), [](auto& a) { return a.value_FG_HEIGHT; }},
      {"y offset", yOffset(8), yOffset(16), [](auto& a) { return a.value_FG_YOFFSET; }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    MoxTest_clearJournal();
    // Accepting a first value records which design writes the handler makes, and gives the design
    // values that the failing call must leave in place.
    step.accepted(applet(), true);
    const std::vector<moxtest::Write> written = moxtest::journal();
    ASSERT_FALSE(written.empty());
    std::map<std::string, std::string> design;
    // Takes the current design value of each written name. A name written twice keeps one entry.
    for (const moxtest::Write& w : written) design[w.name] = moxtest::valueOf(w.name.c_str());
    const uint32_t kept = step.value(applet());

    // Fails the last write the accepted call made. The handler's earlier writes in the failing
    // call must then be put back, matching the snapshot.
    failNext(written.back().name.c_str(), -4711);
    EXPECT_EQ(thrownCode([&] { step.failing(applet(), true); }), -4711);
    EXPECT_EQ(step.value(applet()), kept);
    for (const auto& [name, value] : design) EXPECT_EQ(moxtest::valueOf(name.c_str()), value) << name;
  }
}

}  // namespace
