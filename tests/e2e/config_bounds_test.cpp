// Configuration files whose stored-only values lie outside their setters' bounds, loaded by every
// built deliverable that saves their keys: the handler that takes them into effect refuses, and
// the load leaves every stored value and the design as they were before it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "config_session.h"
#include "deliverable_tables.h"
#include "deliverables.h"
#include "design_description.h"

namespace {

using kor_test::ConfigSession;
using kor_test::withValue;

struct BadFile {
  const char* what;
  std::vector<std::pair<const char*, const char*>> values;  // key, value as the file has it
};

class ConfigBounds : public ConfigSession, public ::testing::WithParamInterface<std::string> {
 protected:
  ConfigBounds() : ConfigSession(kor_test::libraryPath(GetParam())) {}
  // Values away from the defaults, the simulator in Pixel Frequency mode, loaded from their own
  // file; that file.
  std::string prepare() {
    EXPECT_EQ(set("FG_CAMERASIMULATOR_SELECT_MODE", int32_t{1}), 0);
    EXPECT_EQ(set("FG_CAMERASIMULATOR_LINERATE", 5000.0), 0);
    EXPECT_EQ(set("FG_CAMERASIMULATOR_SELECT_MODE", int32_t{0}), 0);
    EXPECT_EQ(set("FG_CAMERASIMULATOR_PIXEL_FREQUENCY", 20.0), 0);
    EXPECT_EQ(set("FG_CAMERASIMULATOR_LINE_GAP", int32_t{64}), 0);
    EXPECT_EQ(set("FG_CAMERASIMULATOR_FRAME_GAP", int32_t{16}), 0);
    EXPECT_EQ(set("FG_CAMERASIMULATOR_HEIGHT", int32_t{512}), 0);
    if (kor_test::hasArea(GetParam(), kor_test::kLookupTables)) {
      EXPECT_EQ(set("FG_PROCESSING_GAIN", 2.0), 0);
      EXPECT_EQ(set("FG_PROCESSING_GAMMA", 0.5), 0);
    }
    const std::string text = saved();
    EXPECT_EQ(loadText(text), 0);
    EXPECT_EQ(saved(), text);
    return text;
  }

  // Every design parameter written since the start, with its value now.
  static std::map<std::string, std::string> design() {
    std::map<std::string, std::string> values;
    for (const moxtest::Write& w : moxtest::journal()) values[w.name];
    std::vector<char> buffer(1 << 20);
    for (auto& [name, value] : values) {
      EXPECT_EQ(MoxTest_readText(nullptr, name.c_str(), buffer.data(), unsigned(buffer.size())), 0) << name;
      value = buffer.data();
    }
    return values;
  }

  // What the stored values that a saved file leaves out come to: the file saved after each speed
  // mode is taken again (the pixel frequency, line rate and gaps go into effect).
  std::vector<std::string> probe() {
    std::vector<std::string> files;
    for (int32_t mode : {1, 2, 0}) {
      EXPECT_EQ(set("FG_CAMERASIMULATOR_SELECT_MODE", mode), 0) << mode;
      files.push_back(saved());
    }
    return files;
  }
  // Whether the deliverable saves every key of `file`.
  bool savesTheKeysOf(const BadFile& file) {
    const std::vector<kor_test::ConfigKey>& keys = kor_test::tablesFor(GetParam()).configKeys;
    return std::all_of(file.values.begin(), file.values.end(), [&keys](const auto& value) {
      return std::any_of(keys.begin(), keys.end(),
                         [&value](const kor_test::ConfigKey& key) { return key.name == value.first; });
    });
  }

  // A fresh start with the values of prepare(): each file is loaded over that.
  void restart(const std::string& prepared) {
    ASSERT_EQ(session.stop(), 0);
    MoxTest_reset();
    ASSERT_EQ(session.start(0), 0);
    ASSERT_EQ(prepare(), prepared);
  }

  // Loads `file` over the prepared values of a fresh start; `reference` is what probe() finds
  // after the same steps without the load.
  void loadKeepsEverything(const BadFile& file, const std::string& before,
                           const std::vector<std::string>& reference) {
    ASSERT_NO_FATAL_FAILURE(restart(before));
    const std::map<std::string, std::string> designBefore = design();
    std::string text = before;
    for (const auto& [key, value] : file.values) {
      text = withValue(text, key, value);
      ASSERT_NE(text.find(std::string("\n") + key + "=" + value + ";\n"), std::string::npos) << key;
    }

    // A refused handler keeps its values; the load itself succeeds.
    ASSERT_EQ(loadText(text), 0);
    EXPECT_EQ(saved(), before);
    EXPECT_EQ(design(), designBefore);

    // The values left out of the file: as after the same steps from a start without the load.
    EXPECT_EQ(probe(), reference);
  }
};

// Each file holds a value out of bounds and a sound one that the same handler takes into effect.
const BadFile kBadFiles[] = {
    {"simulator height 0", {{"FG_CAMERASIMULATOR_HEIGHT", "0"}, {"FG_CAMERASIMULATOR_LINE_GAP", "8"}}},
    {"simulator height past the frame",
     {{"FG_CAMERASIMULATOR_HEIGHT", "70000"}, {"FG_CAMERASIMULATOR_PIXEL_FREQUENCY", "30"}}},
    {"simulator width 0", {{"FG_CAMERASIMULATOR_WIDTH", "0"}, {"FG_CAMERASIMULATOR_HEIGHT", "256"}}},
    {"a negative line gap", {{"FG_CAMERASIMULATOR_LINE_GAP", "-8"}, {"FG_CAMERASIMULATOR_FRAME_GAP", "0"}}},
    {"a frame gap past the frame",
     {{"FG_CAMERASIMULATOR_FRAME_GAP", "99999"}, {"FG_CAMERASIMULATOR_HEIGHT", "256"}}},
    {"pixel frequency NaN",
     {{"FG_CAMERASIMULATOR_PIXEL_FREQUENCY", "nan"}, {"FG_CAMERASIMULATOR_HEIGHT", "256"}}},
    {"a negative pixel frequency",
     {{"FG_CAMERASIMULATOR_PIXEL_FREQUENCY", "-5"}, {"FG_CAMERASIMULATOR_LINERATE", "4000"}}},
    {"line rate 1e300", {{"FG_CAMERASIMULATOR_LINERATE", "1e300"}, {"FG_CAMERASIMULATOR_HEIGHT", "256"}}},
    {"line rate NaN", {{"FG_CAMERASIMULATOR_LINERATE", "nan"}, {"FG_CAMERASIMULATOR_LINE_GAP", "8"}}},
    {"line rate 0", {{"FG_CAMERASIMULATOR_LINERATE", "0"}, {"FG_CAMERASIMULATOR_PIXEL_FREQUENCY", "30"}}},
    {"processing offset -7", {{"FG_PROCESSING_OFFSET", "-7"}, {"FG_PROCESSING_GAIN", "3"}}},
    {"processing gain 1e300", {{"FG_PROCESSING_GAIN", "1e300"}, {"FG_PROCESSING_OFFSET", "0.25"}}},
    {"processing gamma NaN", {{"FG_PROCESSING_GAMMA", "nan"}, {"FG_PROCESSING_INVERT", "1"}}},
    {"processing gamma -infinity", {{"FG_PROCESSING_GAMMA", "-inf"}, {"FG_PROCESSING_GAIN", "3"}}},
    {"processing invert 5", {{"FG_PROCESSING_INVERT", "5"}, {"FG_PROCESSING_GAMMA", "2"}}},
    {"processing invert 5 with a user file", {{"FG_PROCESSING_INVERT", "5"}, {"FG_LUT_TYPE", "0"}}},
};

// One session of each deliverable runs every file, each from a fresh start.
TEST_P(ConfigBounds, LoadingKeepsEveryStoredValueAndTheDesign) {
  const std::string before = prepare();
  const std::vector<std::string> reference = probe();
  for (const BadFile& file : kBadFiles) {
    SCOPED_TRACE(file.what);
    if (!savesTheKeysOf(file)) continue;
    loadKeepsEverything(file, before, reference);
  }
}

INSTANTIATE_TEST_SUITE_P(Deliverables, ConfigBounds, ::testing::ValuesIn(kor_test::builtDeliverables()),
                         kor_test::deliverableName);

}  // namespace
