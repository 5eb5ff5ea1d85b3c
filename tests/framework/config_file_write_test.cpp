// Configuration-file writers: exact file texts, value forms, refused values and write failures.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>
#include <vector>

#include "framework/Fg_ConfigFileParser.h"
#include "mox/mox_types.h"
#include "scratch_dir.h"

namespace {

using kor_test::readFile;
using kor_test::ScratchDir;

class ConfigFileWrite : public ::testing::Test {
 protected:
  ScratchDir dir;
  std::string path = dir.path("settings.mcf");
};

// Each pass builds a new parser on the same path, so the second pass also shows that a save
// replaces the first pass's file instead of adding to it.
TEST_F(ConfigFileWrite, HeaderAndPortSectionAreTheFixedFiftyBytes) {
  for (int port : {0, 1}) {
    Fg_ConfigFileParser parser(nullptr, false);
    ASSERT_TRUE(parser.setSaveFile(path.c_str()));
    EXPECT_EQ(parser.writeConfigFileHeader(), ERR_NONE);
    EXPECT_EQ(parser.writeConfigFileByPort(port), ERR_NONE);
    EXPECT_EQ(parser.close(), ERR_NONE);
    // The letter is 'A' + port, so port 0 gives "[Port A]" and port 1 gives "[Port B]". The byte
    // count is 16 for "[Kamerasektion]\n", 1 for the blank line, 23 for
    // "ConfigFileVersion=2.0;\n", 1 for the blank line before the section and 9 for "[Port A]\n",
    // which makes 50.
    std::string expected =
        "[Kamerasektion]\n\nConfigFileVersion=2.0;\n\n[Port " + std::string(1, 'A' + port) + "]\n";
    EXPECT_EQ(expected.size(), 50u);
    EXPECT_EQ(readFile(path), expected);
  }
  Fg_ConfigFileParser parser(nullptr, false);
  EXPECT_EQ(parser.getPortString(0), "[Port A]");
  EXPECT_EQ(parser.getPortString(25), "[Port Z]");
  // 256 + 1 has the low byte 1, so the letter is 'A' + 1, the same as port 1.
  EXPECT_EQ(parser.getPortString(256 + 1), "[Port B]");  // the low byte of the port
}

// The file that a save of the mosaic applet writes, shortened to a few parameter keys, and
// what the load reads of it.
TEST_F(ConfigFileWrite, SavedFileReadsBackThroughTheLoadReaders) {
  {
    // Built without a path, this parser only writes, and only to the target that setSaveFile
    // names.
    Fg_ConfigFileParser parser(nullptr, false);
    ASSERT_TRUE(parser.setSaveFile(path.c_str()));
    // Keys written after the header and before writeConfigFileByPort land in the header section.
    // The load side reads them with parseKeyFromLine and parseIntKeyFromHeader, not with the
    // per-port readers.
    parser.writeConfigFileHeader();
    parser.writeConfigFile("Hersteller", "Quolex Systems");
    parser.writeConfigFile("Typ", "KorFrameMosaic");
    parser.writeConfigFile("Version", "2.5");
    parser.writeConfigFileIntKey("LoadAppletId", 0);
    parser.writeConfigFileIntKey("AktivePort", 0);
    parser.writeConfigFileByPort(0);
    parser.writeConfigFileIntKey("FG_TIMEOUT", 1000000);
    parser.writeConfigFileIntKey("FG_DEBUGSOURCE", 0);
    parser.writeConfigFileIntKey("FG_DEBUGINENABLE", 0);
    parser.writeConfigFile("FG_DEBUGFILE", "");
    parser.writeConfigFileIntKey("FG_WIDTH", 1024);
    // With twelve significant digits this value rounds to 1000. The file holds "1000", and the
    // value read back later is 1000.0, not the value that was written.
    parser.writeConfigFileDoubleKey("FG_CAMERASIMULATOR_PIXEL_FREQUENCY", 999.9999999999999);
    parser.writeConfigFileIntKey("FG_TRIGGER_OUTPUT_EVENT_SELECT", 0);
    EXPECT_EQ(parser.close(), ERR_NONE);
  }
  // Text values are written in single quotes and numbers bare. A blank line comes before each port
  // section, but none between ConfigFileVersion and the header keys that follow it.
  EXPECT_EQ(readFile(path),
            "[Kamerasektion]\n"
            "\n"
            "ConfigFileVersion=2.0;\n"
            "Hersteller='Quolex Systems';\n"
            "Typ='KorFrameMosaic';\n"
            "Version='2.5';\n"
            "LoadAppletId=0;\n"
            "AktivePort=0;\n"
            "\n"
            "[Port A]\n"
            "FG_TIMEOUT=1000000;\n"
            "FG_DEBUGSOURCE=0;\n"
            "FG_DEBUGINENABLE=0;\n"
            "FG_DEBUGFILE='';\n"
            "FG_WIDTH=1024;\n"
            "FG_CAMERASIMULATOR_PIXEL_FREQUENCY=1000;\n"
            "FG_TRIGGER_OUTPUT_EVENT_SELECT=0;\n");

  // A second parser opens the saved file to read it. The reads below see the text checked above.
  Fg_ConfigFileParser parser(path.c_str(), true);
  char text[Fg_ConfigFileParser::kValueBufferSize];
  EXPECT_EQ(parser.parseKeyFromLine("Hersteller", text), ERR_NONE);
  EXPECT_STREQ(text, "Quolex Systems");
  EXPECT_EQ(parser.parseKeyFromLine("Typ", text), ERR_NONE);
  EXPECT_STREQ(text, "KorFrameMosaic");
  int32_t port = -1;
  EXPECT_EQ(parser.parseIntKeyFromHeader("AktivePort", port), ERR_NONE);
  EXPECT_EQ(port, 0);
  int32_t timeout = 0;
  // The first argument picks the port's section. The key is looked up only inside it.
  EXPECT_EQ(parser.parseIntKeySection(0, "FG_TIMEOUT", timeout), ERR_NONE);
  EXPECT_EQ(timeout, 1000000);
  EXPECT_EQ(parser.parseKeySection(0, "FG_DEBUGFILE", text), ERR_NONE);
  EXPECT_STREQ(text, "");
  double frequency = 0;
  EXPECT_EQ(parser.parseDoubleKeySection(0, "FG_CAMERASIMULATOR_PIXEL_FREQUENCY", frequency), ERR_NONE);
  EXPECT_EQ(frequency, 1000.0);
  int32_t select = -1;
  EXPECT_EQ(parser.parseIntKeySection(0, "FG_TRIGGER_OUTPUT_EVENT_SELECT", select), ERR_NONE);
  EXPECT_EQ(select, 0);
  // Only "[Port A]" was written, so the search in port 1 fails with ERR_FAILED. It does not fall
  // back to the FG_TIMEOUT of port 0.
  EXPECT_EQ(parser.parseIntKeySection(1, "FG_TIMEOUT", timeout), ERR_FAILED);  // no [Port B]
}

// Writes each value as key K and returns the file's text.
template <typename Write>
std::string writtenLine(const std::string& path, Write write) {
  // A fresh parser on each call means the file at path holds only what this call's write produced.
  // No header is written unless the lambda writes one, which is why the expected texts begin with
  // "\n[Port A]".
  Fg_ConfigFileParser parser(nullptr, false);
  EXPECT_TRUE(parser.setSaveFile(path.c_str()));
  write(parser);
  EXPECT_EQ(parser.close(), ERR_NONE);
  return readFile(path);
}

TEST_F(ConfigFileWrite, DoublesKeepTwelveSignificantDigitsAndReadBackRounded) {
  // Each case holds the value written, the "%.12g" text expected in the file and the double that
  // text reads back to.
  struct Case {
    double value;
    const char* text;
    double readBack;
  } cases[] = {
      {0.0291038304567337, "0.0291038304567", 0.0291038304567},
      {12500000, "12500000", 12500000},
      {1.0, "1", 1},
      {999.9999999999999, "1000", 1000},
      {1e15, "1e+15", 1e15},
      {-2.5e-7, "-2.5e-07", -2.5e-7},
      {0.0, "0", 0},
  };
  // Worked cases: 1e15 has decimal exponent 15, at least the precision of 12, so %g switches to
  // "1e+15". -2.5e-7 has exponent -7, below -4, so it also takes the e-form, with at least two
  // exponent digits ("e-07"). 12500000 has exponent 7 and stays in plain form.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string file = writtenLine(path, [&](Fg_ConfigFileParser& p) {
      p.writeConfigFileByPort(0);
      p.writeConfigFileDoubleKey("K", c.value);
    });
    EXPECT_EQ(file, std::string("\n[Port A]\nK=") + c.text + ";\n");
    Fg_ConfigFileParser parser(path.c_str(), true);
    double value = -1;
    EXPECT_EQ(parser.parseDoubleKeySection(0, "K", value), ERR_NONE);
    // Where twelve digits lose precision, the read-back is the rounded value. For example,
    // 0.0291038304567337 comes back as 0.0291038304567.
    EXPECT_EQ(value, c.readBack);
  }
}

// The exact form keeps the twelve digits wherever they read back to the same double, and
// otherwise takes the fewest that do, in the same notation.
TEST_F(ConfigFileWrite, ExactDoublesReadBackToTheSameDouble) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {8.0, "8"},
      {12500000, "12500000"},
      {1e15, "1e+15"},
      {-2.5e-7, "-2.5e-07"},
      {0.0291038304567, "0.0291038304567"},
      {0.0291038304567337, "0.0291038304567337"},  // sixteen digits
      {0.999999999999951, "0.999999999999951"},    // fifteen
      {48223.12977748599, "48223.12977748599"},    // sixteen: twelve read back as ...7775
      {249999.99999999997, "249999.99999999997"},  // seventeen: twelve read back as 250000
      {999.9999999999999, "999.9999999999999"},
      {1.0 / 3, "0.3333333333333333"},
      {1.234567890123456e-20, "1.234567890123456e-20"},
  };
  // Worked case: 1.0/3 printed at twelve digits is "0.333333333333", which reads back to a
  // different double. The first precision that round-trips is sixteen, giving
  // "0.3333333333333333".
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string file = writtenLine(path, [&](Fg_ConfigFileParser& p) {
      p.writeConfigFileByPort(0);
      EXPECT_EQ(p.writeConfigFileExactDoubleKey("K", c.value), ERR_NONE);
    });
    EXPECT_EQ(file, std::string("\n[Port A]\nK=") + c.text + ";\n");
    Fg_ConfigFileParser parser(path.c_str(), true);
    double value = -1;
    EXPECT_EQ(parser.parseDoubleKeySection(0, "K", value), ERR_NONE);
    // The comparison is with the written value itself, unlike the twelve-digit writer above, which
    // compares with a rounded read-back.
    EXPECT_EQ(value, c.value);
  }
}

// Over many values: the "%.12g" text where it reads back exactly, else the first of "%.13g" to
// "%.17g" that does; every text reads back to its value.
TEST_F(ConfigFileWrite, ExactDoublesTakeTheFewestDigitsFromTwelve) {
  // The fixed seed makes the value set the same on every run. A mantissa in [-10, 10) times 10 to
  // the power -30 through 30 covers both the plain and the exponent forms of %g.
  std::mt19937_64 random(271828);
  std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
  std::uniform_int_distribution<int> exponent(-30, 30);
  std::vector<double> values;
  for (int i = 0; i < 2000; ++i) values.push_back(mantissa(random) * std::pow(10.0, exponent(random)));
  // round(m * 1e6) / 1e3 is an integer of at most eight digits divided by 1000. Twelve digits
  // always reproduce such a value, so all 200 of these count toward the "twelve" bound below.
  for (int i = 0; i < 200; ++i) values.push_back(std::round(mantissa(random) * 1e6) / 1e3);  // short ones
  std::string file = writtenLine(path, [&](Fg_ConfigFileParser& p) {
    // All values go under the same key K with no section. The writer accepts the repeated key and
    // writes one line per call.
    for (double v : values) p.writeConfigFileExactDoubleKey("K", v);
  });
  std::ostringstream expected;
  int twelve = 0;
  for (double v : values) {
    char text[64];
    // This loop is the expected rule, written out independently. If none of 12 to 16 round-trips,
    // the loop ends at 17, which reads back exactly for any finite double, and text keeps that
    // form.
    for (int precision = 12; precision <= 17; ++precision) {
      snprintf(text, sizeof text, "%.*g", precision, v);
      if (strtod(text, nullptr) == v) {
        if (precision == 12) ++twelve;
        break;
      }
    }
    // This checks the expected text itself, so a wrong expectation cannot pass only by matching
    // the writer.
    EXPECT_EQ(strtod(text, nullptr), v) << text;
    expected << "K=" << text << ";\n";
  }
  EXPECT_EQ(file, expected.str());
  EXPECT_GE(twelve, 200);  // the short values keep their twelve-digit text
}

TEST_F(ConfigFileWrite, DoubleTextsMatchTheGConversionOfPrintf) {
  std::mt19937_64 random(12345);
  std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
  std::uniform_int_distribution<int> exponent(-30, 30);
  std::ostringstream expected;
  std::vector<double> values;
  for (int i = 0; i < 2000; ++i) values.push_back(mantissa(random) * std::pow(10.0, exponent(random)));
  // 1e-4 and 1e-5 sit on either side of the -4 exponent boundary of %g: 1e-4 prints as "0.0001"
  // and 1e-5 as "1e-05". 5e-324 is the smallest subnormal, and 1e300 is near the top of the range.
  values.insert(values.end(), {0.5, 123456789012.5, 1e-5, 1e-4, 99999999999.95, 1e300, 5e-324});
  std::string file = writtenLine(path, [&](Fg_ConfigFileParser& p) {
    for (double v : values) p.writeConfigFileDoubleKey("K", v);
  });
  for (double v : values) {
    char line[64];
    snprintf(line, sizeof line, "K=%.*g;\n", 12, v);
    expected << line;
  }
  EXPECT_EQ(file, expected.str());
}

TEST_F(ConfigFileWrite, IntegerFormsAndTheirReaders) {
  std::string file = writtenLine(path, [](Fg_ConfigFileParser& p) {
    p.writeConfigFileByPort(0);
    // 3000000000 does not fit in int32_t. Its conversion gives 3000000000 - 2^32 = -1294967296,
    // which is the text written. Casting the value read back to uint32_t recovers 3000000000.
    p.writeConfigFileIntKey("U32", static_cast<int32_t>(3000000000u));
    p.writeConfigFileIntKey("MIN", INT32_MIN);
    // The 64-bit extremes are written in full decimal by their own writers and read back by the
    // matching 64-bit readers.
    p.writeConfigFileUInt64Key("U64", UINT64_MAX);
    p.writeConfigFileInt64Key("I64", INT64_MIN);
  });
  EXPECT_EQ(file,
            "\n[Port A]\nU32=-1294967296;\nMIN=-2147483648;\nU64=18446744073709551615;\n"
            "I64=-9223372036854775808;\n");
  Fg_ConfigFileParser parser(path.c_str(), true);
  int32_t u32 = 0, min = 0;
  uint64_t u64 = 0;
  int64_t i64 = 0;
  EXPECT_EQ(parser.parseIntKeySection(0, "U32", u32), ERR_NONE);
  EXPECT_EQ(static_cast<uint32_t>(u32), 3000000000u);
  EXPECT_EQ(parser.parseIntKeySection(0, "MIN", min), ERR_NONE);
  EXPECT_EQ(min, INT32_MIN);
  EXPECT_EQ(parser.parseUInt64KeySection(0, "U64", u64), ERR_NONE);
  EXPECT_EQ(u64, UINT64_MAX);
  EXPECT_EQ(parser.parseInt64KeySection(0, "I64", i64), ERR_NONE);
  EXPECT_EQ(i64, INT64_MIN);
}

TEST_F(ConfigFileWrite, TextsThatCouldNotBeReadBackAreRefused) {
  // 255 minus the 5 characters of "K='';" leaves 250 'x' characters, so the whole line "K='xxx…';"
  // is exactly 255 characters before its newline.
  std::string longest(255 - std::string("K='';").size(), 'x');
  std::string file = writtenLine(path, [&](Fg_ConfigFileParser& p) {
    p.writeConfigFileByPort(0);
    // A line of exactly 255 characters is accepted and, as the read below shows, is returned
    // whole.
    EXPECT_EQ(p.writeConfigFile("K", longest.c_str()), ERR_NONE);
  });
  Fg_ConfigFileParser reader(path.c_str(), true);
  char text[Fg_ConfigFileParser::kValueBufferSize];
  EXPECT_EQ(reader.parseKeySection(0, "K", text), ERR_NONE);
  EXPECT_EQ(text, longest);

  // A second save over the same path shows that refused writes leave the file from the first save
  // in place.
  Fg_ConfigFileParser parser(nullptr, false);
  ASSERT_TRUE(parser.setSaveFile(path.c_str()));
  EXPECT_EQ(parser.writeConfigFile("K", (longest + "x").c_str()), ERR_OUT_OF_RANGE);
  // A line break inside a value would split its line, so LF and CR are both refused, in quoted
  // values and in values written without quotes.
  EXPECT_EQ(parser.writeConfigFile("K", "two\nlines"), ERR_OUT_OF_RANGE);
  EXPECT_EQ(parser.writeConfigFile("K", "carriage\rreturn"), ERR_OUT_OF_RANGE);
  EXPECT_EQ(parser.writeConfigFileValue("K", "1\n"), ERR_OUT_OF_RANGE);
  // A null value or a null key is refused with the same code instead of being written.
  EXPECT_EQ(parser.writeConfigFile("K", nullptr), ERR_OUT_OF_RANGE);
  EXPECT_EQ(parser.writeConfigFile(nullptr, "v"), ERR_OUT_OF_RANGE);
  // A later valid write still reports ERR_NONE for itself. It does not clear the failure stored by
  // the earlier refusals.
  EXPECT_EQ(parser.writeConfigFileIntKey("OK", 1), ERR_NONE);
  EXPECT_EQ(parser.writeStatus(), ERR_OUT_OF_RANGE);  // the first failure is kept for the caller
  // close reports the stored failure and does not put the new file in place of the old one.
  EXPECT_EQ(parser.close(), ERR_OUT_OF_RANGE);
  // A refused line refuses the save: the file that was there stays, and nothing is left beside it.
  EXPECT_EQ(readFile(path), file);
  EXPECT_EQ(dir.names(), std::vector<std::string>{"settings.mcf"});
}

TEST_F(ConfigFileWrite, TextsAreWrittenUnescapedAndCutOnReading) {
  writtenLine(path, [](Fg_ConfigFileParser& p) {
    p.writeConfigFileByPort(0);
    // The writer does not escape ';', '=' or a quote. The file holds them raw, as the expected
    // text shows.
    p.writeConfigFile("A", "x;y");
    p.writeConfigFile("B", "x=y");
    p.writeConfigFile("C", "it's");
  });
  EXPECT_EQ(readFile(path), "\n[Port A]\nA='x;y';\nB='x=y';\nC='it's';\n");
  Fg_ConfigFileParser parser(path.c_str(), true);
  char text[Fg_ConfigFileParser::kValueBufferSize];
  // On reading, each of these values is cut at the first ';', '=' or quote, so such texts do not
  // survive a save and load.
  for (const char* key : {"A", "B"}) {
    EXPECT_EQ(parser.parseKeySection(0, key, text), ERR_NONE);
    EXPECT_STREQ(text, "x");
  }
  EXPECT_EQ(parser.parseKeySection(0, "C", text), ERR_NONE);
  EXPECT_STREQ(text, "it");
}

// A save is written beside the file it replaces and renamed over it only when all of it was
// written: a write that fails (a full disk) gives ERR_FILE_ACCESS and keeps the old file.
TEST_F(ConfigFileWrite, WriteFailuresGiveFileAccessAndKeepTheOldFile) {
  // The old file is 101 bytes, so a leftover old file can be told apart from any partial new one.
  const std::string old = std::string(100, 'o') + "\n";
  dir.write("settings.mcf", old);
  {
    // The save comes to 90 bytes: 40 for the header and 5 for each of ten "K=i;\n" lines. That is
    // above the 64 given to the limit, so writing it must fail.
    kor_test::FileSizeLimit full(64);
    Fg_ConfigFileParser parser(nullptr, false);
    ASSERT_TRUE(parser.setSaveFile(path.c_str()));
    // The header only fills the buffer, so it succeeds even under the limit. The failure shows up
    // at close.
    EXPECT_EQ(parser.writeConfigFileHeader(), ERR_NONE);  // into the buffer
    for (int i = 0; i < 10; ++i) parser.writeConfigFileIntKey("K", i);
    EXPECT_EQ(readFile(path), old) << "nothing reaches the file before the save is closed";
    EXPECT_EQ(parser.close(), ERR_FILE_ACCESS);
  }
  // After the failed close, the old text is still there and no temporary file is left beside it.
  EXPECT_EQ(readFile(path), old);
  EXPECT_EQ(dir.names(), std::vector<std::string>{"settings.mcf"});

  // A save that an exception leaves is not completed either.
  try {
    Fg_ConfigFileParser parser(nullptr, false);
    ASSERT_TRUE(parser.setSaveFile(path.c_str()));
    parser.writeConfigFileIntKey("K", 1);
    // Leaving the scope by the exception destroys the parser without close. The checks below show
    // that this abandons the save.
    throw 7;
  } catch (int) {
  }
  EXPECT_EQ(readFile(path), old);
  EXPECT_EQ(dir.names(), std::vector<std::string>{"settings.mcf"});

  // No open file.
  Fg_ConfigFileParser closed(nullptr, false);
  EXPECT_EQ(closed.writeConfigFileHeader(), ERR_FILE_ACCESS);
  EXPECT_EQ(closed.writeConfigFileDoubleKey("K", 1.0), ERR_FILE_ACCESS);
  EXPECT_EQ(closed.close(), ERR_FILE_ACCESS);
}

// The new file takes the permissions of the file it replaces; a symbolic link is followed and
// stays a link.
TEST_F(ConfigFileWrite, ReplacedFileKeepsItsPermissionsAndLinks) {
  dir.write("settings.mcf", "old\n");
  // 0640 differs from a usual default mode, so the check at the end shows the mode was copied from
  // the old file and not freshly chosen.
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  const std::string link = dir.path("link.mcf");
  ASSERT_EQ(symlink(path.c_str(), link.c_str()), 0);
  Fg_ConfigFileParser parser(nullptr, false);
  // The save goes through the link. The target gets the new text, and the link itself is not
  // replaced by a regular file.
  ASSERT_TRUE(parser.setSaveFile(link.c_str()));
  parser.writeConfigFileIntKey("K", 7);
  EXPECT_EQ(parser.close(), ERR_NONE);
  EXPECT_EQ(readFile(path), "K=7;\n");
  struct stat info;
  ASSERT_EQ(lstat(link.c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST_F(ConfigFileWrite, SaveTargetsThatCannotBeOpened) {
  // A directory named with ".mcf" passes the name check, so the refusal in this case has to come
  // from the target being a directory.
  ASSERT_EQ(mkdir(dir.path("folder.mcf").c_str(), 0755), 0);
  struct Case {
    std::string path;
  } cases[] = {
      {dir.path("settings.txt")},          // no ".mcf"
      {dir.path("SETTINGS.MCF")},          // capitals
      {dir.path("missing/settings.mcf")},  // the folder does not exist
      {dir.path("folder.mcf")},            // a directory
      {"/proc/kor-test.mcf"},              // a place where no file can be made
      {dir.path("device.mcf")},            // a link to a device: no file to replace
  };
  // The link is made before the loop. The case table only holds its path, built earlier.
  ASSERT_EQ(symlink("/dev/full", dir.path("device.mcf").c_str()), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    Fg_ConfigFileParser parser(nullptr, false);
    // Every refused target also leaves later writes answering ERR_FILE_ACCESS.
    EXPECT_FALSE(parser.setSaveFile(c.path.c_str()));
    EXPECT_EQ(parser.writeConfigFileHeader(), ERR_FILE_ACCESS);
  }
  // A refused target is never created, not even as an empty file.
  EXPECT_FALSE(kor_test::fileExists(dir.path("settings.txt")));
  Fg_ConfigFileParser parser(nullptr, false);
  EXPECT_FALSE(parser.setSaveFile(nullptr));
}

// A file that could not be opened for writing is not replaced by renaming either.
TEST_F(ConfigFileWrite, AReadOnlyFileIsNotReplaced) {
  // The test relies on a read-only mode stopping the open, which does not hold for root.
  if (geteuid() == 0) GTEST_SKIP() << "every file is writable for root";
  dir.write("settings.mcf", "old\n");
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  Fg_ConfigFileParser parser(nullptr, false);
  // The refusal comes at setSaveFile, before anything is written, and the old text stays.
  EXPECT_FALSE(parser.setSaveFile(path.c_str()));
  EXPECT_EQ(readFile(path), "old\n");
}

TEST_F(ConfigFileWrite, SaveEmptiesAnExistingFileAndAcceptsFurtherExtensions) {
  // ".mcf.bak" passes because the name check looks for ".mcf" anywhere in the path.
  std::string backup = dir.write("settings.mcf.bak", "old content that is longer\n");
  Fg_ConfigFileParser parser(nullptr, false);
  ASSERT_TRUE(parser.setSaveFile(backup.c_str()));
  parser.writeConfigFileIntKey("K", 7);
  EXPECT_EQ(parser.close(), ERR_NONE);
  // The shorter new text replaces the longer old one with no old bytes left after it.
  EXPECT_EQ(readFile(backup), "K=7;\n");
}

// The check is a case-sensitive search for ".mcf" anywhere in the string, including directory
// parts. Null, the empty string, ".MCF" and ".mc" all fail.
TEST(ConfigFileChecks, FileTypeIsAnMcfSubstring) {
  Fg_ConfigFileParser parser(nullptr, true);
  EXPECT_FALSE(parser.checkFileType(nullptr));
  EXPECT_TRUE(parser.checkFileType("a.mcf"));
  EXPECT_TRUE(parser.checkFileType("/x/settings.mcf.bak"));
  EXPECT_TRUE(parser.checkFileType("/dir.mcf/file"));
  EXPECT_FALSE(parser.checkFileType("a.MCF"));
  EXPECT_FALSE(parser.checkFileType("a.mc"));
  EXPECT_FALSE(parser.checkFileType(""));
}

}  // namespace
