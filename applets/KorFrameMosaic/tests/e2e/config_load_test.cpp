// Loading a configuration through the exported Fg_loadConfig: a saved set comes back, refused
// files change nothing, and a value that its handler refuses keeps the value from before.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "deliverables.h"
#include "config_session.h"

namespace {

using kor_test::ConfigSession;
using kor_test::kConfigContent;
using kor_test::kNoSuchFile;
using kor_test::linesOf;
using kor_test::withoutKey;
using kor_test::withValue;

// gtest builds a new fixture for each test, so every test starts from its own session on the
// library.
class ConfigLoad : public ConfigSession {
 protected:
  ConfigLoad() : ConfigSession(kor_test::libraryPath("KorFrameMosaic")) {}
  // A set of parameters away from the defaults, across the areas of the applet.
  void changeParameters() {
    // ASSERT_EQ in a void helper returns only from the helper on failure; the calling test still
    // goes on.
    ASSERT_EQ(set("FG_PIXELFORMAT", int32_t{802}), 0);  // BayerRG10
    ASSERT_EQ(set("FG_WIDTH", int32_t{512}), 0);
    ASSERT_EQ(set("FG_HEIGHT", int32_t{256}), 0);
    ASSERT_EQ(set("FG_XOFFSET", int32_t{64}), 0);
    ASSERT_EQ(set("FG_CAMERASIMULATOR_SELECT_MODE", int32_t{1}), 0);  // line rate
    ASSERT_EQ(set("FG_PROCESSING_GAIN", 2.0), 0);
    ASSERT_EQ(set("FG_SCALINGFACTOR_RED", 1.5), 0);
    ASSERT_EQ(set("FG_TRIGGER_FRAMESPERSECOND", 20.0), 0);
    ASSERT_EQ(set("FG_TRIGGERIN_DEBOUNCE", 0.5), 0);
    ASSERT_EQ(set("FG_TRIGGER_PULSEFORMGEN1_WIDTH", 10.0), 0);
    ASSERT_EQ(set("FG_TRIGGEROUT_SELECT_GPO_2", int32_t{4}), 0);  // GND
    ASSERT_EQ(setText("FG_DEBUGFILE", "/images/in.tif"), 0);
  }
};

TEST_F(ConfigLoad, ASavedSetComesBackAfterChanges) {
  // Saved before any change, this text holds the defaults that the first load returns to.
  const std::string defaults = saved();
  changeParameters();
  const std::string changed = saved();
  ASSERT_NE(changed, defaults);
  // The debounce set as 0.5 is saved as 0.504, so a load reads the stored value and not the one
  // that was asked for.
  ASSERT_NE(changed.find("\nFG_TRIGGERIN_DEBOUNCE=0.504;\n"), std::string::npos);

  // Loading the defaults must reproduce them both in the re-saved text and in the design register,
  // whose default width is 1024.
  ASSERT_EQ(loadText(defaults), 0);
  EXPECT_EQ(session.lastError(), 0);
  EXPECT_EQ(saved(), defaults);
  EXPECT_EQ(moxtest::valueOf("Device1_Process0_Buffer_0_XLength"), "1024");

  // Clearing the journal makes writesOf show only the writes of the second load.
  MoxTest_clearJournal();
  ASSERT_EQ(loadText(changed), 0);
  EXPECT_EQ(saved(), changed);
  EXPECT_EQ(getInt("FG_WIDTH"), 512);
  EXPECT_EQ(getInt("FG_PIXELFORMAT"), 802);
  EXPECT_DOUBLE_EQ(getDouble("FG_PROCESSING_GAIN"), 2.0);
  // The design got the values, not only the stored values.
  EXPECT_EQ(moxtest::writesOf("Device1_Process0_Buffer_0_XLength").back(), "512");
  EXPECT_EQ(moxtest::valueOf("Device1_Process0_Buffer_0_XLength"), "512");
  // The debounce from the file also reaches its design register, not only the stored value.
  EXPECT_EQ(moxtest::valueOf("Device1_Process1_Trigger_TriggerInput_Debounce8_Prescale_Period"), "21");
}

// The width set to 1024 after saving is overwritten by the file's 512, so the re-saved text equals
// the saved one only if the load applied the file.
TEST_F(ConfigLoad, KeyOrderAndUnknownOrUnreadKeysDoNotMatter) {
  changeParameters();
  const std::string changed = saved();
  ASSERT_EQ(set("FG_WIDTH", int32_t{1024}), 0);

  // The key lines reversed, a key the applet does not know, and a key it never reads back.
  std::vector<std::string> lines = linesOf(withValue(changed, "FG_DEBUGSOURCE", "1"));
  // The section starts on the line after the "[Port A]" header, so only the key lines below it are
  // reversed and the lines above keep their place.
  const auto section = std::find(lines.begin(), lines.end(), "[Port A]") + 1;
  std::reverse(section, lines.end());
  lines.push_back("FG_NOT_A_PARAMETER=7;");
  std::string edited;
  // Every line, the last included, gets its newline back.
  for (const std::string& line : lines) edited += line + "\n";

  ASSERT_EQ(loadText(edited), 0);
  EXPECT_EQ(saved(), changed);
  // The file's FG_DEBUGSOURCE of 1 is not taken; the value stays 0.
  EXPECT_EQ(getInt("FG_DEBUGSOURCE"), 0);
}

// Every case edits the defaults text, yet the state after the load must still be `before` with its
// changed parameters, so a refused file applies none of its values.
TEST_F(ConfigLoad, RefusedFilesChangeNothing) {
  const std::string defaults = saved();
  changeParameters();
  const std::string before = saved();

  // `what` labels the case in messages, `edit` turns the defaults text into the tested file,
  // `name` is the file name it is loaded under, and `result` is the expected return code.
  struct Case {
    const char* what;
    std::function<std::string(const std::string&)> edit;
    const char* name;
    int result;
  };
  // Each \n becomes \r\n; every other character is copied as it is.
  auto crlf = [](const std::string& text) {
    std::string out;
    for (char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
  };
  const std::vector<Case> cases = {
      {"another applet's file", [](auto t) { return withValue(t, "Typ", "'KorScanColor'"); }, "in.mcf",
       kConfigContent},
      {"an unquoted applet name", [](auto t) { return withValue(t, "Typ", "KorFrameMosaic"); }, "in.mcf",
       kConfigContent},
      {"no maker", [](auto t) { return withoutKey(t, "Hersteller"); }, "in.mcf", kConfigContent},
      {"no active port", [](auto t) { return withoutKey(t, "AktivePort"); }, "in.mcf", kConfigContent},
      {"the first key missing", [](auto t) { return withoutKey(t, "FG_TIMEOUT"); }, "in.mcf", kConfigContent},
      {"a key of the second pass missing", [](auto t) { return withoutKey(t, "FG_AREATRIGGERMODE"); },
       "in.mcf", kConfigContent},
      {"the last key missing", [](auto t) { return withoutKey(t, "FG_TRIGGER_OUTPUT_EVENT_SELECT"); },
       "in.mcf", kConfigContent},
      {"a number that reads as Error", [](auto t) { return withValue(t, "FG_WIDTH", "Error"); }, "in.mcf",
       kConfigContent},
      {"a text longer than a line",
       [](auto t) { return withValue(t, "FG_DEBUGFILE", "'" + std::string(300, 'x') + "'"); }, "in.mcf",
       kConfigContent},
      {"carriage returns", crlf, "in.mcf", kConfigContent},
      {"a path without .mcf", [](auto t) { return t; }, "in.txt", kNoSuchFile},
  };
  // The journal is cleared for each case, so a size of 0 shows that the refused load wrote nothing
  // to the design.
  for (const Case& c : cases) {
    MoxTest_clearJournal();
    EXPECT_EQ(loadText(c.edit(defaults), c.name), c.result) << c.what;
    // The recorded error is kConfigContent in every case, also for the .txt path, whose return
    // code is kNoSuchFile.
    EXPECT_EQ(session.lastError(), kConfigContent) << c.what;
    EXPECT_EQ(MoxTest_journalSize(), 0u) << c.what;
    EXPECT_EQ(saved(), before) << c.what;
  }

  // A missing file returns kNoSuchFile but records kConfigContent, as the refused files do.
  EXPECT_EQ(load(dir.path("absent.mcf")), kNoSuchFile);
  EXPECT_EQ(session.lastError(), kConfigContent);
  EXPECT_EQ(saved(), before);
}

TEST_F(ConfigLoad, AValueThatItsHandlerRefusesKeepsTheValueFromBeforeTheLoadInTheDesignToo) {
  // Non-default width and y offset make the kept values, 512 and 32, distinguishable from the
  // defaults.
  ASSERT_EQ(set("FG_WIDTH", int32_t{512}), 0);
  ASSERT_EQ(set("FG_YOFFSET", int32_t{32}), 0);
  const std::string before = saved();
  // Handlers applied before a refused key work from its loaded value, and may write it.
  struct Case {
    const char* key;
    const char* design;
    const char* kept;
  };
  // Each case names the key set to the refused value 99999, its design register, and the value
  // both must keep.
  for (const Case& c : {Case{"FG_WIDTH", "Device1_Process0_Buffer_0_XLength", "512"},
                        Case{"FG_YOFFSET", "Device1_Process0_Buffer_0_YOffset", "32"}}) {
    // The same file also sets FG_SCALINGFACTOR_RED to 1.5, which is accepted, so the load goes on
    // past the refused key.
    ASSERT_EQ(loadText(withValue(withValue(before, c.key, "99999"), "FG_SCALINGFACTOR_RED", "1.5")), 0)
        << c.key;
    EXPECT_EQ(std::to_string(getInt(c.key)), c.kept) << c.key;
    EXPECT_EQ(moxtest::valueOf(c.design), c.kept) << c.key;
    EXPECT_DOUBLE_EQ(getDouble("FG_SCALINGFACTOR_RED"), 1.5) << c.key;
    // Reloading `before` resets the state before the next case.
    ASSERT_EQ(loadText(before), 0);
  }
}

// Both files load with result 0, yet the re-saved text must equal `before`, so the values stored
// for the refusing handler are rolled back.
TEST_F(ConfigLoad, ValuesStoredForAHandlerThatRefusesKeepTheirValuesFromBeforeTheLoad) {
  const std::string before = saved();
  // The simulator height in the design is taken before any load and must be the same after every
  // case.
  const std::string height = moxtest::valueOf("Device1_Process0_CameraSimulator_Size_ImageHeight");
  struct Case {
    const char* what;
    std::string text;
  };
  // The simulator's height is taken into effect by the speed-mode handler, the lookup-table
  // file and processing values by the lookup-table type's.
  const std::vector<Case> cases = {
      {"a simulator height above the frame limit", withValue(before, "FG_CAMERASIMULATOR_HEIGHT", "70000")},
      {"a lookup-table file that does not exist",
       withValue(
           withValue(withValue(before, "FG_LUT_TYPE", "0"), "FG_LUT_CUSTOM_FILE", "'/absent/table.txt'"),
           "FG_PROCESSING_GAIN", "2")},
  };
  for (const Case& c : cases) {
    MoxTest_clearJournal();
    ASSERT_EQ(loadText(c.text), 0) << c.what;
    EXPECT_EQ(saved(), before) << c.what;
    // The rolled-back height must also reach the design register.
    EXPECT_EQ(moxtest::valueOf("Device1_Process0_CameraSimulator_Size_ImageHeight"), height) << c.what;
    // Nothing kept from the file stands in the way of the next set.
    EXPECT_EQ(set("FG_CAMERASIMULATOR_SELECT_MODE", int32_t{2}), 0) << c.what;
    EXPECT_EQ(set("FG_LUT_TYPE", int32_t{3}), 0) << c.what;
  }
}

}  // namespace
