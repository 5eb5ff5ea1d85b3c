// The exported mkstemps: the six "X" before the suffix become a new file's name.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "deliverables.h"
#include "entry_applet.h"
#include "scratch_dir.h"

namespace {

using MkstempsFunction = int (*)(char* pattern, int suffixLength);

class EntryMkstemps : public ::testing::TestWithParam<std::string> {
 protected:
  MkstempsFunction appletMkstemps() {
    return kor_test::AppletLibrary::at(kor_test::libraryPath(GetParam()))
        .symbol<MkstempsFunction>("mkstemps");
  }
};

TEST_P(EntryMkstemps, MakesANewFileWithMode0600AndKeepsTheSuffix) {
  kor_test::ScratchDir dir;
  std::string first = dir.path("coef-XXXXXX.tiff");
  std::string second = first;
  const int fd1 = appletMkstemps()(first.data(), 5);
  const int fd2 = appletMkstemps()(second.data(), 5);
  ASSERT_GE(fd1, 0);
  ASSERT_GE(fd2, 0);
  close(fd1);
  close(fd2);
  EXPECT_NE(first, second);
  for (const std::string& name : {first, second}) {
    EXPECT_EQ(name.size(), dir.path("coef-XXXXXX.tiff").size());
    EXPECT_EQ(name.substr(name.size() - 5), ".tiff");
    // The six letters are drawn from 62, 'X' among them: only the whole run must have changed.
    EXPECT_NE(name.substr(name.size() - 11, 6), "XXXXXX") << name;
    struct stat info {};
    ASSERT_EQ(stat(name.c_str(), &info), 0) << name;
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(info.st_size, 0);
  }
}

TEST_P(EntryMkstemps, SixXWithoutSuffix) {
  kor_test::ScratchDir dir;
  std::string name = dir.path("plainXXXXXX");
  const int fd = appletMkstemps()(name.data(), 0);
  ASSERT_GE(fd, 0);
  close(fd);
  EXPECT_TRUE(kor_test::fileExists(name));
}

TEST_P(EntryMkstemps, RefusesPatternsWithoutSixX) {
  kor_test::ScratchDir dir;
  const struct {
    std::string pattern;
    int suffix;
  } refused[] = {
      {dir.path("fiveXXXXX.tiff"), 5},  // five X before the suffix
      {dir.path("XXXXXX.tiff"), 6},     // the X would run into the suffix
      {"XXXXX", 0},                     // shorter than six
      {dir.path("abcXXXXXX"), 1},       // the suffix cuts the X short
      {dir.path("abcXXXXXX"), -1},      // no negative suffix
  };
  for (const auto& c : refused) {
    std::string pattern = c.pattern;
    EXPECT_EQ(appletMkstemps()(pattern.data(), c.suffix), -1) << c.pattern;
    EXPECT_EQ(pattern, c.pattern);
  }
}

INSTANTIATE_TEST_SUITE_P(Deliverables, EntryMkstemps, ::testing::ValuesIn(kor_test::builtDeliverables()),
                         kor_test::deliverableName);

}  // namespace
