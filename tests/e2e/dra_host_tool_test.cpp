// The host tool against every built deliverable with direct register access on: it lists, reads
// and writes the raw registers that the design description names, and its xml command writes the
// library's GenApi document.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iomanip>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "deliverable_tables.h"
#include "deliverables.h"
#include "design_description.h"
#include "dorn_hw/dorn_hw_test.h"
#include "dra_session.h"
#include "host_tool.h"
#include "scratch_dir.h"

namespace {

using kor_test::DesignRegister;

struct ToolRun {
  int exitCode;
  std::string out;
};

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// All bits of a register of `width` bits set.
uint64_t topOf(int width) {
  return width >= 64 ? UINT64_MAX : (uint64_t{1} << width) - 1;
}

class DirectAccessHostTool : public ::testing::TestWithParam<std::string> {
 protected:
  // The tool on the deliverable, without default values (as the sessions of these tests).
  static ToolRun runTool(const std::vector<std::string>& commands) {
    std::vector<std::string> args{"--flags", "1", kor_test::libraryPath(GetParam())};
    args.insert(args.end(), commands.begin(), commands.end());
    std::ostringstream out, err;
    const int code = korhost::runHostTool(args, out, err);
    return {code, out.str() + err.str()};
  }

  // The first register of the design, in design order, that is writable or not and `narrowest`
  // to `widest` bits wide and not `other`; the widest one with `widestFirst`; null without one.
  const DesignRegister* pick(bool writable, int narrowest, int widest, bool widestFirst = false,
                             const DesignRegister* other = nullptr) const {
    const DesignRegister* best = nullptr;
    for (const DesignRegister& r : registers)
      if (&r != other && r.writable == writable && r.width >= narrowest && r.width <= widest &&
          (best == nullptr || (widestFirst ? r.width > best->width : r.width < best->width)))
        best = &r;
    return best;
  }

  // The list's row of the register at `position` in design order, with the value 0.
  std::string listRow(std::size_t position) const {
    const DesignRegister& r = registers.at(position);
    std::ostringstream row;
    row << std::right << std::setw(5) << kor_test::tablesFor(GetParam()).sdkParameters + position << "  "
        << std::left << std::setw(48) << "DRA_" + r.name << std::right << std::setw(10)
        << DRA_ID_OFFSET + r.handle << "  0\n";
    return row.str();
  }

  const std::vector<DesignRegister> registers = kor_test::designRegisters(GetParam());
};

TEST_P(DirectAccessHostTool, ListsReadsAndWritesTheRawRegisters) {
  ASSERT_GE(registers.size(), 2u);
  // The widest writable register with all bits set, a writable one of 33 to 63 bits (when the
  // design has one) likewise, the narrowest writable one of at most 8 bits with 200 or all its
  // bits, and a read-only one.
  const DesignRegister* wide = pick(true, 1, 64, true);
  const DesignRegister* wider = pick(true, 33, 63, false, wide);
  const DesignRegister* narrow = pick(true, 1, 8);
  const DesignRegister* status = pick(false, 1, 64, false, &registers.front());
  ASSERT_NE(wide, nullptr);
  ASSERT_NE(narrow, nullptr);
  ASSERT_NE(status, nullptr);
  const std::string wideTop = std::to_string(topOf(wide->width));
  std::ostringstream wideTopHex;
  wideTopHex << "0x" << std::uppercase << std::hex << topOf(wide->width);
  const std::string narrowValue = std::to_string(std::min<uint64_t>(200, topOf(narrow->width)));
  std::vector<std::string> commands{"list",           "set", "DRA_" + wide->name,
                                    wideTopHex.str(), "get", "DRA_" + wide->name};
  if (wider != nullptr)
    commands.insert(commands.end(), {"set", "DRA_" + wider->name, std::to_string(topOf(wider->width)), "get",
                                     "DRA_" + wider->name});
  commands.insert(commands.end(), {"set", "DRA_" + narrow->name, narrowValue, "get", "DRA_" + narrow->name,
                                   "get", "DRA_" + status->name});

  DornTest_reset();
  kor_test::ScopedEnv dra("DORN_ENABLE_DRA", "yes");
  const ToolRun r = runTool(commands);
  DornTest_reset();
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_TRUE(contains(r.out, listRow(0))) << listRow(0) << r.out;
  EXPECT_TRUE(contains(r.out, listRow(registers.size() - 1))) << listRow(registers.size() - 1);
  EXPECT_TRUE(contains(r.out, "DRA_" + wide->name + " = " + wideTop + "\n")) << wide->width;
  if (wider != nullptr) {
    const std::string top = std::to_string(topOf(wider->width));
    EXPECT_TRUE(contains(r.out, "DRA_" + wider->name + " = " + top + "\n")) << wider->name;
  }
  EXPECT_TRUE(contains(r.out, "set DRA_" + narrow->name + " = " + narrowValue + ": ok\nDRA_" + narrow->name +
                                  " = " + narrowValue + "\n"));
  EXPECT_TRUE(contains(r.out, "DRA_" + status->name + " = 0\n"));
}

TEST_P(DirectAccessHostTool, WithoutTheSwitchTheRegistersAreUnknown) {
  const DesignRegister* narrow = pick(true, 1, 64);
  ASSERT_NE(narrow, nullptr);
  const std::string name = "DRA_" + narrow->name;
  kor_test::ScopedEnv dra("DORN_ENABLE_DRA", nullptr);
  const ToolRun r = runTool({"get", name});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, "get " + name + ": no parameter is named " + name + " (list shows every name)\n");
}

// The inner handle's parameters: the library lists them by index (their identifiers come from
// their records) and the tool reads and writes them by name, as the list shows them.
TEST_P(DirectAccessHostTool, ListsReadsAndWritesTheInnerParameters) {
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

TEST_P(DirectAccessHostTool, XmlCommandWritesTheDocumentOfTheLibrary) {
  kor_test::ScratchDir dir;
  const std::string path = dir.path(GetParam() + ".xml");
  kor_test::ScopedEnv dra("DORN_ENABLE_DRA", "1");
  const ToolRun r = runTool({"xml", path});
  dra_test::DirectAccessSession session("1", nullptr, kor_test::libraryPath(GetParam()));
  ASSERT_EQ(session.startResult, 0);
  const std::string expected = session.xml();
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(r.out, "xml " + path + ": " + std::to_string(expected.size()) + " bytes\n");
  EXPECT_EQ(kor_test::readFile(path), expected);
}

INSTANTIATE_TEST_SUITE_P(Deliverables, DirectAccessHostTool,
                         ::testing::ValuesIn(kor_test::builtDeliverables()), kor_test::deliverableName);

}  // namespace
