// Every deliverable reads its configuration only from a regular file, fails a save it cannot
// make at once with nothing left behind, and refuses a text that its configuration file would
// not give back whole.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "config_session.h"
#include "deliverables.h"
#include "design_description.h"

namespace {

using kor_test::ConfigSession;
using kor_test::kFileAccess;
using kor_test::libraryPath;

class ConfigFiles : public ConfigSession, public ::testing::WithParamInterface<std::string> {
 protected:
  ConfigFiles() : ConfigSession(libraryPath(GetParam())) {}
};

TEST_P(ConfigFiles, ALoadReadsOnlyARegularFile) {
  const std::string before = saved();
  const std::string pipe = dir.path("pipe.mcf"), heldPipe = dir.path("held.mcf");
  const std::string zero = dir.path("zero.mcf"), folder = dir.path("folder.mcf");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  ASSERT_EQ(mkfifo(heldPipe.c_str(), 0600), 0);
  const int writer = open(heldPipe.c_str(), O_RDWR);  // a pipe with a writer that sends nothing
  ASSERT_GE(writer, 0);
  ASSERT_EQ(symlink("/dev/zero", zero.c_str()), 0);
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  for (const std::string& path : {pipe, heldPipe, zero, folder}) {
    MoxTest_clearJournal();
    EXPECT_EQ(load(path), kFileAccess) << path;
    EXPECT_EQ(session.lastError(), kFileAccess) << path;
    EXPECT_EQ(MoxTest_journalSize(), 0u) << path;
    EXPECT_EQ(saved(), before) << path;
  }
  close(writer);
  EXPECT_EQ(load(dir.path("now.mcf")), 0) << "a regular file loads as before";
}

TEST_P(ConfigFiles, ASaveIntoAMissingFolderFailsAndLeavesNothing) {
  EXPECT_EQ(save(dir.path("missing/settings.mcf")), kFileAccess);
  EXPECT_EQ(session.lastError(), kFileAccess);
  EXPECT_TRUE(dir.names().empty());
}

TEST_P(ConfigFiles, SavedTextsLoadBackWholeOrAreRefused) {
  // The saved texts the deliverable has: the debug inserter's file, the lookup tables' file.
  struct Text {
    const char* name;
    const char* saved;
    const char* other;
  };
  std::vector<Text> names;
  if (id("FG_DEBUGFILE") > 0) names.push_back({"FG_DEBUGFILE", "/in [1] #2, \"x\" & y.tif", "other.tif"});
  if (kor_test::hasArea(GetParam(), kor_test::kLookupTables))
    names.push_back({"FG_LUT_CUSTOM_FILE", "/nowhere/(a) [b] %c, d.lut", "other.lut"});
  if (names.empty()) GTEST_SKIP() << GetParam() << " saves no file name";
  const std::string before = saved();
  for (const Text& t : names) {
    for (const char* text : {"a=b.lut", "it's.lut", "a;b.lut", "two\nlines.lut"}) {
      EXPECT_EQ(setText(t.name, text), ERR_OUT_OF_RANGE) << t.name << " " << text;
    }
  }
  EXPECT_EQ(saved(), before);

  // Every other character comes back as it was saved.
  for (const Text& t : names) ASSERT_EQ(setText(t.name, t.saved), 0) << t.name;
  const std::string path = dir.path("texts.mcf");
  ASSERT_EQ(save(path), 0);
  const std::string texts = kor_test::readFile(path);
  for (const Text& t : names) ASSERT_EQ(setText(t.name, t.other), 0) << t.name;
  EXPECT_EQ(load(path), 0);
  EXPECT_EQ(saved(), texts);
}

INSTANTIATE_TEST_SUITE_P(Deliverables, ConfigFiles, ::testing::ValuesIn(kor_test::builtDeliverables()),
                         kor_test::deliverableName);

}  // namespace
