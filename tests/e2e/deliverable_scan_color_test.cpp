// libKorScanColor, the line-scan RGB deliverable, loaded as the SDK loads it: its catalogue, its
// symbolic values, its record tree, a design without events, its start values, and the line
// trigger's, image gate's and geometry's handlers reached through the exports.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "catalogue_warnings.h"
#include "deliverables.h"
#include "dispatch_fixture.h"
#include "entry_applet.h"
#include "parameter_records.h"

namespace {

using kor_test::countParameterRecords;

using namespace kor_test;

constexpr const char* kName = "KorScanColor";

enum : int {
  kWidth = 100,
  kLinePeriod = 96,
  kLutEnable = 12030,
  kImageTriggerMode = 8104,
  kSendSoftwareTrigger = 8800,
  kDigitalOutput = 14020,
  kSensorHeight = 200221,
  kPixelFormat = 200368,
  kVantagePoint = 300112,
  kTriggerOutGpo3Source = 200387,
  kCustomSignalEvent1Polarity = 200443,
};

class ScanColor : public DispatchTest {
 protected:
  std::string deliverable() const override { return kName; }
};

TEST_F(ScanColor, ListsItsParametersByIndex) {
  const auto& fn = session.fn();
  ASSERT_EQ(fn.Fg_getNrOfParameter(session.fg()), 165);
  EXPECT_STREQ(fn.Fg_getParameterName(session.fg(), 0), "FG_TIMEOUT");
  EXPECT_STREQ(fn.Fg_getParameterName(session.fg(), 164), "FG_CUSTOM_SIGNAL_EVENT_1_POLARITY");
  EXPECT_EQ(fn.Fg_getParameterId(session.fg(), 164), kCustomSignalEvent1Polarity);
  EXPECT_EQ(fn.Fg_getParameterName(session.fg(), 165), nullptr);
  EXPECT_EQ(lastError(), ERR_BAD_ARGUMENT);
}

TEST(ScanColorInfo, SymbolicValuesAreCaseSensitive) {
  AppletLibrary library(libraryPath(kName));
  ASSERT_TRUE(library.loaded());
  const struct {
    const char* name;
    int answer;
  } cases[] = {{"RGB12", 1027},       {"rgb12", ERR_BAD_ARGUMENT},
               {"TRGINSOFTWARE", -1}, {"FG_SIGNAL_CAM0_LINE_START", 2100},
               {"FG_COL48", 6},       {"Mono12", ERR_BAD_ARGUMENT}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(library.info(0x1100, 0, 0, const_cast<char*>(c.name), nullptr), c.answer);
  }
  EXPECT_EQ(library.info(0x1100, 0, 0, nullptr, nullptr), ERR_BAD_ARGUMENT);
  EXPECT_EQ(library.info(0xb00, 0, 0, nullptr, nullptr), 0);  // line scan
  EXPECT_EQ(library.info(0x350, 0, 0, nullptr, nullptr), 1);  // RGB
}

TEST_F(ScanColor, HandsOutTheTreeOfItsParameterRecords) {
  int records = 0;
  for (const RegisterInfo* top = session.fn().Fg_getParameterInfo(session.fg(), 0); top != nullptr;
       top = top->next) {
    records += countParameterRecords(top);
  }
  EXPECT_EQ(records, 158);
}

TEST_F(ScanColor, WithoutDefaultsReadsAnswerTheStartValuesAndNothingIsWritten) {
  MoxTest_reset();
  Session fresh(libraryPath(kName));
  ASSERT_EQ(fresh.start(kStartValuesOnly), 0);
  EXPECT_EQ(MoxTest_journalSize(), 0u);
  double period = 0;
  EXPECT_EQ(fresh.fn().Fg_getParameterWithType(fresh.fg(), kLinePeriod, &period, 0, VALTYPE_DOUBLE), 0);
  EXPECT_EQ(period, 200.0);
  int32_t source = 0;
  EXPECT_EQ(fresh.fn().Fg_getParameterWithType(fresh.fg(), kTriggerOutGpo3Source, &source, 0, VALTYPE_INT32),
            0);
  EXPECT_EQ(source, 5);  // VCC
}

// The line trigger's and image gate's parameters reach their handlers: a line period out of
// range is refused before anything is written, the software trigger takes an int32 apply flag
// (only 1), and the legacy digital output reads back what GPO 3 and GPO 7 apply.
TEST_F(ScanColor, LineTriggerAndImageGateParametersReachTheirHandlers) {
  EXPECT_EQ(setNumber(kLinePeriod, 0.5119, VALTYPE_DOUBLE), ERR_OUT_OF_RANGE);
  EXPECT_EQ(getNumber<double>(kLinePeriod, VALTYPE_DOUBLE), 200.0);
  EXPECT_EQ(setNumber(kImageTriggerMode, int32_t{1}, VALTYPE_INT32), ERR_OUT_OF_RANGE);
  EXPECT_EQ(setNumber(kSendSoftwareTrigger, int32_t{0}, VALTYPE_INT32), ERR_OUT_OF_RANGE);
  EXPECT_EQ(MoxTest_journalSize(), 0u);
  EXPECT_EQ(setNumber(kSendSoftwareTrigger, int32_t{1}, VALTYPE_INT32), 0);
  EXPECT_EQ(moxtest::writesOf("Device1_Process0_Trigger_Trigger_SoftwareTrgPulse"),
            std::vector<std::string>{"1"});
  EXPECT_EQ(setNumber(kDigitalOutput, int32_t{2}, VALTYPE_INT32), 0);
  EXPECT_EQ(getNumber<int32_t>(kDigitalOutput, VALTYPE_INT32), 2);
  EXPECT_EQ(getNumber<int32_t>(kTriggerOutGpo3Source, VALTYPE_INT32), 4);  // GND
}

// Bottom-Left bounds the width by the design memory: with its 2^26 x 4 words of 512 bits, RGB8
// (24 bits a pixel) and 100000 lines of sensor height, 56975 pixels a line.
TEST_F(ScanColor, BottomLeftWidthIsBoundByTheDesignMemory) {
  ASSERT_EQ(setNumber(kPixelFormat, int32_t{1025}, VALTYPE_INT32), 0);  // RGB8
  ASSERT_EQ(setNumber(kVantagePoint, int32_t{2}, VALTYPE_INT32), 0);    // Bottom-Left
  ASSERT_EQ(setNumber(kSensorHeight, uint32_t{100000}, VALTYPE_UINT32), 0);
  EXPECT_EQ(setNumber(kWidth, uint32_t{56976}, VALTYPE_UINT32), ERR_OUT_OF_RANGE);
  EXPECT_EQ(setNumber(kWidth, uint32_t{56972}, VALTYPE_UINT32), 0);
  EXPECT_EQ(getNumber<uint32_t>(kWidth, VALTYPE_UINT32), 56972u);
}

class ScanColorDesign : public CatalogueWarnings {};

TEST_F(ScanColorDesign, WithoutEventsLogsOneWarningPerPairAndStillLoads) {
  startOn(withoutLines(deliverableDesign(kName), std::regex("^event ")), "4", kName);
  const std::vector<std::string> lines = catalogueWarnings(logFile);
  ASSERT_EQ(lines.size(), 31u);
  EXPECT_NE(lines.front().find("WARNING dorn.wrapper.KorScanColor: thread-id="), std::string::npos);
  EXPECT_NE(
      lines.front().find("cannot retrieve event id for internal event: 'Device1_Process0_Overflow_Overflow'"),
      std::string::npos);
  EXPECT_EQ(session->fn().Fg_getNrOfParameter(session->fg()), 165);
  EXPECT_EQ(session->fn().Fg_getEventMask(session->fg(), "FG_OVERFLOW_CAM0"), 0u);
}

TEST_F(ScanColorDesign, TheDeliverableDesignHasEveryPair) {
  startOn(deliverableDesign(kName), "4", kName);
  EXPECT_EQ(catalogueWarnings(logFile), std::vector<std::string>{});
  EXPECT_EQ(session->fn().Fg_getEventMask(session->fg(), "FG_CUSTOM_SIGNAL_EVENT_1"), uint64_t{1} << 30);
}

}  // namespace
