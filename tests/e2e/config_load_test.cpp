// Loading a configuration of every built deliverable through the exported Fg_loadConfig: a saved
// set (the deliverable's numbers) comes back in any key order, refused files change nothing, and
// a value that its handler refuses keeps the value from before.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "config_session.h"
#include "deliverable_tables.h"
#include "deliverables.h"
#include "design_description.h"

namespace {

using kor_test::ConfigSession;
using kor_test::kConfigContent;
using kor_test::kNoSuchFile;
using kor_test::linesOf;
using kor_test::withoutKey;
using kor_test::withValue;

class ConfigLoad : public ConfigSession, public ::testing::WithParamInterface<std::string> {
 protected:
  ConfigLoad() : ConfigSession(kor_test::libraryPath(GetParam())) {}
  const kor_test::E2eNumbers& numbers() { return kor_test::tablesFor(GetParam()).numbers; }
  bool has(const char* name) { return id(name) > 0; }
  // The deliverable's set of values away from the defaults, each in the type of its record.
  void changeParameters() { setEach(numbers().configChanges); }
};

TEST_P(ConfigLoad, ASavedSetComesBackAfterChanges) {
  const std::string defaults = saved();
  const std::string width = std::to_string(getInt("FG_WIDTH"));
  changeParameters();
  const std::string changed = saved();
  ASSERT_NE(changed, defaults);
  for (const char* line : numbers().changedLines) {
    ASSERT_NE(changed.find(std::string("\n") + line + "\n"), std::string::npos) << line;
  }

  ASSERT_EQ(loadText(defaults), 0);
  EXPECT_EQ(session.lastError(), 0);
  EXPECT_EQ(saved(), defaults);
  EXPECT_EQ(moxtest::valueOf("Device1_Process0_Buffer_0_XLength"), width);

  MoxTest_clearJournal();
  ASSERT_EQ(loadText(changed), 0);
  EXPECT_EQ(saved(), changed);
  for (const kor_test::ParameterValue& v : numbers().configChanges) {
    EXPECT_NE(changed.find(std::string("\n") + v.name + "="), std::string::npos) << v.name;
  }
  // The loaded numbers read as they were set: whole numbers, and the processing gain (the other
  // doubles read back at the design's resolution).
  for (const kor_test::ParameterValue& v : numbers().configChanges) {
    SCOPED_TRACE(v.name);
    const RegisterInfo* record = recordOf(v.name);
    ASSERT_NE(record, nullptr);
    if (record->kind == RI_KIND_DOUBLE) {
      if (std::string(v.name) == "FG_PROCESSING_GAIN") {
        EXPECT_DOUBLE_EQ(getDouble(v.name), std::stod(v.value));
      }
    } else if (record->kind != RI_KIND_STRING) {
      EXPECT_EQ(getInt(v.name), std::stol(v.value));
    }
  }
  // The design got the values, not only the stored values.
  const std::string loadedWidth = std::to_string(getInt("FG_WIDTH"));
  EXPECT_EQ(moxtest::writesOf("Device1_Process0_Buffer_0_XLength").back(), loadedWidth);
  EXPECT_EQ(moxtest::valueOf("Device1_Process0_Buffer_0_XLength"), loadedWidth);
  for (const auto& [design, value] : numbers().changedDesign) {
    EXPECT_EQ(moxtest::valueOf(design), value) << design;
  }
}

TEST_P(ConfigLoad, KeyOrderAndUnknownOrUnreadKeysDoNotMatter) {
  changeParameters();
  const std::string changed = saved();
  ASSERT_EQ(set("FG_WIDTH", int32_t{1024}), 0);

  // The key lines reversed, a key the applet does not know, and a key it never reads back.
  std::vector<std::string> lines = linesOf(withValue(changed, "FG_DEBUGSOURCE", "1"));
  const auto section = std::find(lines.begin(), lines.end(), "[Port A]") + 1;
  std::reverse(section, lines.end());
  lines.push_back("FG_NOT_A_PARAMETER=7;");
  std::string edited;
  for (const std::string& line : lines) edited += line + "\n";

  ASSERT_EQ(loadText(edited), 0);
  EXPECT_EQ(saved(), changed);
  EXPECT_EQ(getInt("FG_DEBUGSOURCE"), 0);
}

TEST_P(ConfigLoad, RefusedFilesChangeNothing) {
  const std::string defaults = saved();
  changeParameters();
  const std::string before = saved();

  struct Case {
    const char* what;
    std::function<std::string(const std::string&)> edit;
    const char* name;
    int result;
  };
  auto crlf = [](const std::string& text) {
    std::string out;
    for (char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
  };
  const std::string other = GetParam() == "KorScanColor" ? "KorFrameMosaic" : "KorScanColor";
  const std::string own = GetParam();
  std::vector<Case> cases = {
      {"another applet's file", [other](auto t) { return withValue(t, "Typ", "'" + other + "'"); }, "in.mcf",
       kConfigContent},
      {"an unquoted applet name", [own](auto t) { return withValue(t, "Typ", own); }, "in.mcf",
       kConfigContent},
      {"no maker", [](auto t) { return withoutKey(t, "Hersteller"); }, "in.mcf", kConfigContent},
      {"no active port", [](auto t) { return withoutKey(t, "AktivePort"); }, "in.mcf", kConfigContent},
      {"a number that reads as Error", [](auto t) { return withValue(t, "FG_WIDTH", "Error"); }, "in.mcf",
       kConfigContent},
      {"a text longer than a line",
       [](auto t) { return withValue(t, "FG_DEBUGFILE", "'" + std::string(300, 'x') + "'"); }, "in.mcf",
       kConfigContent},
      {"carriage returns", crlf, "in.mcf", kConfigContent},
      {"a path without .mcf", [](auto t) { return t; }, "in.txt", kNoSuchFile},
  };
  // Keys the load reads: those the deliverable's numbers name, and its first and last unless its
  // design names them as never read.
  std::vector<std::string> required(numbers().requiredKeys.begin(), numbers().requiredKeys.end());
  const kor_test::DeliverableTables& tables = kor_test::tablesFor(GetParam());
  for (const auto* key : {&tables.configKeys.front(), &tables.configKeys.back()}) {
    if (!tables.configCounts.isNeverRead(key->name)) required.push_back(key->name);
  }
  for (const std::string& key : required) {
    cases.push_back(
        {"a key missing", [key](auto t) { return withoutKey(t, key); }, "in.mcf", kConfigContent});
  }
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(i);
    MoxTest_clearJournal();
    EXPECT_EQ(loadText(c.edit(defaults), c.name), c.result) << c.what;
    EXPECT_EQ(session.lastError(), kConfigContent) << c.what;
    EXPECT_EQ(MoxTest_journalSize(), 0u) << c.what;
    EXPECT_EQ(saved(), before) << c.what;
  }

  EXPECT_EQ(load(dir.path("absent.mcf")), kNoSuchFile);
  EXPECT_EQ(session.lastError(), kConfigContent);
  EXPECT_EQ(saved(), before);
}

TEST_P(ConfigLoad, AValueThatItsHandlerRefusesKeepsTheValueFromBeforeTheLoadInTheDesignToo) {
  ASSERT_EQ(set("FG_WIDTH", int32_t{512}), 0);
  ASSERT_EQ(set("FG_YOFFSET", int32_t{32}), 0);
  const std::string before = saved();
  // Handlers applied before a refused key work from its loaded value, and may write it.
  struct Case {
    const char* key;
    const char* design;
    const char* kept;
  };
  // A sound value in the same file: a colour gain where the deliverable has one, else the
  // processing gain where it has lookup tables.
  const bool tables = kor_test::hasArea(GetParam(), kor_test::kLookupTables);
  const char* sound = has("FG_SCALINGFACTOR_RED") ? "FG_SCALINGFACTOR_RED"
                      : tables                    ? "FG_PROCESSING_GAIN"
                                                  : nullptr;
  for (const Case& c : {Case{"FG_WIDTH", "Device1_Process0_Buffer_0_XLength", "512"},
                        Case{"FG_YOFFSET", "Device1_Process0_Buffer_0_YOffset", "32"}}) {
    if (!kor_test::designHasParameter(GetParam(), c.design)) continue;
    const std::string text = withValue(before, c.key, "99999");
    ASSERT_EQ(loadText(sound != nullptr ? withValue(text, sound, "1.5") : text), 0) << c.key;
    EXPECT_EQ(std::to_string(getInt(c.key)), c.kept) << c.key;
    EXPECT_EQ(moxtest::valueOf(c.design), c.kept) << c.key;
    if (sound != nullptr) {
      EXPECT_DOUBLE_EQ(getDouble(sound), 1.5) << c.key;
    }
    ASSERT_EQ(loadText(before), 0);
  }
}

TEST_P(ConfigLoad, ValuesStoredForAHandlerThatRefusesKeepTheirValuesFromBeforeTheLoad) {
  const std::string before = saved();
  const std::string height = moxtest::valueOf("Device1_Process0_CameraSimulator_Size_ImageHeight");
  struct Case {
    const char* what;
    std::string text;
  };
  // The simulator's height is taken into effect by the speed-mode handler, the lookup-table
  // file and processing values by the lookup-table type's (where the deliverable has them).
  const bool tables = kor_test::hasArea(GetParam(), kor_test::kLookupTables);
  std::vector<Case> cases = {
      {"a simulator height above the frame limit", withValue(before, "FG_CAMERASIMULATOR_HEIGHT", "70000")},
  };
  if (tables)
    cases.push_back({"a lookup-table file that does not exist",
                     withValue(withValue(withValue(before, "FG_LUT_TYPE", "0"), "FG_LUT_CUSTOM_FILE",
                                         "'/absent/table.txt'"),
                               "FG_PROCESSING_GAIN", "2")});
  for (const Case& c : cases) {
    MoxTest_clearJournal();
    ASSERT_EQ(loadText(c.text), 0) << c.what;
    EXPECT_EQ(saved(), before) << c.what;
    EXPECT_EQ(moxtest::valueOf("Device1_Process0_CameraSimulator_Size_ImageHeight"), height) << c.what;
    // Nothing kept from the file stands in the way of the next set.
    EXPECT_EQ(set("FG_CAMERASIMULATOR_SELECT_MODE", int32_t{2}), 0) << c.what;
    if (tables) {
      EXPECT_EQ(set("FG_LUT_TYPE", int32_t{3}), 0) << c.what;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Deliverables, ConfigLoad, ::testing::ValuesIn(kor_test::builtDeliverables()),
                         kor_test::deliverableName);

}  // namespace
