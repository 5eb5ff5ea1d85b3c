// The default values that Std_entry applies to every built deliverable unless bit 0 of its flag
// word is set: they follow the start-up routines' writes, beginning with the timeout. (The order
// of one deliverable's steps and its refused steps: its folder.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "deliverable_tables.h"
#include "deliverables.h"
#include "entry_session.h"

namespace {

using kor_test::Session;

// The writes of one start-up of `deliverable` with the given flag word, as "name=value".
std::vector<std::string> startUpWrites(const std::string& deliverable, int flags) {
  MoxTest_clearJournal();
  Session session(kor_test::libraryPath(deliverable));
  EXPECT_EQ(session.start(flags), 0);
  std::vector<std::string> out;
  for (const moxtest::Write& w : moxtest::journal()) out.push_back(w.name + "=" + w.value);
  return out;
}

class DefaultValues : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override { MoxTest_reset(); }
  void TearDown() override { MoxTest_reset(); }
};

TEST_P(DefaultValues, RunAfterTheStartUpRoutinesUnlessBitZeroIsSet) {
  const std::vector<std::string> without = startUpWrites(GetParam(), 1);
  const std::vector<std::string> with = startUpWrites(GetParam(), 0);
  ASSERT_GT(with.size(), without.size());
  EXPECT_EQ(std::vector<std::string>(with.begin(), with.begin() + without.size()), without);
  for (const std::string& write : without) {
    EXPECT_NE(write.rfind("FG_TIMEOUT=", 0), 0u) << write;
    for (const char* design : kor_test::tablesFor(GetParam()).numbers.writtenByDefaultsOnly)
      EXPECT_NE(write.rfind(std::string(design) + "=", 0), 0u) << write;
  }
  EXPECT_EQ(with[without.size()], "FG_TIMEOUT=1000000");
}

INSTANTIATE_TEST_SUITE_P(Deliverables, DefaultValues, ::testing::ValuesIn(kor_test::builtDeliverables()),
                         kor_test::deliverableName);

}  // namespace
