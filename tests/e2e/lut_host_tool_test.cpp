// The host tool's lut-load against every built deliverable: a file is loaded as a user means it (the
// tables then come from it), a missing file or one that is no regular file fails saying what the
// path is, and a file the library cannot use changes nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>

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

constexpr const char* kBlueTable = "Device1_Process0_LookupTable_B_LUTcontent";

struct ToolRun {
  int exitCode;
  std::string out;
};

ToolRun runTool(const std::string& deliverable, const std::vector<std::string>& commands) {
  std::vector<std::string> args{"-k", kor_test::libraryPath(deliverable)};
  args.insert(args.end(), commands.begin(), commands.end());
  std::ostringstream out, err;
  const int code = korhost::runHostTool(args, out, err);
  return {code, out.str() + err.str()};
}

class LutHostTool : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override { MoxTest_reset(); }
  void TearDown() override { MoxTest_reset(); }
  kor_test::ScratchDir dir;
};

// A file whose red, green and blue tables hold 7, 8 and 9 in their first entry.
std::string firstEntries(const kor_test::ScratchDir& dir) {
  return dir.write("first.lut",
                   "# Lut data file v1.1\n\n[red]\n\nid=0;\nnrOfElements=1;\nformat=0;\nnumber=0;\n0,7;\n"
                   "\n\n[green]\n\nid=1;\nnrOfElements=1;\nformat=0;\nnumber=0;\n0,8;\n"
                   "\n\n[blue]\n\nid=2;\nnrOfElements=1;\nformat=0;\nnumber=0;\n0,9;\n");
}

// Where the deliverable has the three colour tables.
TEST_P(LutHostTool, LoadsTheFileIntoTheTables) {
  if (!kor_test::designHasParameter(GetParam(), kBlueTable)) GTEST_SKIP() << "no colour tables";
  const std::string file = firstEntries(dir);
  const ToolRun r = runTool(GetParam(), {"lut-load", file, "get", "FG_LUT_TYPE", "lut-load", file});
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(r.out, "lut-load " + file + ": loaded, FG_LUT_TYPE is now LUT_TYPE_CUSTOM\n" +
                       "FG_LUT_TYPE = 0 (LUT_TYPE_CUSTOM)\n" + "lut-load " + file + ": loaded\n");
  const std::vector<std::string> blue = moxtest::writesOf(kBlueTable);
  ASSERT_FALSE(blue.empty());
  // The whole table from entry 0, which the file gave.
  EXPECT_EQ(blue.back().rfind("[0..", 0), 0u) << blue.back().substr(0, 40);
  EXPECT_NE(blue.back().find("]=9,"), std::string::npos) << blue.back().substr(0, 40);
  // Exactly, where the deliverable's numbers give the table's size and its processing values.
  const std::string loaded = kor_test::tablesFor(GetParam()).numbers.blueTableLoaded;
  if (!loaded.empty()) {
    EXPECT_EQ(blue.back().rfind(loaded, 0), 0u) << blue.back().substr(0, 40);
  }
}

TEST_P(LutHostTool, AMissingOrUnusableFileFailsAndChangesNothing) {
  const std::string missing = dir.path("missing.lut");
  const std::string unusable =
      dir.write("negative.lut", "# Lut data file v1.1\n\n[red]\n\nnrOfElements=-5;\n");
  const std::string pipe = dir.path("pipe.lut");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const ToolRun r = runTool(GetParam(), {"set", "FG_LUT_CUSTOM_FILE", "/kept.lut", "lut-load", missing,
                                         "lut-load", unusable, "lut-load", dir.path(""), "lut-load", pipe,
                                         "get", "FG_LUT_CUSTOM_FILE", "get", "FG_LUT_TYPE"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out,
            "set FG_LUT_CUSTOM_FILE = /kept.lut: ok\n"
            "lut-load " +
                missing +
                ": no such file\n"
                "lut-load " +
                unusable +
                ": error -5001 (ERR_FILE_ACCESS)\n"
                "lut-load " +
                dir.path("") +
                ": a folder, not a regular file\n"
                "lut-load " +
                pipe +
                ": a named pipe, not a regular file\n"
                "FG_LUT_CUSTOM_FILE = \"/kept.lut\"\n"
                "FG_LUT_TYPE = 3 (LUT_TYPE_PROCESSING)\n");
}

INSTANTIATE_TEST_SUITE_P(Deliverables, LutHostTool, ::testing::ValuesIn(kor_test::builtDeliverables()),
                         kor_test::deliverableName);

}  // namespace
