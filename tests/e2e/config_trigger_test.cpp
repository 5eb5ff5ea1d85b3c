// Loading a configuration that changes the area trigger's mode and state (every built deliverable
// with an area trigger): the handlers run the
// transition from the mode and state in force, so the trigger block ends up as it does when the
// same file is loaded with the saved mode and state already in force.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <string>

#include "deliverables.h"
#include "design_description.h"
#include "config_session.h"

namespace {

using kor_test::ConfigSession;

constexpr int32_t kGenerator = 1, kExternal = 2, kSoftware = 4;
constexpr int32_t kActive = 0, kAsyncStop = 1, kSyncStop = 2;

// The current value of every trigger-block design parameter of the deliverable, a pulse
// counted as released (it leaves the signal as a clear does).
// (from the deliverable's design description).
std::map<std::string, std::string> triggerRegisters(const std::string& deliverable) {
  std::ifstream table(kor_test::designPath(deliverable));
  const std::regex row("^param (Device1_Process1_Trigger_\\w+) ");
  const std::regex signal("_Mode$");
  std::map<std::string, std::string> values;
  std::smatch match;
  for (std::string line; std::getline(table, line);) {
    if (!std::regex_search(line, match, row)) continue;
    const std::string name = match[1];
    std::string value = moxtest::valueOf(name.c_str());
    if (value == "2" && std::regex_search(name, signal)) value = "0";
    values[name] = value;
  }
  return values;
}

class ConfigTrigger : public ConfigSession, public ::testing::WithParamInterface<std::string> {
 protected:
  ConfigTrigger() : ConfigSession(kor_test::libraryPath(GetParam())) {}
};

TEST_P(ConfigTrigger, ALoadedModeAndStateAreInForceWhateverModeAndStateWereBefore) {
  if (id("FG_AREATRIGGERMODE") <= 0) GTEST_SKIP() << "no area trigger";
  struct Case {
    int32_t savedMode, savedState, otherMode, otherState;
  };
  // A stop reached from a running mode keeps the generators as that mode left them (as the same
  // two sets by hand do), so the saved states here are Active, or a stop reached from a stop.
  for (const Case& c :
       {Case{kExternal, kActive, kGenerator, kSyncStop}, Case{kGenerator, kActive, kExternal, kActive},
        Case{kSoftware, kActive, kGenerator, kActive}, Case{kGenerator, kActive, kSoftware, kAsyncStop},
        Case{kExternal, kAsyncStop, kGenerator, kSyncStop},
        Case{kSoftware, kActive, kExternal, kAsyncStop}}) {
    SCOPED_TRACE(testing::Message() << "saved " << c.savedMode << "/" << c.savedState << ", then "
                                    << c.otherMode << "/" << c.otherState);
    MoxTest_reset();
    ASSERT_EQ(session.stop(), 0);
    ASSERT_EQ(session.start(0), 0);
    ASSERT_EQ(set("FG_AREATRIGGERMODE", c.savedMode), 0);
    ASSERT_EQ(set("FG_TRIGGERSTATE", c.savedState), 0);
    const std::string file = saved();
    ASSERT_EQ(loadText(file), 0);
    const auto expected = triggerRegisters(GetParam());
    ASSERT_FALSE(expected.empty());

    ASSERT_EQ(set("FG_AREATRIGGERMODE", c.otherMode), 0);
    ASSERT_EQ(set("FG_TRIGGERSTATE", c.otherState), 0);
    ASSERT_EQ(loadText(file), 0);
    EXPECT_EQ(getInt("FG_AREATRIGGERMODE"), c.savedMode);
    EXPECT_EQ(getInt("FG_TRIGGERSTATE"), c.savedState);
    const auto loaded = triggerRegisters(GetParam());
    for (const auto& [name, value] : expected) EXPECT_EQ(loaded.at(name), value) << name;
  }
}

// A key whose handler checks against a key later in the file (the pulse forms against the rate,
// the rate against the pulse forms, the mode and state against both) is refused while that key
// still holds its value from before the load, and taken once it holds the file's: the file comes
// back whole into a handle in another state, and into a fresh one.
TEST_P(ConfigTrigger, KeysThatDependOnLaterKeysLoadBackWhateverTheStateBefore) {
  if (id("FG_AREATRIGGERMODE") <= 0) GTEST_SKIP() << "no area trigger";
  using Sets = std::vector<kor_test::ParameterValue>;
  const Sets slowWithALongPulse = {{"FG_TRIGGER_FRAMESPERSECOND", "2"},
                                   {"FG_TRIGGER_PULSEFORMGEN0_WIDTH", "400000"}};
  struct Case {
    const char* what;
    Sets saved, other;
    bool fresh;
  } cases[] = {
      {"a faster rate", {{"FG_TRIGGER_FRAMESPERSECOND", "100"}}, slowWithALongPulse, false},
      {"a state",
       {{"FG_AREATRIGGERMODE", "1"}, {"FG_TRIGGERSTATE", "0"}, {"FG_TRIGGER_FRAMESPERSECOND", "100"}},
       {{"FG_TRIGGER_FRAMESPERSECOND", "2"},
        {"FG_TRIGGER_PULSEFORMGEN0_WIDTH", "400000"},
        {"FG_TRIGGERSTATE", "2"}},
       false},
      {"a mode",
       {{"FG_TRIGGER_FRAMESPERSECOND", "100"}, {"FG_AREATRIGGERMODE", "2"}},
       {{"FG_AREATRIGGERMODE", "1"},
        {"FG_TRIGGER_FRAMESPERSECOND", "2"},
        {"FG_TRIGGER_PULSEFORMGEN0_WIDTH", "400000"}},
       false},
      {"the default downscale",
       {},
       {{"FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE", "4"}, {"FG_TRIGGER_PULSEFORMGEN0_WIDTH", "400000"}},
       false},
      {"a rate above what the default widths allow",
       {{"FG_TRIGGER_PULSEFORMGEN0_WIDTH", "1"},
        {"FG_TRIGGER_PULSEFORMGEN1_WIDTH", "1"},
        {"FG_TRIGGER_PULSEFORMGEN2_WIDTH", "1"},
        {"FG_TRIGGER_PULSEFORMGEN3_WIDTH", "1"},
        {"FG_TRIGGER_FRAMESPERSECOND", "300000"}},
       {},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MoxTest_reset();
    ASSERT_EQ(session.stop(), 0);
    ASSERT_EQ(session.start(0), 0);
    setEach(c.saved);
    const std::string file = saved();
    if (c.fresh) {
      MoxTest_reset();
      ASSERT_EQ(session.stop(), 0);
      ASSERT_EQ(session.start(0), 0);
    }
    setEach(c.other);
    ASSERT_EQ(loadText(file), 0);
    EXPECT_EQ(saved(), file);
  }
}

INSTANTIATE_TEST_SUITE_P(Deliverables, ConfigTrigger, ::testing::ValuesIn(kor_test::builtDeliverables()),
                         kor_test::deliverableName);

}  // namespace
