// libKorScanColor, the line-scan RGB deliverable, loaded as the SDK loads it: its start values,
// and the line trigger's, image gate's and geometry's handlers reached through the exports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "deliverables.h"
#include "dispatch_fixture.h"

namespace {

using namespace kor_test;

constexpr const char* kName = KOR_APPLET_NAME;

enum : int {
  kWidth = 100,
  kLinePeriod = 96,
  kImageTriggerMode = 8104,
  kSendSoftwareTrigger = 8800,
  kDigitalOutput = 14020,
  kSensorHeight = 200221,
  kPixelFormat = 200368,
  kVantagePoint = 300112,
  kTriggerOutGpo3Source = 200387,
};

class Dispatch : public DispatchTest {
 protected:
  Dispatch() : DispatchTest(kName) {}
};
using KOR_OWN_SUITE(Dispatch) = Dispatch;

TEST_F(KOR_OWN_SUITE(Dispatch), WithoutDefaultsReadsAnswerTheStartValuesAndNothingIsWritten) {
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
TEST_F(KOR_OWN_SUITE(Dispatch), LineTriggerAndImageGateParametersReachTheirHandlers) {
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
TEST_F(KOR_OWN_SUITE(Dispatch), BottomLeftWidthIsBoundByTheDesignMemory) {
  ASSERT_EQ(setNumber(kPixelFormat, int32_t{1025}, VALTYPE_INT32), 0);  // RGB8
  ASSERT_EQ(setNumber(kVantagePoint, int32_t{2}, VALTYPE_INT32), 0);    // Bottom-Left
  ASSERT_EQ(setNumber(kSensorHeight, uint32_t{100000}, VALTYPE_UINT32), 0);
  EXPECT_EQ(setNumber(kWidth, uint32_t{56976}, VALTYPE_UINT32), ERR_OUT_OF_RANGE);
  EXPECT_EQ(setNumber(kWidth, uint32_t{56972}, VALTYPE_UINT32), 0);
  EXPECT_EQ(getNumber<uint32_t>(kWidth, VALTYPE_UINT32), 56972u);
}

}  // namespace
