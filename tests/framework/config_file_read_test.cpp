// Configuration-file readers: key matching, value texts, typed conversions and broken files.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <climits>
#include <string>

#include "framework/Fg_ConfigFileParser.h"
#include "mox/mox_types.h"
#include "scratch_dir.h"

namespace {

using kor_test::ScratchDir;

// Each test writes its bytes into a scratch directory and reads them back through a fresh
// read-only parser.
class ConfigFileRead : public ::testing::Test {
 protected:
  // Opens a file with the given bytes, read-only, as the load does.
  Fg_ConfigFileParser& open(const std::string& bytes) {
    // The old parser is dropped before settings.mcf is rewritten, so two parsers never hold the
    // same file at once.
    parser.reset();
    std::string path = dir.write("settings.mcf", bytes);
    parser = std::make_unique<Fg_ConfigFileParser>(path.c_str(), true);
    return *parser;
  }
  // The text of the key in the section of port 0, or "<result>" when the read fails.
  std::string portText(const std::string& bytes, const char* key) {
    char text[Fg_ConfigFileParser::kValueBufferSize];
    int result = open(bytes).parseKeySection(0, key, text);
    // A failed read leaves "Error" in the buffer; the result code is wrapped in angle brackets so
    // the tables can tell a failure from a value.
    if (result != ERR_NONE) {
      EXPECT_STREQ(text, "Error");
      return "<" + std::to_string(result) + ">";
    }
    return text;
  }

  ScratchDir dir;
  std::unique_ptr<Fg_ConfigFileParser> parser;
};

// Each case reads the text after "key=" in port 0's section, [Port A]. Leading semicolons and
// quotes are skipped, and the first match after the section text wins. A later [Port B] does not
// end the search, and the section text is found even inside an earlier quoted value. A key is
// matched only at the start of its own line, directly followed by the equals sign.
TEST_F(ConfigFileRead, KeyLinesOfTheSection) {
  struct Case {
    const char* name;
    std::string file;
    const char* key;
    std::string expected;
  } cases[] = {
      {"own line only", "[Port A]\nFG_TRIGGERIN_DOWNSCALE_PHASE=2;\nFG_TRIGGERIN_DOWNSCALE=5;\n",
       "FG_TRIGGERIN_DOWNSCALE", "5"},
      {"blank before the equals sign", "[Port A]\nFG_WIDTH = 1024;\n", "FG_WIDTH", "<-8000>"},
      {"key above the section line", "FG_WIDTH=1;\n[Port A]\n", "FG_WIDTH", "<-8000>"},
      {"key below a later section", "[Port A]\n[Port B]\nFG_WIDTH=2;\n", "FG_WIDTH", "2"},
      {"first of two wins", "[Port A]\nFG_WIDTH=3;\nFG_WIDTH=4;\n", "FG_WIDTH", "3"},
      {"section name inside a value", "X='[Port A]';\nFG_WIDTH=5;\n[Port A]\nFG_WIDTH=6;\n", "FG_WIDTH", "5"},
      {"no section at all", "FG_WIDTH=1;\n", "FG_WIDTH", "<-8000>"},
      {"empty text", "[Port A]\nFG_DEBUGFILE='';\n", "FG_DEBUGFILE", ""},
      {"quoted text", "[Port A]\nFG_DEBUGFILE='/tmp/a b.txt';\n", "FG_DEBUGFILE", "/tmp/a b.txt"},
      {"leading delimiters skipped", "[Port A]\nK=;'=x;\n", "K", "x"},
      {"no semicolon", "[Port A]\nFG_WIDTH=1024\n", "FG_WIDTH", "1024"},
      {"value at the end of the file", "[Port A]\nFG_WIDTH=77", "FG_WIDTH", "77"},
      {"nothing after the equals sign at the end", "[Port A]\nFG_WIDTH=", "FG_WIDTH", ""},
      {"only delimiters at the end", "[Port A]\nFG_WIDTH=;';", "FG_WIDTH", ""},
      {"nothing after the equals sign", "[Port A]\nFG_WIDTH=\n", "FG_WIDTH", ""},
      {"carriage-return line ends", "[Port A]\r\nFG_DEBUGFILE='a';\r\nFG_WIDTH=8;\r\n", "FG_WIDTH", "8"},
      {"unquoted text ends before CR LF", "[Port A]\r\nFG_DEBUGFILE=abc\r\n", "FG_DEBUGFILE", "abc"},
      {"unquoted text ends before LF", "[Port A]\nFG_DEBUGFILE=abc\nX=1;\n", "FG_DEBUGFILE", "abc"},
      {"key in the section line itself", "[Port A] FG_WIDTH=1;\n", "FG_WIDTH", "<-8000>"},
      {"empty file", "", "FG_WIDTH", "<-8000>"},
      {"file cut inside the key", "[Port A]\nFG_WID", "FG_WIDTH", "<-8000>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(portText(c.file, c.key), c.expected);
  }
}

// An int32 value takes its leading digits only, as strtol does: -17xyz gives -17 and abc gives 0.
// Out-of-range text clamps, so 99999999999 gives INT32_MAX.
TEST_F(ConfigFileRead, TypedReadersConvertLikeTheCLibrary) {
  Fg_ConfigFileParser& p = open(
      "[Port A]\nLETTERS=abc;\nTAIL=-17xyz;\nSPACES=  42;\nBIG=99999999999;\nSMALL=-99999999999;\n"
      "ERR=12Error;\nD=2.5e3;\nDX=0x1p4;\nDC=1,5;\nHEX=0x10;\nOCT=010;\nNEG=-1;\nNONE=x;\n");
  struct IntCase {
    const char* key;
    int32_t expected;
  } ints[] = {{"LETTERS", 0}, {"TAIL", -17}, {"SPACES", 42}, {"BIG", INT32_MAX}, {"SMALL", INT32_MIN}};
  for (const IntCase& c : ints) {
    int32_t value = 123;
    EXPECT_EQ(p.parseIntKeySection(0, c.key, value), ERR_NONE) << c.key;
    EXPECT_EQ(value, c.expected) << c.key;
  }
  int32_t untouched = 123;
  // Text containing "Error" counts as a failed read, like a missing or null key; the target keeps
  // 123 in all three cases.
  EXPECT_EQ(p.parseIntKeySection(0, "ERR", untouched), ERR_FAILED);  // "Error" in the text
  EXPECT_EQ(p.parseIntKeySection(0, "MISSING", untouched), ERR_FAILED);
  EXPECT_EQ(p.parseIntKeySection(0, nullptr, untouched), ERR_FAILED);
  EXPECT_EQ(untouched, 123);

  double d = 0;
  EXPECT_EQ(p.parseDoubleKeySection(0, "D", d), ERR_NONE);
  EXPECT_EQ(d, 2500.0);
  // Hex floats are accepted as strtod accepts them: 0x1p4 is 1 times 2 to the 4th, which is 16.
  EXPECT_EQ(p.parseDoubleKeySection(0, "DX", d), ERR_NONE);
  EXPECT_EQ(d, 16.0);
  EXPECT_EQ(p.parseDoubleKeySection(0, "DC", d), ERR_NONE);  // a comma is no decimal point
  EXPECT_EQ(d, 1.0);

  int64_t i64 = 0;
  // The 64-bit readers honour base prefixes: 0x10 is read as 16 and the octal 010 as 8.
  EXPECT_EQ(p.parseInt64KeySection(0, "HEX", i64), ERR_NONE);
  EXPECT_EQ(i64, 16);
  EXPECT_EQ(p.parseInt64KeySection(0, "OCT", i64), ERR_NONE);
  EXPECT_EQ(i64, 8);
  i64 = 5;
  EXPECT_EQ(p.parseInt64KeySection(0, "NONE", i64), ERR_NONE);  // nothing matches: kept
  EXPECT_EQ(i64, 5);
  uint64_t u64 = 9;
  EXPECT_EQ(p.parseUInt64KeySection(0, "NONE", u64), ERR_NONE);
  EXPECT_EQ(u64, 9u);
  // -1 read as unsigned wraps to UINT64_MAX, as strtoull does.
  EXPECT_EQ(p.parseUInt64KeySection(0, "NEG", u64), ERR_NONE);
  EXPECT_EQ(u64, UINT64_MAX);
}

// Header keys sit in the [Kamerasektion] section, above the port sections.
TEST_F(ConfigFileRead, HeaderKeys) {
  const std::string header =
      "[Kamerasektion]\n\nConfigFileVersion=2.0;\nHersteller='Quolex Systems';\nTyp='KorFrameMosaic';\n"
      "AktivePort=0;\n\n[Port A]\nFG_TYPE_X=1;\n";
  Fg_ConfigFileParser& p = open(header);
  char text[Fg_ConfigFileParser::kValueBufferSize];
  int32_t port = -1;
  EXPECT_EQ(p.parseIntKeyFromHeader("AktivePort", port), ERR_NONE);
  EXPECT_EQ(port, 0);
  EXPECT_EQ(p.parseKeyFromLine("Typ", text), ERR_NONE);
  EXPECT_STREQ(text, "KorFrameMosaic");

  // Carriage-return line ends: the header section text ends in a bare line feed.
  std::string crlf;
  // Every line feed is turned into a carriage return and line feed.
  for (char c : header) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  EXPECT_EQ(open(crlf).parseIntKeyFromHeader("AktivePort", port), ERR_FAILED);
  int32_t width = 0;
  // Port-section reads stop before the CR LF pair, so they still work on the same file whose
  // header read failed.
  EXPECT_EQ(parser->parseIntKeySection(0, "FG_TYPE_X", width), ERR_NONE);
  EXPECT_EQ(width, 1);
}

TEST_F(ConfigFileRead, KeyFromLineTakesTheSecondTokenOfTheFirstLineHoldingTheKey) {
  struct Case {
    std::string file;
    std::string expected;
  } cases[] = {
      {"Typ='KorFrameMosaic';\n", "KorFrameMosaic"},
      {"Typ=KorFrameMosaic;\n", "KorFrameMosaic;\n"},
      {"MyTypes='other';\nTyp='KorFrameMosaic';\n", "other"},  // the key anywhere in the line
      {"Typ\nTyp='x';\n", "x"},                                // a line without a second token is passed over
      {"Typ=''\n", "\n"},                                      // the line feed is a token of its own
      {"Hersteller='Q';\n", "<-8000>"},
      {"", "<-8000>"},
  };
  // The line is split at '=' and quote characters, and empty pieces are dropped. Without quotes
  // the second piece keeps ";\n"; with empty quotes it is the lone line feed.
  for (const Case& c : cases) {
    char text[Fg_ConfigFileParser::kValueBufferSize];
    int result = open(c.file).parseKeyFromLine("Typ", text);
    EXPECT_EQ(result == ERR_NONE ? std::string(text) : "<" + std::to_string(result) + ">", c.expected)
        << c.file;
  }
}

// Lines are read in pieces of 255 characters, and only the first piece of a line can match a key
// or a section name.
TEST_F(ConfigFileRead, LongLinesStayOneLine) {
  const std::string filler(300, 'x');
  // The continuation of a long line never starts a key match.
  EXPECT_EQ(portText("[Port A]\n" + std::string(255, 'y') + "FG_WIDTH=5;\n", "FG_WIDTH"), "<-8000>");
  EXPECT_EQ(portText("[Port A]\n" + filler + "\nFG_WIDTH=6;\n", "FG_WIDTH"), "6");
  // A value that runs past the first 255 characters cannot be read.
  EXPECT_EQ(portText("[Port A]\nFG_DEBUGFILE='" + filler + "';\n", "FG_DEBUGFILE"), "<-8000>");
  int32_t value = 7;
  // The 300-digit value lies beyond the first piece, so the int read fails and keeps 7.
  EXPECT_EQ(
      open("[Port A]\nFG_WIDTH=" + std::string(300, '1') + ";\n").parseIntKeySection(0, "FG_WIDTH", value),
      ERR_FAILED);
  EXPECT_EQ(value, 7);
  // A value that ends inside the first 255 characters reads normally.
  EXPECT_EQ(portText("[Port A]\nFG_WIDTH=8;" + filler + "\n", "FG_WIDTH"), "8");
  // A line of exactly 255 characters before its line feed is whole.
  std::string value250(250, 'v');
  // The line "K='" plus 250 characters plus "';" is exactly 255 characters, so the line is whole;
  // likewise "K=" plus 253 characters.
  EXPECT_EQ(portText("[Port A]\nK='" + value250 + "';\n", "K"), value250);
  EXPECT_EQ(portText("[Port A]\nK=" + std::string(253, 'w') + "\nL=1;\n", "K"), std::string(253, 'w'));
  // A section name beyond the first 255 characters of its line is not seen.
  EXPECT_EQ(portText(filler + "[Port A]\nFG_WIDTH=9;\n", "FG_WIDTH"), "<-8000>");
}

// The buffer must hold the value and its NUL: "abcdef" needs 7 bytes. With 4 bytes the read fails
// and the error text is cut to "Err".
TEST_F(ConfigFileRead, ValuesLongerThanTheCallersBufferAreReadFailures) {
  Fg_ConfigFileParser& p = open("[Port A]\nK='abcdef';\n");
  char small[4] = {'z', 'z', 'z', 'z'};
  EXPECT_EQ(p.parseKeySection(0, "K", small, sizeof small), ERR_KEY_NOT_FOUND);
  EXPECT_STREQ(small, "Err");
  char exact[7];
  EXPECT_EQ(p.parseKeySection(0, "K", exact, sizeof exact), ERR_NONE);
  EXPECT_STREQ(exact, "abcdef");
}

// A NUL byte ends the value ("A=1" gives 1), and neither it nor the non-text bytes stop the search
// for later lines.
TEST_F(ConfigFileRead, BytesThatAreNoText) {
  std::string bytes = "[Port A]\nA=1";
  bytes += '\0';
  bytes += "x;\nB=2;\n";
  bytes += std::string("\xff\xfe\x00\x01\n", 5) + "C=3;\n";
  EXPECT_EQ(portText(bytes, "A"), "1");
  EXPECT_EQ(portText(bytes, "B"), "2");
  EXPECT_EQ(portText(bytes, "C"), "3");
}

// A missing file, a directory, and a file without the .mcf ending all read as not found. Text
// readers leave "Error" in the buffer, and the header int read fails without touching its target.
TEST_F(ConfigFileRead, FilesThatCannotBeRead) {
  ASSERT_EQ(mkdir(dir.path("folder.mcf").c_str(), 0755), 0);
  std::string valid = dir.write("valid.mcf", "[Port A]\nK=1;\n");
  std::string noType = dir.write("valid.txt", "[Port A]\nK=1;\n");
  struct Case {
    std::string path;
    bool exists;
  } cases[] = {
      {dir.path("missing.mcf"), false},
      {dir.path("folder.mcf"), false},  // a directory in place of the file
      {noType, true},                   // exists, but the constructor does not open it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    Fg_ConfigFileParser p(c.path.c_str(), true);
    EXPECT_EQ(p.checkFileExist(c.path.c_str()), c.exists);
    char text[Fg_ConfigFileParser::kValueBufferSize];
    EXPECT_EQ(p.parseKeySection(0, "K", text), ERR_KEY_NOT_FOUND);
    EXPECT_STREQ(text, "Error");
    EXPECT_EQ(p.parseKeyFromLine("K", text), ERR_KEY_NOT_FOUND);
    int32_t value = 5;
    EXPECT_EQ(p.parseIntKeyFromHeader("K", value), ERR_FAILED);
    EXPECT_EQ(value, 5);
  }
  Fg_ConfigFileParser p(valid.c_str(), true);
  EXPECT_TRUE(p.checkFileExist(valid.c_str()));
  EXPECT_FALSE(p.checkFileExist(nullptr));
  int32_t value = 0;
  EXPECT_EQ(p.parseIntKeySection(0, "K", value), ERR_NONE);
  EXPECT_EQ(value, 1);
}

// A parser opened with false can read an existing file, and destroying it leaves the file's bytes
// as they were.
TEST_F(ConfigFileRead, ReadWriteParserOpensAnExistingFile) {
  std::string path = dir.write("rw.mcf", "[Port A]\nK=1;\n");
  {
    Fg_ConfigFileParser p(path.c_str(), false);
    int32_t value = 0;
    EXPECT_EQ(p.parseIntKeySection(0, "K", value), ERR_NONE);
    EXPECT_EQ(value, 1);
  }
  EXPECT_EQ(kor_test::readFile(path), "[Port A]\nK=1;\n");
}

}  // namespace
