// Lookup-table files through the handlers: save and load round trip, short files, missing and
// unreadable files with the type, paths and access modes as they were, and failed saves.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>
#include <utility>

#include "lut_fixture.h"
#include "scratch_dir.h"

namespace {

using kor_test::identityEntry;
using kor_test::kLutEntries;
using kor_test::kLutLast;
using kor_test::kLutRegisters;
using kor_test::kLutTop;
using kor_test::thrownCode;

constexpr int32_t kUserFile = FgQvWrapperImpl::kLutTypeUserFile;
constexpr int32_t kProcessor = FgQvWrapperImpl::kLutTypeProcessor;

class LutFiles : public kor_test::LutFixture {
 protected:
  void SetUp() override {
    LutFixture::SetUp();
    startProcessor();
  }
  // A file of the deliverable's tables whose sections declare `count` entries; entry i of
  // table t is base + 1000 * t + i.
  std::string shortFile(const std::string& name, int count, int base) {
    std::string text = "# Lut data file v1.1\n\n";
    for (int t = 0; t < kor_test::kLutTables; ++t) {
      if (t != 0) text += "\n\n";
      text += std::string(kor_test::kLutSections[t].name) +
              "\n\nid=" + std::to_string(kor_test::kLutSections[t].id) +
              ";\nnrOfElements=" + std::to_string(count) + ";\nformat=0;\nnumber=0;\n";
      for (int i = 0; i < count; ++i)
        text += std::to_string(i) + "," + std::to_string(base + 1000 * t + i) + ";\n";
    }
    return scratch.write(name, text);
  }

  // `path` is refused with ERR_FILE_ACCESS and changes nothing, whether it is loaded by setting
  // the type User file (the path was stored while the type was Processor) or by setting the
  // path while the type is User file (with `good` loaded before): tables, design, type, stored
  // path and access modes stay as they were. Ends with the type Processor.
  void expectRefused(const std::string& path, const std::string& good) {
    FgQvWrapperImpl& a = applet();
    MoxTest_clearJournal();
    ASSERT_EQ(a.value_FG_LUT_TYPE, kProcessor);
    auto before = tables();
    a.value_FG_LUT_CUSTOM_FILE = path;
    EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_LUT_TYPE_P0(kUserFile, true); }), ERR_FILE_ACCESS);
    EXPECT_EQ(a.value_FG_LUT_TYPE, kProcessor);
    EXPECT_EQ(accessModes(), kProcessorAccess);
    EXPECT_EQ(tables(), before);
    EXPECT_TRUE(writtenNames().empty());

    a.value_FG_LUT_CUSTOM_FILE = good;
    a.set_sdk_param_FG_LUT_TYPE_P0(kUserFile, true);
    before = tables();
    MoxTest_clearJournal();
    EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_LUT_CUSTOM_FILE_P0(path.c_str(), true); }),
              ERR_FILE_ACCESS);
    EXPECT_EQ(a.value_FG_LUT_CUSTOM_FILE, good);
    EXPECT_EQ(a.value_FG_LUT_TYPE, kUserFile);
    EXPECT_EQ(accessModes(), kUserFileAccess);
    EXPECT_EQ(tables(), before);
    EXPECT_TRUE(writtenNames().empty());
    a.set_sdk_param_FG_LUT_TYPE_P0(kProcessor, true);
  }

  kor_test::ScratchDir scratch;
};

// A file of the given sections, each declaring 8 entries with entry i = i, except where `lines`
// gives table `changed`'s entry lines in their place.
std::string tablesText(const std::vector<kor_test::LutSection>& sections, int changed = -1,
                       const std::string& lines = "") {
  std::string text = "# Lut data file v1.1\n\n";
  for (std::size_t t = 0; t < sections.size(); ++t) {
    text += std::string(t == 0 ? "" : "\n\n") + sections[t].name +
            "\n\nid=" + std::to_string(sections[t].id) + ";\nnrOfElements=8;\nformat=0;\nnumber=0;\n";
    if (static_cast<int>(t) == changed) {
      text += lines;
      continue;
    }
    for (int i = 0; i < 8; ++i) text += std::to_string(i) + "," + std::to_string(i) + ";\n";
  }
  return text;
}

// The entry lines of a section of 8 entries, entry i = i, with `value` as entry `index`.
std::string entriesWith(int index, const std::string& value) {
  std::string lines;
  for (int i = 0; i < 8; ++i)
    lines += std::to_string(i) + "," + (i == index ? value : std::to_string(i)) + ";\n";
  return lines;
}

TEST_F(LutFiles, SavedTablesLoadBackIntoTablesAndDesign) {
  FgQvWrapperImpl& a = applet();
  a.set_sdk_param_FG_PROCESSING_GAMMA_P0(2.0, true);
  std::vector<uint32_t> green(500, 77);
  const FieldParameterAccess run{VALTYPE_UINT32, kLutEntries - 384, 384, green.data()};
  setEntries(kor_test::kSecondTable, &run, true);
  const auto saved = tables();
  MoxTest_clearJournal();

  const std::string path = scratch.path("tables.lut");
  EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_LUT_SAVE_FILE_P0(path.c_str(), true); }), 0);
  EXPECT_EQ(a.value_FG_LUT_SAVE_FILE, path);
  EXPECT_TRUE(writtenNames().empty()) << "a save writes nothing to the design";
  const std::string text = kor_test::readFile(path);
  // A single-table file has three empty lines after its title, the three-table file one.
  const std::string head = "# Lut data file v1.1\n\n" + std::string(kor_test::kLutTables == 1 ? "\n\n" : "") +
                           std::string(kor_test::kLutSections[0].name) +
                           "\n\nid=" + std::to_string(kor_test::kLutSections[0].id) +
                           ";\nnrOfElements=" + std::to_string(kLutEntries) + ";\nformat=0;\nnumber=0;\n0," +
                           std::to_string(saved[0][0]) + ";\n1," + std::to_string(saved[0][1]) + ";\n";
  EXPECT_EQ(text.rfind(head, 0), 0u);
  EXPECT_GT(saved[0][1], 0) << "entry 1 of the gamma-2 curve";
  // Each further table follows the last entry of the one before it after two blank lines.
  for (int t = 1; t < kor_test::kLutTables; ++t) {
    const std::string next = std::string("\n\n\n") + kor_test::kLutSections[t].name +
                             "\n\nid=" + std::to_string(kor_test::kLutSections[t].id) + ";\n";
    EXPECT_NE(text.find(next), std::string::npos) << kor_test::kLutSections[t].name;
  }
  const std::string secondEnd =
      std::to_string(kLutLast) + ",77;\n" + (kor_test::kSecondTable == kor_test::kLastTable ? "" : "\n\n");
  EXPECT_NE(text.find(secondEnd), std::string::npos) << "the run written to the second table";

  a.set_sdk_param_FG_PROCESSING_GAMMA_P0(1.0, true);  // back to the identity
  a.set_sdk_param_FG_LUT_CUSTOM_FILE_P0(path.c_str(), true);
  MoxTest_clearJournal();
  EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_LUT_TYPE_P0(kUserFile, true); }), 0);
  EXPECT_EQ(tables(), saved);
  EXPECT_EQ(writtenNames(), allTables());
  EXPECT_TRUE(designHoldsCaches());
  EXPECT_EQ(accessModes(), kUserFileAccess);
}

TEST_F(LutFiles, ShortFileFillsItsEntriesAndWritesWholeTables) {
  const std::string path = shortFile("short.lut", 100, 5000);
  applet().set_sdk_param_FG_LUT_TYPE_P0(kUserFile, true);
  MoxTest_clearJournal();
  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_LUT_CUSTOM_FILE_P0(path.c_str(), true); }), 0);
  for (int t = 0; t < kor_test::kLutTables; ++t) {
    EXPECT_EQ(table(t)[0], 5000 + 1000 * t);
    EXPECT_EQ(table(t)[99], 5099 + 1000 * t);
    EXPECT_EQ(table(t)[100], identityEntry(100)) << "entries past the file's count keep their values";
    EXPECT_EQ(table(t)[kLutLast], kLutTop);
  }
  EXPECT_EQ(writtenNames(), allTables());
  EXPECT_TRUE(designHoldsCaches());
}

TEST_F(LutFiles, MissingFileKeepsTypeAndAccessModes) {
  FgQvWrapperImpl& a = applet();
  const std::string missing = scratch.path("missing.lut");
  const auto before = tables();
  // With the type Processor the path is only stored.
  EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_LUT_CUSTOM_FILE_P0(missing.c_str(), true); }), 0);
  EXPECT_EQ(a.value_FG_LUT_CUSTOM_FILE, missing);

  EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_LUT_TYPE_P0(kUserFile, true); }), ERR_NO_SUCH_FILE);
  EXPECT_EQ(a.value_FG_LUT_TYPE, kProcessor);
  EXPECT_EQ(accessModes(), kProcessorAccess);
  EXPECT_EQ(a.value_FG_LUT_CUSTOM_FILE, missing);
  EXPECT_EQ(tables(), before);
  EXPECT_TRUE(writtenNames().empty());

  // A configuration load stores the type and the path first, then runs the handler quietly:
  // the loaded type stays, tables and access modes keep their state.
  a.value_FG_LUT_TYPE = kUserFile;
  EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_LUT_TYPE_P0(kUserFile, false); }), 0);
  EXPECT_EQ(a.value_FG_LUT_TYPE, kUserFile);
  EXPECT_EQ(accessModes(), kProcessorAccess);
  EXPECT_EQ(tables(), before);
}

TEST_F(LutFiles, FailedLoadPutsTheOldPathBack) {
  FgQvWrapperImpl& a = applet();
  const std::string good = shortFile("good.lut", 10, 100);
  a.set_sdk_param_FG_LUT_CUSTOM_FILE_P0(good.c_str(), true);
  a.set_sdk_param_FG_LUT_TYPE_P0(kUserFile, true);
  MoxTest_clearJournal();

  const std::string missing = scratch.path("missing.lut");
  EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_LUT_CUSTOM_FILE_P0(missing.c_str(), true); }),
            ERR_NO_SUCH_FILE);
  EXPECT_EQ(a.value_FG_LUT_CUSTOM_FILE, good);

  const std::string unreadable =
      scratch.write("negative.lut", std::string("# Lut data file v1.1\n\n") + kor_test::kLutSections[0].name +
                                        "\n\nnrOfElements=-5;\n");
  EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_LUT_CUSTOM_FILE_P0(unreadable.c_str(), true); }),
            ERR_FILE_ACCESS);
  EXPECT_EQ(a.value_FG_LUT_CUSTOM_FILE, good);
  EXPECT_TRUE(writtenNames().empty());

  // A refused table write: the path goes back, and the tables with it (the caches follow the
  // design: a table written before the refused one gets its old entries back).
  const std::string other = shortFile("other.lut", 10, 900);
  const auto before = tables();
  failNext(kLutRegisters[kor_test::kSecondTable], -4711);
  EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_LUT_CUSTOM_FILE_P0(other.c_str(), true); }), -4711);
  EXPECT_EQ(a.value_FG_LUT_CUSTOM_FILE, good);
  EXPECT_EQ(tables(), before);
  EXPECT_EQ(table(0)[0], 100);
  EXPECT_TRUE(designHoldsCaches());
  std::vector<std::string> expected = tablesBefore(kor_test::kSecondTable);
  for (const std::string& putBack : tablesBefore(kor_test::kSecondTable)) expected.push_back(putBack);
  EXPECT_EQ(writtenNames(), expected);
}

// Only a regular file is read: a pipe (which would hold the open until a writer comes), an endless
// device (directly or through a link) or a folder is a file-access error, whether the path or
// the type is set, and changes nothing.
TEST_F(LutFiles, WhatIsNoRegularFileIsAFileAccessErrorAndChangesNothing) {
  const std::string good = shortFile("good.lut", 10, 100);
  applet().set_sdk_param_FG_LUT_CUSTOM_FILE_P0(good.c_str(), true);
  const std::string pipe = scratch.path("pipe.lut"), zero = scratch.path("zero.lut");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  ASSERT_EQ(symlink("/dev/zero", zero.c_str()), 0);
  for (const std::string& path : {pipe, zero, std::string("/dev/zero"), scratch.path("")}) {
    SCOPED_TRACE(path);
    expectRefused(path, good);
  }
}

// A file that is no table of this deliverable is refused as a file it cannot read: an entry to
// be copied that the table's record does not take (0 to the largest entry value), or a section
// that the load reads missing (an empty file and junk lack them all). What the load copies is
// checked, nothing more: the largest value is taken, and an entry line past the file's count is
// not read.
TEST_F(LutFiles, FilesThatAreNoTablesAreFileAccessErrorsAndChangeNothing) {
  const std::vector<kor_test::LutSection> own(std::begin(kor_test::kLutSections),
                                              std::end(kor_test::kLutSections));
  const std::vector<kor_test::LutSection> other =
      kor_test::kLutTables == 1
          ? std::vector<kor_test::LutSection>{{"[red]", 0}, {"[green]", 1}, {"[blue]", 2}}
          : std::vector<kor_test::LutSection>{{"[gray]", 3}};
  const std::string aboveTop = entriesWith(1, std::to_string(kLutTop + 1));
  std::vector<std::pair<std::string, std::string>> cases = {
      {"an entry one above the largest value", tablesText(own, kor_test::kFirstTable, aboveTop)},
      {"one above the largest value in the last table", tablesText(own, kor_test::kLastTable, aboveTop)},
      {"far above", tablesText(own, kor_test::kFirstTable, entriesWith(5, "99999"))},
      {"negative", tablesText(own, kor_test::kFirstTable, entriesWith(6, "-7"))},
      {"beyond 32 bits", tablesText(own, kor_test::kFirstTable, entriesWith(7, "4294967301"))},
      {"below the 32-bit range", tablesText(own, kor_test::kLastTable, entriesWith(7, "-4294967301"))},
      {"empty", ""},
      {"junk", "hello\n\x01\x7f world,;\n"},
      {"the other deliverables' sections", tablesText(other)},
      {"the last section missing", tablesText({own.begin(), own.end() - 1})},
  };
  if (kor_test::kLutTables > 1) cases.emplace_back("the first section alone", tablesText({own.front()}));
  const std::string good = shortFile("good.lut", 10, 100);
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    expectRefused(scratch.write("bad.lut", text), good);
  }

  FgQvWrapperImpl& a = applet();
  const std::string lines = entriesWith(0, std::to_string(kLutTop)) + "8,99999;\n";
  const std::string bounds = scratch.write("bounds.lut", tablesText(own, kor_test::kLastTable, lines));
  a.set_sdk_param_FG_LUT_CUSTOM_FILE_P0(bounds.c_str(), true);
  EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_LUT_TYPE_P0(kUserFile, true); }), 0)
      << "the largest value is taken; the line past the count is not read";
  EXPECT_EQ(table(kor_test::kLastTable)[0], kLutTop);
  EXPECT_EQ(table(kor_test::kLastTable)[8], identityEntry(8));
  EXPECT_TRUE(designHoldsCaches());
}

TEST_F(LutFiles, PathChecksAndGetters) {
  FgQvWrapperImpl& a = applet();
  const char* none = nullptr;
  EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_LUT_CUSTOM_FILE_P0(none, true); }), ERR_OUT_OF_RANGE);
  EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_LUT_SAVE_FILE_P0(none, true); }), ERR_OUT_OF_RANGE);
  // The configuration file keeps the path on one line and ends a value at '=', ';' or an
  // apostrophe: such a path would load back cut.
  for (const char* refused : {"two\nlines.lut", "cr\r.lut", "a=b.lut", "it's.lut", "a;b.lut"}) {
    EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_LUT_CUSTOM_FILE_P0(refused, true); }), ERR_OUT_OF_RANGE)
        << refused;
  }
  EXPECT_EQ(a.value_FG_LUT_CUSTOM_FILE, "");

  // The type User file with an empty path only switches the access modes.
  a.set_sdk_param_FG_LUT_TYPE_P0(kUserFile, true);
  EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_LUT_CUSTOM_FILE_P0("", true); }), 0);
  EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_LUT_SAVE_FILE_P0("", true); }), 0);
  EXPECT_TRUE(writtenNames().empty());

  a.set_sdk_param_FG_LUT_TYPE_P0(kProcessor, true);
  a.set_sdk_param_FG_LUT_CUSTOM_FILE_P0("/nowhere/custom.lut", true);
  char buffer[64] = "xxxxxxxxxxxxxxxxxxxxxxxxxx";
  a.get_sdk_param_FG_LUT_CUSTOM_FILE_P0(buffer);
  EXPECT_STREQ(buffer, "/nowhere/custom.lut");
  a.get_sdk_param_FG_LUT_SAVE_FILE_P0(buffer);
  EXPECT_STREQ(buffer, "");
  char* noBuffer = nullptr;
  EXPECT_EQ(thrownCode([&] { a.get_sdk_param_FG_LUT_CUSTOM_FILE_P0(noBuffer); }), ERR_BAD_ARGUMENT);
  EXPECT_EQ(thrownCode([&] { a.get_sdk_param_FG_LUT_SAVE_FILE_P0(noBuffer); }), ERR_BAD_ARGUMENT);
}

// A read hands a path out through the object's text buffer: a path that does not fit there is
// refused and changes nothing; the longest that fits comes back whole.
// The save path is handed out through the object's text buffer; the custom file is also saved
// on one line of the configuration file (FG_LUT_CUSTOM_FILE='path'; within 255 characters).
TEST_F(LutFiles, PathsFitTheBufferTheyAreHandedOutThrough) {
  FgQvWrapperImpl& a = applet();
  const std::string tooLongToHandOut(FgQvWrapperImpl::kStringBufferSize, 'p');
  const std::string longest(255 - std::strlen("FG_LUT_CUSTOM_FILE='';"), 'p');
  const std::string tooLongToSave = longest + "p";
  EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_LUT_CUSTOM_FILE_P0(tooLongToSave.c_str(), true); }),
            ERR_OUT_OF_RANGE);
  EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_LUT_SAVE_FILE_P0(tooLongToHandOut.c_str(), true); }),
            ERR_OUT_OF_RANGE);
  EXPECT_EQ(a.value_FG_LUT_CUSTOM_FILE, "");
  EXPECT_EQ(a.value_FG_LUT_SAVE_FILE, "");

  a.set_sdk_param_FG_LUT_CUSTOM_FILE_P0(longest.c_str(), true);  // the type Processor loads nothing
  char* copy = nullptr;
  ASSERT_EQ(a.Fg_getParameterWithType(FG_LUT_CUSTOM_FILE, &copy, 0, VALTYPE_STRING_COPY), 0);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(std::string(copy), longest);
  EXPECT_EQ(a.Fg_freeParameterString(FG_LUT_CUSTOM_FILE, copy, 0, VALTYPE_STRING_COPY), 0);
}

TEST_F(LutFiles, FailedSaveKeepsTheOldSavePath) {
  FgQvWrapperImpl& a = applet();
  const std::string first = scratch.path("first.lut");
  a.set_sdk_param_FG_LUT_SAVE_FILE_P0(first.c_str(), true);
  const std::string unwritable[] = {scratch.path("no-such-dir/tables.lut"), "/dev/full"};
  for (const std::string& path : unwritable) {
    EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_LUT_SAVE_FILE_P0(path.c_str(), true); }), ERR_FILE_ACCESS)
        << path;
    EXPECT_EQ(a.value_FG_LUT_SAVE_FILE, first) << path;
    EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_LUT_SAVE_FILE_P0(path.c_str(), false); }), 0) << path;
    EXPECT_EQ(a.value_FG_LUT_SAVE_FILE, first) << path;
  }
}

}  // namespace
