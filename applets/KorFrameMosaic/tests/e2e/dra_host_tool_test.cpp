// The host tool against libKorFrameMosaic with direct register access on: it lists, reads and
// writes the raw registers, and its xml command writes the library's GenApi document.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "dorn_hw/dorn_hw_test.h"
#include "deliverables.h"
#include "dra_session.h"
#include "host_tool.h"
#include "scratch_dir.h"

namespace {

struct ToolRun {
  int exitCode;
  std::string out;
};

// The tool on the deliverable, without default values (as the sessions of these tests).
ToolRun runTool(const std::vector<std::string>& commands) {
  std::vector<std::string> args{"--flags", "1", kor_test::libraryPath("KorFrameMosaic")};
  args.insert(args.end(), commands.begin(), commands.end());
  std::ostringstream out, err;
  const int code = korhost::runHostTool(args, out, err);
  return {code, out.str() + err.str()};
}

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(DirectRegisterHostTool, ListsReadsAndWritesTheRawRegisters) {
  DornTest_reset();
  kor_test::ScopedEnv dra("DORN_ENABLE_DRA", "yes");
  const ToolRun r =
      runTool({"list", "set", "DRA_RawControl64", "0xFFFFFFFFFFFFFFFF", "get", "DRA_RawControl64", "set",
               "DRA_RawControl33", "8589934591", "get", "DRA_RawControl33", "set", "DRA_RawControl8", "200",
               "get", "DRA_RawControl8", "get", "DRA_RawStatus16"});
  DornTest_reset();
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_TRUE(contains(r.out, "  161  DRA_RawStatus8                                     1004097  0\n"))
      << r.out;
  EXPECT_TRUE(contains(r.out, "  170  DRA_RawControl64                                   1004106  0\n"));
  EXPECT_TRUE(contains(r.out, "DRA_RawControl64 = 18446744073709551615\n"));
  EXPECT_TRUE(contains(r.out, "DRA_RawControl33 = 8589934591\n"));
  EXPECT_TRUE(contains(r.out, "set DRA_RawControl8 = 200: ok\nDRA_RawControl8 = 200\n"));
  EXPECT_TRUE(contains(r.out, "DRA_RawStatus16 = 0\n"));
}

TEST(DirectRegisterHostTool, WithoutTheSwitchTheRegistersAreUnknown) {
  kor_test::ScopedEnv dra("DORN_ENABLE_DRA", nullptr);
  const ToolRun r = runTool({"get", "DRA_RawControl8"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, "get DRA_RawControl8: no parameter is named DRA_RawControl8 (list shows every name)\n");
}

// The inner handle's parameters: the library lists them by index (their identifiers come from
// their records) and the tool reads and writes them by name, as the list shows them.
TEST(DirectInnerHostTool, ListsReadsAndWritesTheInnerParameters) {
  MoxTest_reset();
  kor_test::ScopedEnv dqva("DORN_ENABLE_DQVA", "1");
  const ToolRun r = runTool({"list", "get", "DQVA_FG_TIMEOUT", "set", "DQVA_FG_TIMEOUT", "77", "get",
                             "DQVA_FG_TIMEOUT", "get", "FG_TIMEOUT"});
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_TRUE(std::regex_search(r.out, std::regex("\n +[0-9]+  DQVA_FG_TIMEOUT +2000600  1000000 seconds\n")))
      << r.out;
  EXPECT_TRUE(contains(r.out,
                       "\nDQVA_FG_TIMEOUT = 1000000 seconds\nset DQVA_FG_TIMEOUT = 77: ok\n"
                       "DQVA_FG_TIMEOUT = 77 seconds\nFG_TIMEOUT = 1000000"));
  EXPECT_FALSE(contains(r.out, "(no identifier)"));
  MoxTest_reset();
}

TEST(DirectRegisterHostTool, XmlCommandWritesTheDocumentOfTheLibrary) {
  kor_test::ScratchDir dir;
  const std::string path = dir.path("KorFrameMosaic.xml");
  kor_test::ScopedEnv dra("DORN_ENABLE_DRA", "1");
  const ToolRun r = runTool({"xml", path});
  dra_test::DirectAccessSession session("1", nullptr, kor_test::libraryPath("KorFrameMosaic"));
  ASSERT_EQ(session.startResult, 0);
  const std::string expected = session.xml();
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(r.out, "xml " + path + ": " + std::to_string(expected.size()) + " bytes\n");
  EXPECT_EQ(kor_test::readFile(path), expected);
}

}  // namespace
