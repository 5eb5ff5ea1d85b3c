// The host tool against every built deliverable: it saves a configuration, changes parameters,
// loads the file back and reads the saved values again.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "deliverable_tables.h"
#include "deliverables.h"
#include "design_description.h"
#include "entry_session.h"
#include "host_tool.h"
#include "scratch_dir.h"

namespace {

class ConfigHostTool : public ::testing::TestWithParam<std::string> {};

// The processing gain where the deliverable has lookup tables; the trigger input's debounce
// where it has one (it reads back at the design clock's resolution).
TEST_P(ConfigHostTool, SavesChangesLoadsAndReadsTheSavedValuesBack) {
  MoxTest_reset();
  kor_test::ScratchDir dir;
  const std::string file = dir.path("camera.mcf");
  const std::string library = kor_test::libraryPath(GetParam());
  auto run = [&](const std::vector<std::string>& commands) {
    std::vector<std::string> args{library};
    args.insert(args.end(), commands.begin(), commands.end());
    std::ostringstream out, err;
    EXPECT_EQ(korhost::runHostTool(args, out, err), 0) << err.str();
    return out.str();
  };
  const std::string list = run({"list"});
  const bool gain = kor_test::hasArea(GetParam(), kor_test::kLookupTables);
  const bool debounce = list.find(" FG_TRIGGERIN_DEBOUNCE ") != std::string::npos;
  std::vector<std::string> reads = {"get", "FG_WIDTH"};
  if (gain) reads.insert(reads.end(), {"get", "FG_PROCESSING_GAIN"});
  const std::string before = run(reads);
  std::vector<std::string> commands = {"save-config", file};
  if (debounce)
    commands.insert(commands.end(), {"get", "FG_TRIGGERIN_DEBOUNCE", "set", "FG_TRIGGERIN_DEBOUNCE", "0.5"});
  commands.insert(commands.end(), {"set", "FG_WIDTH", "512"});
  if (gain) commands.insert(commands.end(), {"set", "FG_PROCESSING_GAIN", "2.5"});
  commands.insert(commands.end(), {"get", "FG_WIDTH", "load-config", file});
  commands.insert(commands.end(), reads.begin(), reads.end());
  if (debounce) commands.insert(commands.end(), {"get", "FG_TRIGGERIN_DEBOUNCE"});
  const std::string text = run(commands);
  const std::string width = before.substr(0, before.find('\n'));
  std::vector<std::string> expected = {"save-config " + file + ": ok", "FG_WIDTH = 512 pixel",
                                       "load-config " + file + ": ok", before};
  std::string savedDebounce;
  if (debounce) {
    const std::string::size_type at = text.find("FG_TRIGGERIN_DEBOUNCE = ");
    ASSERT_NE(at, std::string::npos) << text;
    savedDebounce = text.substr(at, text.find('\n', at) - at + 1);
    expected.push_back(savedDebounce);
    // The value the saved file holds right after the start, where the deliverable's numbers give it.
    const std::string key = "FG_TRIGGERIN_DEBOUNCE=";
    for (const std::string line : kor_test::tablesFor(GetParam()).numbers.savedLines) {
      if (line.rfind(key, 0) != 0) continue;
      const std::string value = line.substr(key.size(), line.size() - key.size() - 1);
      const std::string shown = "FG_TRIGGERIN_DEBOUNCE = " + value;  // then its unit
      EXPECT_EQ(savedDebounce.rfind(shown, 0), 0u) << savedDebounce;
      EXPECT_TRUE(savedDebounce[shown.size()] == ' ' || savedDebounce[shown.size()] == '\n') << savedDebounce;
    }
  }
  std::string::size_type at = 0;
  for (const std::string& line : expected) {
    const std::string::size_type found = text.find(line, at);
    ASSERT_NE(found, std::string::npos) << line << " in\n" << text;
    at = found + line.size();
  }
  // "FG_WIDTH = 1024 pixel" was saved as "FG_WIDTH=1024;".
  const std::string prefix = "FG_WIDTH = ";
  ASSERT_EQ(width.compare(0, prefix.size(), prefix), 0) << width;
  const std::string widthValue = width.substr(prefix.size(), width.find(" pixel") - prefix.size());
  EXPECT_NE(kor_test::readFile(file).find("\nFG_WIDTH=" + widthValue + ";\n"), std::string::npos) << width;
}

INSTANTIATE_TEST_SUITE_P(Deliverables, ConfigHostTool, ::testing::ValuesIn(kor_test::builtDeliverables()),
                         kor_test::deliverableName);

}  // namespace
