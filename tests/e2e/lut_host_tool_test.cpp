// The host tool's lut-load against every built deliverable: a file is loaded as a user means it (the
// tables then come from it), a missing file or one that is no regular file fails saying what the
// path is, and a file the library cannot use changes nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstddef>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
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
  KOR_SKIP_WITHOUT_AREA(GetParam(), kor_test::kLookupTables);
  if (!kor_test::designHasParameter(GetParam(), kBlueTable))
    GTEST_SKIP() << GetParam() << " has one gray table, no colour tables";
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
  KOR_SKIP_WITHOUT_AREA(GetParam(), kor_test::kLookupTables);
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

// The lookup tables of a deliverable that has them, as its catalogue lists them: the parameters of
// their entries and their sections in a lookup-table file.
struct LutForm {
  std::vector<std::string> tables;
  std::vector<std::string> sections;
};

LutForm lutForm(const std::string& deliverable) {
  const std::vector<kor_test::ListedParameter>& listed = kor_test::tablesFor(deliverable).listed;
  auto lists = [&](const char* name) {
    for (const kor_test::ListedParameter& p : listed)
      if (p.name == name) return true;
    return false;
  };
  if (lists("FG_LUT_VALUE_RED"))
    return {{"FG_LUT_VALUE_RED", "FG_LUT_VALUE_GREEN", "FG_LUT_VALUE_BLUE"}, {"[red]", "[green]", "[blue]"}};
  return {{"FG_LUT_VALUE"}, {"[gray]"}};
}

// A file of the given sections, each declaring 8 entries (entry i of section t is 10 * t + i + 1),
// where `firstLines`, when given, stands for the first section's entry lines.
std::string tablesText(const std::vector<std::string>& sections, const std::string& firstLines = "") {
  std::string text = "# Lut data file v1.1\n\n";
  for (std::size_t t = 0; t < sections.size(); ++t) {
    text += (t == 0 ? "" : "\n\n") + sections[t] + "\n\nid=" + std::to_string(t) +
            ";\nnrOfElements=8;\nformat=0;\nnumber=0;\n";
    if (t == 0 && !firstLines.empty()) {
      text += firstLines;
      continue;
    }
    for (int i = 0; i < 8; ++i) text += std::to_string(i) + "," + std::to_string(10 * t + i + 1) + ";\n";
  }
  return text;
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::tuple<std::string, int, std::string>> designWrites() {
  std::vector<std::tuple<std::string, int, std::string>> writes;
  for (const moxtest::Write& w : moxtest::journal()) writes.emplace_back(w.name, w.type, w.value);
  return writes;
}

// A file that is no table of the deliverable is refused, before and after a good file was
// loaded: the stored path, the type, every table's first entries and every design write are
// those of the same commands without it (its entries would show among the first eight).
TEST_P(LutHostTool, AFileThatIsNoTableIsRefusedAndChangesNothing) {
  KOR_SKIP_WITHOUT_AREA(GetParam(), kor_test::kLookupTables);
  const LutForm form = lutForm(GetParam());
  const std::vector<std::string> other = form.sections.size() == 1
                                             ? std::vector<std::string>{"[red]", "[green]", "[blue]"}
                                             : std::vector<std::string>{"[gray]"};
  std::vector<std::pair<std::string, std::string>> cases = {
      {"far above", tablesText(form.sections, "0,1;\n1,2;\n2,3;\n3,4;\n4,5;\n5,99999;\n6,6;\n7,7;\n")},
      {"negative", tablesText(form.sections, "0,1;\n1,2;\n2,3;\n3,4;\n4,5;\n5,6;\n6,-7;\n7,7;\n")},
      {"beyond 32 bits",
       tablesText(form.sections, "0,1;\n1,2;\n2,3;\n3,4;\n4,5;\n5,6;\n6,7;\n7,4294967301;\n")},
      {"empty", ""},
      {"junk", "no table here\n0,1;\n"},
      {"the other deliverables' sections", tablesText(other)},
      {"the last section missing", tablesText({form.sections.begin(), form.sections.end() - 1})},
  };
  if (form.sections.size() > 1) cases.emplace_back("the first section alone", tablesText({form.sections[0]}));

  const std::string good = dir.write("good.lut", tablesText(form.sections));
  std::vector<std::string> gets = {"get", "FG_LUT_CUSTOM_FILE", "get", "FG_LUT_TYPE"};
  for (const std::string& table : form.tables) gets.insert(gets.end(), {"get", table});
  const std::size_t shown = gets.size() / 2;
  auto commands = [&](const std::string& bad) {
    std::vector<std::string> c = gets;
    if (!bad.empty()) c.insert(c.end(), {"lut-load", bad});
    c.insert(c.end(), gets.begin(), gets.end());
    c.insert(c.end(), {"lut-load", good});
    c.insert(c.end(), gets.begin(), gets.end());
    if (!bad.empty()) c.insert(c.end(), {"lut-load", bad});
    c.insert(c.end(), gets.begin(), gets.end());
    return c;
  };
  MoxTest_reset();
  const ToolRun without = runTool(GetParam(), commands(""));
  const auto writesWithout = designWrites();
  ASSERT_EQ(without.exitCode, 0) << without.out;
  std::vector<std::string> lines = linesOf(without.out);
  ASSERT_EQ(lines.size(), 4 * shown + 1) << without.out;
  ASSERT_NE(lines[2], lines[2 * shown + 1 + 2]) << "the good file's first table";

  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    const std::string bad = dir.write("bad.lut", text);
    MoxTest_reset();
    const ToolRun with = runTool(GetParam(), commands(bad));
    EXPECT_EQ(with.exitCode, 1);
    std::vector<std::string> expected = lines;
    const std::string refused = "lut-load " + bad + ": error -5001 (ERR_FILE_ACCESS)";
    expected.insert(expected.begin() + 3 * static_cast<std::ptrdiff_t>(shown) + 1, refused);
    expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(shown), refused);
    EXPECT_EQ(linesOf(with.out), expected);
    EXPECT_TRUE(designWrites() == writesWithout)
        << "the design got what the same commands without the file give";
  }
}

// A file that lut-save wrote loads back exactly: saved again it is the same file, and the design
// holds what it held when the file was saved.
TEST_P(LutHostTool, ASavedFileLoadsBackExactly) {
  KOR_SKIP_WITHOUT_AREA(GetParam(), kor_test::kLookupTables);
  const std::string saved = dir.path("saved.lut"), other = dir.path("other.lut"),
                    again = dir.path("again.lut");
  MoxTest_reset();
  ASSERT_EQ(runTool(GetParam(), {"set", "FG_PROCESSING_GAMMA", "2"}).exitCode, 0);
  std::map<std::string, std::string> curve;
  for (const moxtest::Write& w : moxtest::journal()) curve[w.name] = w.value;

  MoxTest_reset();
  const ToolRun r =
      runTool(GetParam(), {"set", "FG_PROCESSING_GAMMA", "2", "lut-save", saved, "set", "FG_PROCESSING_GAMMA",
                           "0.5", "lut-save", other, "lut-load", saved, "lut-save", again});
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(kor_test::readFile(again), kor_test::readFile(saved));
  EXPECT_NE(kor_test::readFile(other), kor_test::readFile(saved));
  std::map<std::string, std::string> loaded;
  for (const moxtest::Write& w : moxtest::journal()) loaded[w.name] = w.value;
  EXPECT_TRUE(loaded == curve) << "the last write of every design parameter";
}

INSTANTIATE_TEST_SUITE_P(Deliverables, LutHostTool, ::testing::ValuesIn(kor_test::builtDeliverables()),
                         kor_test::deliverableName);

}  // namespace
