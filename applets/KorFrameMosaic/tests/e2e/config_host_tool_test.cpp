// The host tool against libKorFrameMosaic: it saves a configuration, changes parameters, loads
// the file back and reads the saved values again.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "deliverables.h"
#include "entry_session.h"
#include "host_tool.h"
#include "scratch_dir.h"

namespace {

TEST(ConfigHostTool, SavesChangesLoadsAndReadsTheSavedValuesBack) {
  MoxTest_reset();
  kor_test::ScratchDir dir;
  const std::string file = dir.path("camera.mcf");
  std::ostringstream out, err;
  // The commands run in order against one loaded library: the file is saved while FG_WIDTH still
  // has its default, so the get before load-config reports the 512 set afterwards, and the gets
  // after it report the file's values instead.
  const int code =
      korhost::runHostTool({kor_test::libraryPath("KorFrameMosaic"), "save-config", file, "set", "FG_WIDTH",
                            "512", "set", "FG_TRIGGERIN_DEBOUNCE", "0.5", "get", "FG_WIDTH", "load-config",
                            file, "get", "FG_WIDTH", "get", "FG_TRIGGERIN_DEBOUNCE"},
                           out, err);
  EXPECT_EQ(code, 0) << err.str();
  const std::string text = out.str();
  // Each line must appear in this order, with any other output allowed between them. The debounce
  // is expected as saved before the set of 0.5, not as 0.5.
  const std::vector<std::string> expected = {"save-config " + file + ": ok", "FG_WIDTH = 512 pixel",
                                             "load-config " + file + ": ok", "FG_WIDTH = 1024 pixel",
                                             "FG_TRIGGERIN_DEBOUNCE = 1.008"};
  // `at` moves past each match, so each expected line is looked for only after the one before it.
  std::string::size_type at = 0;
  for (const std::string& line : expected) {
    const std::string::size_type found = text.find(line, at);
    ASSERT_NE(found, std::string::npos) << line << " in\n" << text;
    at = found + line.size();
  }
  // The file keeps the width from the moment of saving, written as a key=value; line.
  EXPECT_NE(kor_test::readFile(file).find("\nFG_WIDTH=1024;\n"), std::string::npos);
}

}  // namespace
