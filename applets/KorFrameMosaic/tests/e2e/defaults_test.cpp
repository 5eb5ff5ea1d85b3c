// The default values of libKorFrameMosaic: the design writes its steps make, in step order, and
// the steps that follow a refused one of its white balance or output event (what every
// deliverable's defaults do: tests/e2e/defaults_test.cpp).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "deliverables.h"
#include "entry_session.h"

namespace {

using kor_test::Session;

// Prefixes of the trigger-block register names that the expected writes are built from.
const std::string kTrigger = "Device1_Process1_Trigger_";
const std::string kCam = kTrigger + "TriggerCam0_";

// The writes of one start-up with the given flag word.
std::vector<moxtest::Write> startUpWrites(int flags) {
  // The journal is cleared before the session is created, so the returned writes are those of its
  // creation and its start.
  MoxTest_clearJournal();
  Session session(kor_test::libraryPath(KOR_APPLET_NAME));
  // EXPECT_EQ does not stop the helper, so a failed start still returns the journal.
  EXPECT_EQ(session.start(flags), 0);
  return moxtest::journal();
}

// Each write is formatted as name=value, starting at index `from`; with the default 0 all writes
// are kept.
std::vector<std::string> texts(const std::vector<moxtest::Write>& writes, size_t from = 0) {
  std::vector<std::string> out;
  for (size_t i = from; i < writes.size(); ++i) out.push_back(writes[i].name + "=" + writes[i].value);
  return out;
}

class Defaults : public ::testing::Test {
 protected:
  // Resetting on both sides keeps journals and faults from passing from one test to the next.
  void SetUp() override { MoxTest_reset(); }
  void TearDown() override { MoxTest_reset(); }
};
using KOR_OWN_SUITE(Defaults) = Defaults;

TEST_F(KOR_OWN_SUITE(Defaults), StepsWriteTheirDefaultsInTableOrder) {
  // The write count of a flag-1 start marks where the defaults begin in the flag-0 journal; only
  // the writes from that index on are checked.
  const size_t startUp = startUpWrites(1).size();
  const std::vector<std::string> writes = texts(startUpWrites(0), startUp);

  // One write of each group of steps, in step order.
  std::vector<std::string> expected = {
      "FG_TIMEOUT=1000000",
      "Device1_Process0_Debug_CameraInput_DebugFile=",
      "Device1_Process0_Camera_Camera_TxTriggerPacketMode=0",
      "Device1_Process0_Buffer_0_XLength=1024",
      "Device1_Process0_OutputFormat_FG_FORMAT_SelectSource=0",
      "Device1_Process0_CameraSimulator_Enable_SelectSource=0",
      "Device1_Process0_ImageSelector_FG_IMG_SELECT_PERIOD_Divisor=1",
      "Device1_Process0_Bayer_White_GreenCoefficient=1",
      "Device1_Process0_Bayer_White_RedCoefficient=1",
      "Device1_Process0_Bayer_White_BlueCoefficient=1",
      kCam + "Generators_Generator_MinimumPeriod_Number=15624990",
      kTrigger + "TriggerInput_Debounce8_Prescale_Period=42",
      kCam + "InputStatistics_ClearPulses_Mode=2",
      kCam + "Hysteresis_OnLevel_Number=2047",
      kCam + "Hysteresis_OffLevel_Number=2",
  };
  // Four pulse form generators, each written with a delay of 1 and a width of 500.
  for (int n = 0; n < 4; ++n) {
    const std::string generator = kCam + "PulseFormGenerators_PulseFormGenerator" + std::to_string(n) + "_";
    expected.push_back(generator + "Delay_Delay_Width=1");
    expected.push_back(generator + "Width_Width=500");
  }
  expected.push_back(kTrigger + "TriggerOutput_CameraControl0_SelectTrigger_Select_Select_Value=0");
  // The eight output selects of camera control 0, each written as 20.
  for (int n = 0; n < 8; ++n) {
    expected.push_back(kTrigger + "TriggerOutput_CameraControl0_Select" + std::to_string(n) +
                       "_Select_Select_Value=20");
  }
  expected.push_back(kCam + "OutputStatistics_Select_Select=0");
  expected.push_back(kCam + "OutputEvent_Select_Select=0");

  // Each expected write is searched from just past the previous match, so the writes must come in
  // this order, with other writes allowed between them.
  size_t at = 0;
  for (const std::string& write : expected) {
    size_t found = at;
    while (found < writes.size() && writes[found] != write) ++found;
    // The message names the last matched write, or "the start" if none was matched yet.
    ASSERT_LT(found, writes.size()) << write << " is not written after "
                                    << (at ? writes[at - 1] : "the start");
    at = found + 1;
  }
  // The output event select must be the very last write, not only the last one that was found.
  EXPECT_EQ(writes.back(), expected.back());
}

TEST_F(KOR_OWN_SUITE(Defaults), AStepThatIsRefusedChangesNothingAndTheLaterStepsStillRun) {
  // The journal of a start without faults is the reference for every refused case.
  const std::vector<std::string> normal = texts(startUpWrites(0));
  for (const std::string& refused :
       {std::string("FG_TIMEOUT"), std::string("Device1_Process0_Bayer_White_GreenCoefficient"),
        kCam + "OutputEvent_Select_Select"}) {
    // Every write to the named parameter is refused with ERR_OUT_OF_RANGE during the next start.
    MoxTest_injectFault(refused.c_str(), MOX_OP_WRITE, ERR_OUT_OF_RANGE, -1);
    const std::vector<std::string> writes = texts(startUpWrites(0));
    // Faults are cleared right after the start, so the next case has only its own fault.
    MoxTest_clearFaults();

    std::vector<std::string> expected;
    // The rfind at position 0 tests for the prefix refused + "=", so the expected list is the
    // normal journal without the refused write, with every later write still in its place.
    for (const std::string& write : normal)
      if (write.rfind(refused + "=", 0) != 0) expected.push_back(write);
    EXPECT_EQ(writes, expected) << refused;
  }
}

}  // namespace
