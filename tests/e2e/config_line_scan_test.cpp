// The line trigger, image gate and outputs of every built line-scan deliverable saved in a configuration and
// applied again through their handlers: modes before what they make writable, configured
// sources taken as applied, and the legacy digital output read from what GPO 3 and 7 apply.
#include <gtest/gtest.h>

#include "config_session.h"
#include "deliverables.h"

namespace {

using namespace kor_test;

class ConfigLineScan : public ConfigSession, public ::testing::WithParamInterface<std::string> {
 protected:
  ConfigLineScan() : ConfigSession(kor_test::libraryPath(GetParam())) {}
};

TEST_P(ConfigLineScan, LineTriggerImageGateAndOutputsLoadBackThroughTheirHandlers) {
  if (id("FG_LINETRIGGERMODE") <= 0) GTEST_SKIP() << "no line trigger";
  ASSERT_EQ(set("FG_LINETRIGGERMODE", int32_t{5}), 0);  // gated, external trigger
  ASSERT_EQ(set("FG_SHAFTENCODERMODE", int32_t{3}), 0);
  ASSERT_EQ(set("FG_SHAFTENCODERON", int32_t{1}), 0);
  ASSERT_EQ(set("FG_LINETRIGGERINSRC", int32_t{18}), 0);
  ASSERT_EQ(set("FG_LINEPERIODE", 500.0), 0);
  ASSERT_EQ(set("FG_LINEEXPOSURE", 300.0), 0);
  ASSERT_EQ(set("FG_IMGTRIGGERMODE", int32_t{8}), 0);
  ASSERT_EQ(setU32("FG_IMGTRIGGER_ASYNC_HEIGHT", 5000), 0);
  ASSERT_EQ(set("FG_TRIGGEROUT_GPO_7_SOURCE", int32_t{1001}), 0);  // GPI 0
  ASSERT_EQ(set("FG_SIGNAL_ANALYZER_1_POLARITY", int32_t{0}), 0);
  const std::string file = saved();
  EXPECT_NE(file.find("FG_DIGIO_OUTPUT=-1;"), std::string::npos);

  // A fresh object with its defaults takes the file back.
  ASSERT_EQ(session.stop(), 0);
  ASSERT_EQ(session.start(0), 0);
  EXPECT_EQ(getInt("FG_LINETRIGGERMODE"), 1);
  MoxTest_clearJournal();
  ASSERT_EQ(loadText(file), 0);
  EXPECT_EQ(getInt("FG_LINETRIGGERMODE"), 5);
  EXPECT_EQ(getInt("FG_SHAFTENCODERON"), 1);
  EXPECT_EQ(getInt("FG_LINETRIGGERINSRC"), 18);
  EXPECT_EQ(getDouble("FG_LINEEXPOSURE"), 300.0);
  EXPECT_EQ(getInt("FG_IMGTRIGGERMODE"), 8);
  EXPECT_EQ(getInt("FG_TRIGGEROUT_GPO_7_SOURCE"), 1001);
  EXPECT_EQ(getInt("FG_SIGNAL_ANALYZER_1_POLARITY"), 0);
  EXPECT_EQ(getInt("FG_DIGIO_OUTPUT"), -1);
  EXPECT_EQ(moxtest::valueOf("Device1_Process0_Trigger_Trigger_EncoderABMode"), "3");
  EXPECT_EQ(moxtest::valueOf("Device1_Process0_Trigger_InputSignal_LineTrgInSourceA_Input_Select"), "10");
  EXPECT_EQ(moxtest::valueOf("Device1_Process0_Trigger_Trigger_YLength"), "5000");
  EXPECT_EQ(moxtest::valueOf("Device1_Process1_Trigger_OutputMapping_SelectGPO_Select7_SelectSignal_Select"),
            "21");
  EXPECT_EQ(saved(), file);
}

INSTANTIATE_TEST_SUITE_P(Deliverables, ConfigLineScan, ::testing::ValuesIn(kor_test::builtDeliverables()),
                         kor_test::deliverableName);

}  // namespace
