// The camera simulator's frame gap in a configuration file of every built deliverable: what a Line Rate mode
// file saves is a value that a direct set takes again, and the file loads back.
#include <gtest/gtest.h>

#include "deliverables.h"
#include "config_session.h"

namespace {

using namespace kor_test;

class ConfigSimulatorGaps : public ConfigSession, public ::testing::WithParamInterface<std::string> {
 protected:
  ConfigSimulatorGaps() : ConfigSession(kor_test::libraryPath(GetParam())) {}
};

TEST_P(ConfigSimulatorGaps, ALineRateFileSavesAFrameGapASetTakes) {
  ASSERT_EQ(set("FG_CAMERASIMULATOR_SELECT_MODE", int32_t{0}), 0);  // Pixel Frequency
  ASSERT_EQ(set("FG_CAMERASIMULATOR_FRAME_GAP", int32_t{100}), 0);
  ASSERT_EQ(set("FG_CAMERASIMULATOR_SELECT_MODE", int32_t{1}), 0);  // Line Rate
  const std::string text = saved();
  EXPECT_NE(text.find("\nFG_CAMERASIMULATOR_FRAME_GAP=0;"), std::string::npos);
  EXPECT_EQ(set("FG_CAMERASIMULATOR_FRAME_GAP", getInt("FG_CAMERASIMULATOR_FRAME_GAP")), 0);
  EXPECT_EQ(loadText(text), 0);
  EXPECT_EQ(getInt("FG_CAMERASIMULATOR_FRAME_GAP"), 0);
  EXPECT_EQ(getInt("FG_CAMERASIMULATOR_SELECT_MODE"), 1);
}

INSTANTIATE_TEST_SUITE_P(Deliverables, ConfigSimulatorGaps,
                         ::testing::ValuesIn(kor_test::builtDeliverables()), kor_test::deliverableName);

}  // namespace
