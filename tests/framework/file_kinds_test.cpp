// What the file readers accept: only regular files, looked at without ever blocking; texts that a
// configuration file gives back whole; and temporary names that are tried again only while taken.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "framework/FgQvWrapper.h"
#include "framework/Fg_ConfigFileParser.h"
#include "framework/Fg_LutFileParser.h"
#include "mox/mox_types.h"
#include "regular_file/regular_file.h"
#include "scratch_dir.h"

namespace {

using kor::FileKind;
using kor_test::ScratchDir;

class FileKinds : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    ASSERT_EQ(mkfifo(heldPipe.c_str(), 0600), 0);
    // A pipe with a writer: this process holds it open (a read of it would wait for data).
    heldPipeFd = open(heldPipe.c_str(), O_RDWR);
    ASSERT_GE(heldPipeFd, 0);
    ASSERT_EQ(symlink("/dev/zero", zero.c_str()), 0);
    ASSERT_EQ(symlink(pipe.c_str(), pipeLink.c_str()), 0);
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  }
  void TearDown() override {
    if (heldPipeFd >= 0) close(heldPipeFd);
  }

  ScratchDir dir;
  // The configuration reader opens only names that hold ".mcf"; the table reader opens any.
  std::string pipe = dir.path("pipe.mcf");
  std::string heldPipe = dir.path("held.mcf");
  std::string zero = dir.path("zero.mcf");
  std::string pipeLink = dir.path("pipe-link.mcf");
  std::string folder = dir.path("folder.mcf");
  int heldPipeFd = -1;
};

TEST_F(FileKinds, PipesDevicesAndFoldersAreNeverReadAndRegularFilesAre) {
  const std::string config = dir.write("valid.mcf", "[Port A]\nK=1;\n");
  const std::string table =
      dir.write("valid.lut", "id=3;\nnrOfElements=1;\nformat=0;\nnumber=0;\n[gray]\n0,9;\n");
  const struct {
    std::string path;
    FileKind kind;
  } cases[] = {
      {config, FileKind::kRegular},
      {table, FileKind::kRegular},
      {dir.path("missing.mcf"), FileKind::kMissing},
      {pipe, FileKind::kNotRegular},  // no writer: an open for reading would wait for one
      {heldPipe, FileKind::kNotRegular},
      {pipeLink, FileKind::kNotRegular},
      {"/dev/zero", FileKind::kNotRegular},  // endless
      {zero, FileKind::kNotRegular},         // endless, through a link
      {folder, FileKind::kNotRegular},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const bool regular = c.kind == FileKind::kRegular;
    EXPECT_EQ(kor::fileKind(c.path.c_str()), c.kind);
    for (bool readOnly : {true, false}) {
      FILE* file = kor::openRegularFile(c.path.c_str(), readOnly);
      EXPECT_EQ(file != nullptr, regular);
      if (file != nullptr) fclose(file);
    }

    Fg_ConfigFileParser configParser(c.path.c_str(), true);
    EXPECT_EQ(configParser.checkFileExist(c.path.c_str()), regular);
    char text[Fg_ConfigFileParser::kValueBufferSize];
    EXPECT_EQ(configParser.parseKeySection(0, "K", text), c.path == config ? ERR_NONE : ERR_KEY_NOT_FOUND);

    Fg_LutFileParser lutParser;
    EXPECT_EQ(lutParser.checkFileExist(c.path.c_str()), regular);
    EXPECT_EQ(lutParser.setOpenFile(c.path.c_str(), true), regular);
    LookupTable_s record = {nullptr, 0, 4, 0, 0};
    EXPECT_EQ(lutParser.getLutFromFile(c.path.c_str(), &record, "[gray]"),
              c.path == table ? ERR_NONE : ERR_FAILED);
    Fg_LutFileParser::releaseValues(&record);
  }
  EXPECT_EQ(kor::fileKind(nullptr), FileKind::kMissing);
  EXPECT_EQ(kor::openRegularFile(nullptr, true), nullptr);
}

TEST_F(FileKinds, ARegularFileOpensForWritingToo) {
  const std::string path = dir.write("valid.mcf", "old\n");
  FILE* file = kor::openRegularFile(path.c_str(), false);
  ASSERT_NE(file, nullptr);
  EXPECT_GE(fputs("new\n", file), 0);
  fclose(file);
  EXPECT_EQ(kor_test::readFile(path), "new\n");
}

// Every character that a saved text value may hold comes back from the reader whole; every
// other one is refused before anything is saved.
TEST(SavedTexts, ReadsBackWholeExactlyWhenTheReaderGivesTheTextBack) {
  ScratchDir dir;
  const std::string path = dir.path("texts.mcf");
  {
    Fg_ConfigFileParser parser(nullptr, false);
    ASSERT_TRUE(parser.setSaveFile(path.c_str()));
    parser.writeConfigFileByPort(0);
    for (int c = 1; c < 256; ++c) {
      const std::string text = std::string("a") + static_cast<char>(c) + "b.lut";
      // The writer itself keeps a line a line; the other characters are the setters' to refuse.
      if (c == '\r' || c == '\n') continue;
      ASSERT_EQ(parser.writeConfigFile(("K" + std::to_string(c)).c_str(), text.c_str()), ERR_NONE) << c;
    }
    ASSERT_EQ(parser.close(), ERR_NONE);
  }
  Fg_ConfigFileParser parser(path.c_str(), true);
  for (int c = 1; c < 256; ++c) {
    const std::string text = std::string("a") + static_cast<char>(c) + "b.lut";
    char back[Fg_ConfigFileParser::kValueBufferSize] = {};
    const bool readBack =
        parser.parseKeySection(0, ("K" + std::to_string(c)).c_str(), back) == ERR_NONE && text == back;
    EXPECT_EQ(Fg_ConfigFileParser::readsBackWhole(text.c_str()), readBack) << "character " << c;
  }
  for (const char* refused : {"a=b.lut", "it's.lut", "a;b.lut", "two\nlines.lut", "cr\r.lut"})
    EXPECT_FALSE(Fg_ConfigFileParser::readsBackWhole(refused)) << refused;
  EXPECT_TRUE(Fg_ConfigFileParser::readsBackWhole(""));
  EXPECT_FALSE(Fg_ConfigFileParser::readsBackWhole(nullptr));
}

// Every name a temporary-name search tries: the errors the test makes the first tries answer, in
// order, then the real open.
struct TempNameTries {
  static std::vector<int> answers;
  static std::vector<std::string> names;
  static int open(const char* path, int flags, int mode) {
    names.emplace_back(path);
    if (names.size() <= answers.size()) {
      errno = answers[names.size() - 1];
      return -1;
    }
    return ::open(path, flags, static_cast<mode_t>(mode));
  }
};
std::vector<int> TempNameTries::answers;
std::vector<std::string> TempNameTries::names;

// A name is tried again only while the name tried exists: a folder that does not exist, or one
// that refuses the file, stays so and ends the search at its first try, with the answer of a
// search that found no name.
TEST(TemporaryNames, ANameIsTriedAgainOnlyWhileTheNameExists) {
  ScratchDir dir;
  const struct {
    const char* what;
    std::string pattern;
    std::vector<int> answers;  // of the first tries, before the real open
    std::size_t tries;
    bool made;
  } cases[] = {
      {"a missing folder", dir.path("missing/coef-XXXXXX.tiff"), {}, 1, false},
      {"a folder that refuses the file", dir.path("coef-XXXXXX.tiff"), {EACCES}, 1, false},
      {"two names taken", dir.path("coef-XXXXXX.tiff"), {EEXIST, EEXIST}, 3, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempNameTries::answers = c.answers;
    TempNameTries::names.clear();
    std::string pattern = c.pattern;
    const int fd = kor::makeTempFile(pattern.data(), 5, 0600, &TempNameTries::open);
    EXPECT_EQ(TempNameTries::names.size(), c.tries);
    EXPECT_EQ(fd >= 0, c.made);
    if (fd < 0) {
      EXPECT_EQ(pattern[0], '\0');
      continue;
    }
    close(fd);
    // Each try has a name of its own; the file has the last.
    for (std::size_t i = 1; i < TempNameTries::names.size(); ++i)
      EXPECT_NE(TempNameTries::names[i], TempNameTries::names[i - 1]);
    EXPECT_EQ(pattern, TempNameTries::names.back());
    EXPECT_TRUE(kor_test::fileExists(pattern));
    unlink(pattern.c_str());
  }
  EXPECT_TRUE(dir.names().empty());
}

}  // namespace
