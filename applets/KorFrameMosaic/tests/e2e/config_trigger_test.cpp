// Loading a configuration that changes the trigger mode and state: the handlers run the
// transition from the mode and state in force, so the trigger block ends up as it does when the
// same file is loaded with the saved mode and state already in force.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <string>

#include "deliverables.h"
#include "config_session.h"

namespace {

using kor_test::ConfigSession;

constexpr int32_t kGenerator = 1, kExternal = 2, kSoftware = 4;
constexpr int32_t kActive = 0, kAsyncStop = 1, kSyncStop = 2;

// The current value of every trigger-block design parameter of the deliverable, a pulse
// counted as released (it leaves the signal as a clear does).
std::map<std::string, std::string> triggerRegisters() {
  std::ifstream table(KOR_SOURCE_DIR "/applets/KorFrameMosaic/design_params.def");
  const std::regex row("^KOR_DESIGN_PARAM\\((Device1_Process1_Trigger_\\w+),");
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

class ConfigTrigger : public ConfigSession {
 protected:
  ConfigTrigger() : ConfigSession(kor_test::libraryPath("KorFrameMosaic")) {}
};

TEST_F(ConfigTrigger, ALoadedModeAndStateAreInForceWhateverModeAndStateWereBefore) {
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
    const auto expected = triggerRegisters();

    ASSERT_EQ(set("FG_AREATRIGGERMODE", c.otherMode), 0);
    ASSERT_EQ(set("FG_TRIGGERSTATE", c.otherState), 0);
    ASSERT_EQ(loadText(file), 0);
    EXPECT_EQ(getInt("FG_AREATRIGGERMODE"), c.savedMode);
    EXPECT_EQ(getInt("FG_TRIGGERSTATE"), c.savedState);
    const auto loaded = triggerRegisters();
    for (const auto& [name, value] : expected) EXPECT_EQ(loaded.at(name), value) << name;
  }
}

}  // namespace
