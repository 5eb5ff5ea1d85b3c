// The host tool's views of the records, run in-process against the minimal plug-in's records
// variant: the tree, the values a refused set would take, names that no parameter has, and a
// call without a command.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "build_paths.h"
#include "host_tool.h"
#include "parameter_names.h"
#include "scratch_dir.h"

namespace {

const std::string kPlugin = kor_test::buildDir() + "/testlib/libminimal-plugin.so";
const std::string kRecords = kor_test::buildDir() + "/testlib/librecords-plugin.so";

struct ToolRun {
  int exitCode;
  std::string out;
  std::string err;
};

ToolRun runTool(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int code = korhost::runHostTool(args, out, err);
  return {code, out.str(), err.str()};
}

TEST(HostToolTree, ShowsEachGroupWithItsParametersIndented) {
  const ToolRun r = runTool({kRecords, "set", "PLUGIN_GAIN", "2.5", "tree"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out,
            "set PLUGIN_GAIN = 2.5: ok\n"
            "Image\n"
            "  rw-  PLUGIN_WIDTH = 1024 pixel  [16 .. 4096, step 16]\n"
            "  Gain Stage\n"
            "    rwc  PLUGIN_GAIN = 2.5  [0.5 .. 8, step 0.25]\n"
            "Control\n"
            "  -w-  PLUGIN_TRIGGER = (not readable)  [1 .. 100, step 1] \xC2\xB5s\n"
            "  -w-  PLUGIN_MODE    = (not readable)  {MODE_A, MODE_B, MODE_C, MODE_D, MODE_E, MODE_F, "
            "MODE_G, MODE_H, ..., 10 in all}\n");
}

TEST(HostToolTree, FollowsTheOptionsAndNeedsTheRecords) {
  // A start that fails stops the tree as any command that needs the applet.
  const ToolRun failed = runTool({"--flags", "2", kRecords, "tree"});
  EXPECT_EQ(failed.exitCode, 1);
  EXPECT_EQ(failed.out, "start: error -100 (ERR_INIT_FAILED)\ntree: not run, the applet did not start\n");
  const ToolRun none = runTool({kPlugin, "tree"});
  EXPECT_EQ(none.exitCode, 1);
  EXPECT_EQ(none.out, "tree: the library exports no Fg_getParameterInfo\n");
}

TEST(HostToolSet, ARefusedValueShowsWhatTheParameterTakes) {
  const ToolRun range = runTool({"-k", kRecords, "set", "PLUGIN_WIDTH", "8", "set", "PLUGIN_GAIN", "much"});
  EXPECT_EQ(range.exitCode, 1);
  EXPECT_EQ(range.out,
            "set PLUGIN_WIDTH: error -6000 (ERR_OUT_OF_RANGE)\n"
            "  range: 16 .. 4096, step 16\n"
            "  unit: pixel\n"
            "set PLUGIN_GAIN: 'much' does not fit the parameter's type\n"
            "  range: 0.5 .. 8, step 0.25\n");
  // Without a record there is nothing to add to the code.
  EXPECT_EQ(runTool({kPlugin, "set", "PLUGIN_WIDTH", "8"}).out,
            "set PLUGIN_WIDTH: error -6000 (ERR_OUT_OF_RANGE)\n");
}

TEST(HostToolNames, AnUnknownNameIsAnsweredWithTheClosestNames) {
  const ToolRun r = runTool({"-k", kPlugin, "get", "PLUGIN_WIDHT", "set", "plugin_gain_", "1", "describe",
                             "PLUGIN", "get", "NOPE"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out,
            "get PLUGIN_WIDHT: no parameter is named PLUGIN_WIDHT; the closest: PLUGIN_WIDTH\n"
            "set plugin_gain_: no parameter is named plugin_gain_; the closest: PLUGIN_GAIN\n"
            "describe PLUGIN: no parameter is named PLUGIN (list shows every name)\n"
            "get NOPE: no parameter is named NOPE (list shows every name)\n");
  // A name that has a record but no identifier keeps the library's code.
  EXPECT_EQ(runTool({kRecords, "get", "PLUGIN_MODE"}).out,
            "get PLUGIN_MODE: error -2070 (ERR_BAD_ARGUMENT)\n");
}

TEST(HostToolNames, DistanceCountsEditsAndSwapsCaseAside) {
  struct Case {
    const char* a;
    const char* b;
    std::size_t distance;
  };
  const Case cases[] = {
      {"FG_WIDTH", "FG_WIDTH", 0},  {"FG_WIDHT", "FG_WIDTH", 1}, {"fg_width", "FG_WIDTH", 0},
      {"FG_WIDTH", "FG_WIDTH_", 1}, {"FG_WDTH", "FG_WIDTH", 1},  {"", "ABC", 3},
      {"FG_WIDTH", "FG_HEIGHT", 4},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(korhost::nameDistance(c.a, c.b), c.distance) << c.a << " / " << c.b;
    EXPECT_EQ(korhost::nameDistance(c.b, c.a), c.distance) << c.b << " / " << c.a;
  }
  // The closest first, at most three, none that is far.
  const std::vector<std::string> names = {"FG_LUT_VALUE_BLUE", "FG_LUT_VALUE_RED", "FG_LUT_VALUE_GREEN",
                                          "FG_LUT_VALUE", "FG_WIDTH"};
  EXPECT_EQ(korhost::closestNames("FG_LUT_VALUE_RDE", names),
            (std::vector<std::string>{"FG_LUT_VALUE_RED", "FG_LUT_VALUE_BLUE", "FG_LUT_VALUE_GREEN"}));
  EXPECT_TRUE(korhost::closestNames("EXPOSURE", names).empty());
}

TEST(HostToolUsage, ALibraryWithoutACommandPrintsTheUsage) {
  const ToolRun r = runTool({kPlugin});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err.rfind("usage: kor-host", 0), 0u) << r.err;
  // A script is the job itself: one without a command has nothing to do.
  kor_test::ScratchDir dir;
  const ToolRun empty = runTool({"-f", dir.write("empty", ""), kPlugin});
  EXPECT_EQ(empty.exitCode, 0) << empty.err;
  EXPECT_EQ(empty.out + empty.err, "");
}

}  // namespace
