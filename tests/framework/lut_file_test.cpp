// Lookup-table files: exact file texts, reading back, element counts and broken files.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "framework/Fg_LutFileParser.h"
#include "mox/mox_types.h"
#include "scratch_dir.h"

namespace {

using kor_test::readFile;
using kor_test::ScratchDir;

// The exact three-table text: a header line, then each section as its name line, an empty line,
// the four keys and one "index,value;" line per entry. Two extra empty lines separate the
// sections.
const std::string kThreeTables =
    "# Lut data file v1.1\n\n"
    "[red]\n\nid=0;\nnrOfElements=2;\nformat=0;\nnumber=0;\n0,5;\n1,7;\n\n\n"
    "[green]\n\nid=1;\nnrOfElements=2;\nformat=0;\nnumber=0;\n0,5;\n1,7;\n\n\n"
    "[blue]\n\nid=2;\nnrOfElements=2;\nformat=0;\nnumber=0;\n0,5;\n1,7;\n";

// A table record as the callers prepare one for reading: its size, no values.
struct Table {
  // LookupTable_s fields are values, id, nrOfElements, format, number. With values null,
  // nrOfElements is the room the caller offers: the reader allocates the array and cuts the file's
  // count to this size.
  explicit Table(uint32_t size, int32_t id = 0) : record{nullptr, id, size, 0, 0} {}
  // Frees the array the reader allocated, if any.
  ~Table() { Fg_LutFileParser::releaseValues(&record); }
  // Copies nrOfElements entries, or gives an empty vector when the reader left values null.
  std::vector<int32_t> values() const {
    return record.values ? std::vector<int32_t>(record.values, record.values + record.nrOfElements)
                         : std::vector<int32_t>();
  }
  LookupTable_s record;
};

class LutFile : public ::testing::Test {
 protected:
  ScratchDir dir;
  Fg_LutFileParser parser;
};

TEST_F(LutFile, ThreeTablesAreWrittenAsTheirSectionsAndReadBack) {
  int32_t values[] = {5, 7};
  LookupTable_s red = {values, 0, 2, 0, 0}, green = {values, 1, 2, 0, 0}, blue = {values, 2, 2, 0, 0};
  std::string path = dir.path("tables.lut");
  ASSERT_EQ(parser.saveLutToFile(path.c_str(), &red, &green, &blue), ERR_NONE);
  EXPECT_EQ(readFile(path), kThreeTables);

  // Every key comes from the first section: all three records get id 0.
  Table r(16384, 9), g(16384, 9), b(16384, 9);
  ASSERT_EQ(parser.getLutFromFile(path.c_str(), &r.record, &g.record, &b.record), ERR_NONE);
  for (Table* t : {&r, &g, &b}) {
    EXPECT_EQ(t->record.id, 0);
    EXPECT_EQ(t->record.nrOfElements, 2u);
    EXPECT_EQ(t->record.format, 0);
    EXPECT_EQ(t->record.number, 0);
    EXPECT_EQ(t->values(), (std::vector<int32_t>{5, 7}));
  }
}

// Three different patterns, so a swapped or shifted table shows up. For example, green at i=3000
// is 21000 % 16384 = 4616.
TEST_F(LutFile, FullSizeTablesRoundTrip) {
  std::vector<int32_t> red(16384), green(16384), blue(16384);
  for (int32_t i = 0; i < 16384; ++i) {
    red[i] = i;
    green[i] = (i * 7) % 16384;
    blue[i] = 16383 - i;
  }
  LookupTable_s r = {red.data(), 0, 16384, 0, 0}, g = {green.data(), 1, 16384, 0, 0},
                b = {blue.data(), 2, 16384, 0, 0};
  std::string path = dir.path("full.lut");
  ASSERT_EQ(parser.saveLutToFile(path.c_str(), &r, &g, &b), ERR_NONE);
  Table rt(16384), gt(16384), bt(16384);
  ASSERT_EQ(parser.getLutFromFile(path.c_str(), &rt.record, &gt.record, &bt.record), ERR_NONE);
  EXPECT_EQ(rt.values(), red);
  EXPECT_EQ(gt.values(), green);
  EXPECT_EQ(bt.values(), blue);
}

// A single-table file has three empty lines after the header where the colour file has one. It is
// read back by naming its section.
TEST_F(LutFile, SingleTableHasThreeEmptyLinesBeforeGray) {
  int32_t values[] = {5, 7};
  LookupTable_s gray = {values, 3, 2, 0, 0};
  std::string path = dir.path("gray.lut");
  ASSERT_EQ(parser.saveLutToFile(path.c_str(), &gray), ERR_NONE);
  EXPECT_EQ(
      readFile(path),
      "# Lut data file v1.1\n\n\n\n[gray]\n\nid=3;\nnrOfElements=2;\nformat=0;\nnumber=0;\n0,5;\n1,7;\n");
  Table t(16384);
  ASSERT_EQ(parser.getLutFromFile(path.c_str(), &t.record, "[gray]"), ERR_NONE);
  EXPECT_EQ(t.record.id, 3);
  EXPECT_EQ(t.values(), (std::vector<int32_t>{5, 7}));
}

// Negative id and format, the int32 extremes, and a number of 255 all survive a write and a read.
TEST_F(LutFile, SignedValuesFormatAndNumberRoundTrip) {
  int32_t values[] = {-1, INT32_MAX, INT32_MIN, 0};
  LookupTable_s gray = {values, -3, 4, -77, 255};
  std::string path = dir.path("gray.lut");
  ASSERT_EQ(parser.saveLutToFile(path.c_str(), &gray), ERR_NONE);
  Table t(4);
  ASSERT_EQ(parser.getLutFromFile(path.c_str(), &t.record, "[gray]"), ERR_NONE);
  EXPECT_EQ(t.record.id, -3);
  EXPECT_EQ(t.record.format, -77);
  EXPECT_EQ(t.record.number, 255);
  EXPECT_EQ(t.values(), (std::vector<int32_t>{-1, INT32_MAX, INT32_MIN, 0}));
}

// What one-table reads of hand-made files give: result, count and values.
TEST_F(LutFile, ReadingHandMadeFiles) {
  // The key lines every full section carries except nrOfElements, which each case places itself.
  const std::string keys = "id=0;\nformat=0;\nnumber=0;\n";
  // Each case gives the file text, the room offered to the reader, the expected result and the
  // values read.
  struct Case {
    const char* name;
    std::string file;
    uint32_t size;
    int result;
    std::vector<int32_t> values;
  } cases[] = {
      {"short section takes entries from the next one",
       "[red]\n" + keys + "nrOfElements=4;\n0,1;\n1,2;\n[green]\n0,3;\n1,4;\n2,5;\n3,6;\n",
       16384,
       ERR_NONE,
       {1, 2, 5, 6}},
      {"entries not found stay 0",
       "[red]\n" + keys + "nrOfElements=3;\n0,1;\n2,3;\n",
       16384,
       ERR_NONE,
       {1, 0, 0}},
      {"no nrOfElements line", "[red]\n" + keys + "0,1;\n", 16384, ERR_NONE, {}},
      {"count cut to the caller's table",
       "[red]\nnrOfElements=5;\n0,1;\n1,2;\n2,3;\n3,4;\n4,5;\n",
       3,
       ERR_NONE,
       {1, 2, 3}},
      {"huge count cut to the caller's table",
       "[red]\nnrOfElements=4000000000;\n0,9;\n",
       2,
       ERR_NONE,
       {9, 0}},
      {"negative count", "[red]\nnrOfElements=-1;\n0,9;\n", 16384, ERR_FAILED, {}},
      {"count of letters", "[red]\nnrOfElements=abc;\n0,9;\n", 16384, ERR_NONE, {}},
      {"values that are no numbers",
       "[red]\nnrOfElements=3;\n0,abc;\n1,-4x;\n2, 12;\n",
       16384,
       ERR_NONE,
       {0, -4, 12}},
      {"value beyond int32 saturates",
       "[red]\nnrOfElements=2;\n0,99999999999;\n1,-99999999999;\n",
       16384,
       ERR_NONE,
       {INT32_MAX, INT32_MIN}},
      {"carriage-return line ends", "[red]\r\nnrOfElements=2;\r\n0,5;\r\n1,7;\r\n", 16384, ERR_NONE, {5, 7}},
      {"entry line without a value", "[red]\nnrOfElements=2;\n0,\n1,7;\n", 16384, ERR_NONE, {0, 7}},
      {"key line without a value", "[red]\nnrOfElements=\n0,7;\n", 16384, ERR_NONE, {}},
      {"no section line", "nrOfElements=2;\n0,5;\n1,7;\n", 16384, ERR_FAILED, {}},
      {"no section line and no entries", "nrOfElements=0;\n", 16384, ERR_FAILED, {}},
      {"another table's section", "[gray]\nnrOfElements=1;\n0,5;\n", 16384, ERR_FAILED, {}},
      {"section line without entries", "[red]\n" + keys + "nrOfElements=0;\n", 16384, ERR_NONE, {}},
      {"file cut inside an entry", "[red]\nnrOfElements=2;\n0,5;\n1,", 16384, ERR_NONE, {5, 0}},
      {"empty file", "", 16384, ERR_FAILED, {}},
      {"junk", "hello\n\x01\x02 world;\n", 16384, ERR_FAILED, {}},
  };
  // Each case rewrites the same file and reads it as "[red]". In the first case, red's count of 4
  // is filled by entries 2 and 3 from [green], while red's own entries 0 and 1 stay.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = dir.write("hand.lut", c.file);
    Table t(c.size);
    EXPECT_EQ(parser.getLutFromFile(path.c_str(), &t.record, "[red]"), c.result);
    EXPECT_EQ(t.values(), c.values);
    if (c.result == ERR_NONE) {
      // On success, nrOfElements is set to the count actually kept. For example, a count of 5 with
      // room for 3 ends at 3, and 4000000000 with room for 2 ends at 2.
      EXPECT_EQ(t.record.nrOfElements, c.values.size());
    } else {
      // On failure the record holds no values.
      EXPECT_EQ(t.record.values, nullptr);
    }
  }
}

// The three-table reader needs every section: a file of the first alone, or of the gray table,
// is a read failure.
TEST_F(LutFile, ThreeTablesNeedEverySection) {
  const std::string red =
      "# Lut data file v1.1\n\n[red]\n\nid=0;\nnrOfElements=2;\nformat=0;\nnumber=0;\n0,5;\n1,7;\n";
  const std::string gray =
      "# Lut data file v1.1\n\n\n\n[gray]\n\nid=3;\nnrOfElements=2;\nformat=0;\nnumber=0;\n0,5;\n1,7;\n";
  // Neither file has all of [red], [green] and [blue], so the three-table read fails. The last
  // record is left without values.
  for (const std::string& text : {red, gray}) {
    SCOPED_TRACE(text == red ? "red alone" : "gray");
    std::string path = dir.write("part.lut", text);
    Table r(16384), g(16384), b(16384);
    EXPECT_EQ(parser.getLutFromFile(path.c_str(), &r.record, &g.record, &b.record), ERR_FAILED);
    EXPECT_EQ(b.record.values, nullptr);
  }
  std::string path = dir.write("colour.lut", kThreeTables);
  Table t(16384);
  // The three-table file has no [gray] section.
  EXPECT_EQ(parser.getLutFromFile(path.c_str(), &t.record, "[gray]"), ERR_FAILED);
}

// 300 is stored as 300 - 256 = 44.
TEST_F(LutFile, NumberKeepsTheLowEightBits) {
  std::string path = dir.write("n.lut", "[gray]\nnumber=300;\nnrOfElements=0;\n");
  Table t(16);
  ASSERT_EQ(parser.getLutFromFile(path.c_str(), &t.record, "[gray]"), ERR_NONE);
  EXPECT_EQ(t.record.number, 44);
}

// These cases show that a line longer than 255 characters is never split into a second line. An
// entry or key past the 255th character is not read, and a value or count cut at that point fails
// the read.
TEST_F(LutFile, LongLinesStayOneLine) {
  const std::string filler(300, 'x');
  struct Case {
    const char* name;
    std::string file;
    int result;
    std::vector<int32_t> values;
  } cases[] = {
      {"continuation holds an entry",
       "[red]\nnrOfElements=2;\n" + std::string(255, 'y') + "0,9;\n0,1;\n1,2;\n",
       ERR_NONE,
       {1, 2}},
      {"continuation holds a key",
       "[red]\n" + std::string(255, 'y') + "nrOfElements=2;\nnrOfElements=1;\n0,1;\n",
       ERR_NONE,
       {1}},
      {"entry value runs past the first 255 characters",
       "[red]\nnrOfElements=1;\n0," + std::string(300, '1') + ";\n",
       ERR_FAILED,
       {}},
      {"count runs past the first 255 characters",
       "[red]\nnrOfElements=" + std::string(300, '1') + ";\n",
       ERR_FAILED,
       {}},
      {"long line between entries", "[red]\nnrOfElements=2;\n0,1;\n" + filler + "\n1,2;\n", ERR_NONE, {1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = dir.write("long.lut", c.file);
    Table t(16);
    EXPECT_EQ(parser.getLutFromFile(path.c_str(), &t.record, "[red]"), c.result);
    EXPECT_EQ(t.values(), c.values);
  }
}

// A missing file and a directory both fail. Both still release the values array the record held
// and set the pointer to null, and checkFileExist reports neither as a file.
TEST_F(LutFile, FilesThatCannotBeReadReleaseTheOldValues) {
  ASSERT_EQ(mkdir(dir.path("folder.lut").c_str(), 0755), 0);
  for (std::string path : {dir.path("missing.lut"), dir.path("folder.lut")}) {
    SCOPED_TRACE(path);
    LookupTable_s table = {new int32_t[4](), 0, 4, 0, 0};
    EXPECT_EQ(parser.getLutFromFile(path.c_str(), &table, "[gray]"), ERR_FAILED);
    EXPECT_EQ(table.values, nullptr);  // released, not leaked
    EXPECT_FALSE(parser.checkFileExist(path.c_str()));
  }
  // A null path and a null record are refused.
  EXPECT_EQ(parser.getLutFromFile(nullptr, nullptr, "[gray]"), ERR_FAILED);
  Table t(4);
  // The three-table reader also fails on a missing file when one record is passed for all three.
  EXPECT_EQ(parser.getLutFromFile(dir.path("missing.lut").c_str(), &t.record, &t.record, &t.record),
            ERR_FAILED);
}

// A missing parent folder, a directory and a path under /proc each fail for both the one-table and
// the three-table writer.
TEST_F(LutFile, SaveFailures) {
  int32_t values[] = {1, 2};
  LookupTable_s table = {values, 0, 2, 0, 0};
  ASSERT_EQ(mkdir(dir.path("folder.lut").c_str(), 0755), 0);
  for (std::string path :
       {dir.path("missing/t.lut"), dir.path("folder.lut"), std::string("/proc/kor-test.lut")}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(parser.saveLutToFile(path.c_str(), &table), ERR_FAILED);
    EXPECT_EQ(parser.saveLutToFile(path.c_str(), &table, &table, &table), ERR_FAILED);
  }
  // A link to a device is no file to replace.
  std::string device = dir.path("device.lut");
  ASSERT_EQ(symlink("/dev/full", device.c_str()), 0);
  EXPECT_EQ(parser.saveLutToFile(device.c_str(), &table), ERR_FAILED);
  // Writes that fail once the file is open (a full disk): the old file stays as it was, and
  // nothing is left beside it.
  const std::string full = dir.write("full.lut", "old\n");
  std::vector<int32_t> many(1000, 7);
  LookupTable_s big = {many.data(), 0, 1000, 0, 0};
  {
    // With files limited to 1024 bytes, 1000 entries cannot be written. The result is
    // ERR_FILE_ACCESS rather than ERR_FAILED.
    kor_test::FileSizeLimit limit(1024);
    EXPECT_EQ(parser.saveLutToFile(full.c_str(), &big), ERR_FILE_ACCESS);
    EXPECT_EQ(parser.saveLutToFile(full.c_str(), &big, &big, &big), ERR_FILE_ACCESS);
  }
  EXPECT_EQ(readFile(full), "old\n");
  // No file whose name starts with a dot may be left in the scratch folder after the failed
  // writes.
  for (const std::string& name : dir.names()) EXPECT_NE(name[0], '.') << name;
  // A table without values is refused before any file is made.
  LookupTable_s empty = {nullptr, 0, 2, 0, 0};
  // A record with null values, or a null table among the three, is refused without creating the
  // file.
  EXPECT_EQ(parser.saveLutToFile(dir.path("none.lut").c_str(), &empty), ERR_FAILED);
  EXPECT_EQ(parser.saveLutToFile(dir.path("none.lut").c_str(), &table, nullptr, &table), ERR_FAILED);
  EXPECT_FALSE(kor_test::fileExists(dir.path("none.lut")));
}

// Knee values are written with 12 decimals, so 1e-13 is written as 0.000000000000 while 1e20 and
// -1.25 come back exact.
TEST_F(LutFile, KneeTablesAndMatrices) {
  double red[] = {0.5, -1.25}, green[] = {2.0}, blue[] = {1e-13, 1e20};
  KneeLookupTable_s r = {red, 0, 0, 2}, g = {green, 0, 0, 1}, b = {blue, 0, 0, 2};
  std::string path = dir.path("knee.lut");
  ASSERT_EQ(parser.saveKneeLutToFile(path.c_str(), &r, &g, &b), ERR_NONE);
  EXPECT_EQ(readFile(path),
            "# KneeLut data file v1.1\n\n[red]\n\n0,0.500000000000;\n1,-1.250000000000;\n"
            "\n\n[green]\n\n0,2.000000000000;\n"
            "\n\n[blue]\n\n0,0.000000000000;\n1,100000000000000000000.000000000000;\n");
  // The knee reader fills arrays the caller provides, sized by the last field, rather than
  // allocating them.
  double rr[2] = {}, gg[1] = {}, bb[2] = {};
  KneeLookupTable_s rt = {rr, 0, 0, 2}, gt = {gg, 0, 0, 1}, bt = {bb, 0, 0, 2};
  ASSERT_EQ(parser.getKneeLutFromFile(path.c_str(), &rt, &gt, &bt), ERR_NONE);
  EXPECT_EQ(rr[1], -1.25);
  EXPECT_EQ(gg[0], 2.0);
  EXPECT_EQ(bb[1], 1e20);

  int32_t matrix[] = {3, -4};
  ASSERT_EQ(parser.saveMatrixToFile(path.c_str(), matrix, 2, "# matrix\n"), ERR_NONE);
  // The matrix file is the given header, the count key and one entry per line.
  EXPECT_EQ(readFile(path), "# matrix\nnrOfElements=2;\n0,3;\n1,-4;\n");
  // The file that saveMatrixToFile just wrote is not accepted by getMatrixFromFile with a size of
  // 2.
  EXPECT_EQ(parser.getMatrixFromFile(path.c_str(), matrix, 2), ERR_FAILED);
}

// Each writer appends one line ending in ";". Doubles keep 12 significant digits:
// 0.0291038304567337 becomes 0.0291038304567. A 300-character key is cut to 255.
TEST_F(LutFile, LineWritersAndKeyReaders) {
  std::string path = dir.path("lines.lut");
  ASSERT_TRUE(parser.setSaveFile(path.c_str()));
  EXPECT_EQ(parser.writeLutFileHeader("# title\n"), ERR_NONE);
  EXPECT_EQ(parser.writeIntKey("gain", -12, "="), ERR_NONE);
  EXPECT_EQ(parser.writeDoubleKey("gamma", 0.0291038304567337, "="), ERR_NONE);
  EXPECT_EQ(parser.writeIntInt(3, 4, ","), ERR_NONE);
  EXPECT_EQ(parser.writeLutFileValue(std::string(300, 'k').c_str(), "1", "="), ERR_NONE);
  ASSERT_TRUE(parser.setOpenFile(path.c_str(), true));  // closes the written file first
  EXPECT_EQ(readFile(path),
            "# title\ngain=-12;\ngamma=0.0291038304567;\n3,4;\n" + std::string(255, 'k') + "=1;\n");
  int gain = 0;
  double gamma = 0;
  // The lookups run on the file just reopened for reading, with "=" and "'" as separators.
  EXPECT_EQ(parser.parseIntKey("gain", gain, "='"), ERR_NONE);
  EXPECT_EQ(gain, -12);
  EXPECT_EQ(parser.parseDoubleKey("gamma", gamma, "='"), ERR_NONE);
  EXPECT_EQ(gamma, 0.0291038304567);
  char text[Fg_LutFileParser::kValueBufferSize];
  // A missing key answers ERR_KEY_NOT_FOUND and writes "Error" into the buffer.
  EXPECT_EQ(parser.parseKeyFromLine("missing", text, "='"), ERR_KEY_NOT_FOUND);
  EXPECT_STREQ(text, "Error");
  EXPECT_EQ(parser.parseIntKey("missing", gain, "='"), ERR_KEY_NOT_FOUND);
  // A missing int key also sets the target to 0, overwriting the -12 read before.
  EXPECT_EQ(gain, 0);
  char small[3];
  // "-12" plus its terminator needs 4 bytes, so a 3-byte buffer fails.
  EXPECT_EQ(parser.parseKeyFromLine("gain", small, "='", sizeof small), ERR_FAILED);
  EXPECT_FALSE(parser.setOpenFile(dir.path("missing.lut").c_str(), false));
  // An empty type string is accepted and a null one rejected.
  EXPECT_TRUE(parser.checkFileType(""));
  EXPECT_FALSE(parser.checkFileType(nullptr));
}

}  // namespace
