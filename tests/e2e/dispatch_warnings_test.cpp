// The warnings of the set and get switches of every built deliverable, as the logging dispatcher
// writes them: read-only and unknown parameters; a DMA index without a process logs nothing.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "build_paths.h"
#include "deliverables.h"
#include "entry_session.h"
#include "scratch_dir.h"

namespace {

using kor_test::builtDeliverables;
using kor_test::deliverableName;
using kor_test::ScopedEnv;
using kor_test::Session;

// A fresh copy of the library (its logging facade not yet made), started with the stand-in
// dispatcher writing to log.txt at the warning level.
class DispatchWarnings : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    MoxTest_reset();
    const std::string copy = dir.path("lib" + GetParam() + "Warnings.so");
    std::filesystem::copy_file(kor_test::libraryPath(GetParam()), copy);
    // Kept loaded to the end of the process, as the SDK keeps an applet library.
    ASSERT_NE(dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL), nullptr) << dlerror();
    session = std::make_unique<Session>(copy);
    ASSERT_EQ(session->start(1), 0);
  }
  void TearDown() override {
    session.reset();
    MoxTest_reset();
  }

  int set(int id, unsigned dma = 0) {
    const uint32_t value = 1;
    return session->fn().Fg_setParameterWithType(session->fg(), id, &value, dma, VALTYPE_UINT32);
  }
  int get(int id, unsigned dma = 0) {
    uint32_t value = 0;
    return session->fn().Fg_getParameterWithType(session->fg(), id, &value, dma, VALTYPE_UINT32);
  }

  // The texts of the log lines, behind their "WARNING <logger>: thread-id=<n>|" prefix.
  std::vector<std::string> warnings() {
    const std::regex form("^WARNING dorn\\.wrapper\\." + GetParam() + ": thread-id=[0-9]+\\|(.*)$");
    std::istringstream in(kor_test::readFile(logFile));
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) {
      std::smatch match;
      EXPECT_TRUE(std::regex_match(line, match, form)) << line;
      out.push_back(match[1]);
    }
    return out;
  }

  kor_test::ScratchDir dir;
  const std::string logFile = dir.path("log.txt");
  // The logging facade is made on the first warning: the whole test runs under these.
  ScopedEnv root{"DORNDIR5", kor_test::buildDir().c_str()};
  ScopedEnv log{"KOR_LOG_FILE", logFile.c_str()};
  ScopedEnv level{"KOR_LOG_THRESHOLD", "4"};
  std::unique_ptr<Session> session;
};

TEST_P(DispatchWarnings, RefusedParametersAreLoggedByNameOrIdentifier) {
  EXPECT_EQ(set(2000), ERR_UNAVAILABLE);
  EXPECT_EQ(set(24114), ERR_UNAVAILABLE);
  EXPECT_EQ(set(12345), ERR_BAD_ARGUMENT);
  EXPECT_EQ(get(12345), ERR_BAD_ARGUMENT);
  EXPECT_EQ(get(-3), ERR_BAD_ARGUMENT);
  EXPECT_EQ(warnings(), (std::vector<std::string>{
                            "trying to set read-only SDK parameter 'FG_CAMSTATUS' on process 0!",
                            "trying to set read-only SDK parameter 'FG_PARAM_DESCR' on process 0!",
                            "trying to set unknown SDK parameter '12345' on process 0!",
                            "trying to get unknown SDK parameter '12345' on process 0!",
                            "trying to get unknown SDK parameter '-3' on process 0!",
                        }));
}

TEST_P(DispatchWarnings, AcceptedValuesAndDmaIndexesWithoutAProcessLogNothing) {
  EXPECT_EQ(set(100, 1), ERR_BAD_ARGUMENT);
  EXPECT_EQ(get(100, 1), ERR_BAD_ARGUMENT);
  EXPECT_EQ(get(100), 0);
  EXPECT_EQ(set(2000, 3), ERR_BAD_ARGUMENT);
  // Only the refusal that follows is written.
  EXPECT_EQ(set(2000), ERR_UNAVAILABLE);
  EXPECT_EQ(warnings(),
            std::vector<std::string>{"trying to set read-only SDK parameter 'FG_CAMSTATUS' on process 0!"});
}

INSTANTIATE_TEST_SUITE_P(Deliverables, DispatchWarnings, ::testing::ValuesIn(builtDeliverables()),
                         deliverableName);

}  // namespace
