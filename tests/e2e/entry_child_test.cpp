// Start-up in a process of its own: with the SDK variants that lack init functions in place
// of the SDK, and the log lines of a failed init through the logging dispatcher stand-in.
// The test program runs itself again with the variant first on the library path; the child
// runs one scenario before the tests start and reports through a file.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "build_paths.h"
#include "deliverables.h"
#include "entry_session.h"
#include "scratch_dir.h"

extern char** environ;

namespace {

constexpr const char* kScenarioVariable = "KOR_ENTRY_CHILD";
constexpr const char* kReportVariable = "KOR_ENTRY_CHILD_REPORT";
constexpr const char* kFailInitVariable = "KOR_ENTRY_CHILD_FAIL_INIT";
constexpr const char* kDeliverableVariable = "KOR_ENTRY_CHILD_DELIVERABLE";

// ---- The child: start one applet object, report, free it, report again ----

void runChildScenario(const char* reportPath) {
  std::ofstream report(reportPath);
  const char* deliverable = std::getenv(kDeliverableVariable);
  MoxHostApplet* applet =
      deliverable != nullptr ? MoxHost_open(kor_test::libraryPath(deliverable).c_str(), nullptr, 0) : nullptr;
  if (applet == nullptr) {
    report << "open=failed\n";
    return;
  }
  if (const char* code = std::getenv(kFailInitVariable)) {
    MoxTest_failNextInit(std::atoi(code));
  }
  const int start = MoxHost_start(applet, 1);
  report << "start=" << start << "\n";
  MoxInitArgs init{};
  if (start == 0 && MoxTest_lastInit(&init) == 0) {
    report << "slaveAware=" << init.slaveAware << "\nflags=" << init.flags << "\n";
  }
  MoxHost_close(applet);
  report << "designs=" << BixTest_liveDesigns() << "\nhandles=" << MoxTest_liveHandles() << "\n";
}

// Runs before the tests: a child does its scenario and ends.
const bool childRan = [] {
  // Both variables must be set for this process to act as a child; in a normal test run neither is
  // set, and the lambda only returns false.
  const char* scenario = std::getenv(kScenarioVariable);
  const char* report = std::getenv(kReportVariable);
  if (scenario == nullptr || report == nullptr) {
    return false;
  }
  runChildScenario(report);
  // _exit skips static destructors, stdio flushing and the test run, so buffered output is flushed
  // first; the report stream has already closed when runChildScenario returns.
  std::fflush(nullptr);
  _exit(0);
}();

// ---- The parent ----

struct ChildResult {
  std::map<std::string, std::string> report;
  std::vector<std::string> logLines;
};

// Runs this program again with `sdkFolder` first on the library path and the given extra
// variables, to start `deliverable`; the 32-bit build runs it under the emulator that runs the
// tests.
ChildResult runChild(const std::string& deliverable, const std::string& sdkFolder,
                     const std::vector<std::string>& variables) {
  // The scratch directory holds the report and log files of this one child.
  kor_test::ScratchDir dir;
  const std::string reportPath = dir.path("report");
  const std::string logPath = dir.path("log");
  const std::string self = kor_test::buildDir() + "/bin/test_e2e";
  std::vector<std::string> environment;
  // The parent's library path and every KOR_LOG setting are dropped, so the child sees only the
  // SDK folder given here and the log file chosen below.
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    if (entry.rfind("LD_LIBRARY_PATH=", 0) != 0 && entry.rfind("KOR_LOG", 0) != 0)
      environment.push_back(entry);
  }
  environment.push_back(std::string(kScenarioVariable) + "=start");
  environment.push_back(std::string(kReportVariable) + "=" + reportPath);
  environment.push_back(std::string(kDeliverableVariable) + "=" + deliverable);
  environment.push_back("KOR_LOG_FILE=" + logPath);
  environment.insert(environment.end(), variables.begin(), variables.end());
  const std::string libraryPath = "LD_LIBRARY_PATH=" + sdkFolder;

  std::vector<std::string> arguments;
  std::string program = self;
  // On a 64-bit build argv is just the program and LD_LIBRARY_PATH goes into its environment; on a
  // 32-bit build the emulator gets the library path through -E instead, for the guest only.
  if (sizeof(void*) == 4) {
    // This kernel runs no 32-bit programs: the emulator does, with the guest's library path.
    program = "qemu-i386";
    arguments = {program, "-E", libraryPath, self};
  } else {
    arguments = {program};
    environment.push_back(libraryPath);
  }
  std::vector<char*> argv;
  // argv and envp point into the strings of arguments and environment, which must stay alive and
  // unchanged until posix_spawnp returns.
  for (std::string& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (std::string& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);

  pid_t pid = 0;
  ChildResult result;
  const int spawned = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), envp.data());
  EXPECT_EQ(spawned, 0) << program;
  // After a failed spawn the result is empty, so the tests' report.at lookups fail as well.
  if (spawned != 0) return result;
  int status = 0;
  waitpid(pid, &status, 0);
  // A child that crashed or exited non-zero still has its report and log read, so the expectations
  // below show what it got to.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;

  std::ifstream report(reportPath);
  // Each line splits at its first '=', so a value may itself hold '='; lines without one are
  // skipped, and a repeated key keeps its last value.
  for (std::string line; std::getline(report, line);) {
    const auto at = line.find('=');
    if (at != std::string::npos) result.report[line.substr(0, at)] = line.substr(at + 1);
  }
  std::ifstream log(logPath);
  for (std::string line; std::getline(log, line);) result.logLines.push_back(line);
  return result;
}

const std::string kNormalSdk = kor_test::libDir();
// These variant folders hold SDK builds without the slave-aware init, or without either init
// function, and are put first on the child's library path.
const std::string kWithoutSlaveAware = kor_test::libDir() + "/variants/no-slave-aware";
const std::string kWithoutInit = kor_test::libDir() + "/variants/no-init";

// "<LEVEL> dorn.wrapper.<deliverable>: thread-id=<n>|<message>"
std::regex logLine(const std::string& deliverable, const std::string& level, const std::string& message) {
  // Regex metacharacters in the message get a backslash, so it matches literally; in "(bixName =
  // 'x.bix')" the parentheses and the dot are escaped.
  const std::string escaped = std::regex_replace(message, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)");
  return std::regex(level + " dorn\\.wrapper\\." + deliverable + ": thread-id=[0-9]+\\|" + escaped);
}

bool hasLine(const ChildResult& result, const std::regex& line) {
  for (const std::string& l : result.logLines) {
    // regex_match needs the whole line to match, so the level, logger name and thread-id prefix
    // are all checked.
    if (std::regex_match(l, line)) return true;
  }
  return false;
}

// The log joined into one string, shown when an expected line is missing.
std::string lines(const ChildResult& result) {
  std::ostringstream out;
  for (const std::string& l : result.logLines) out << l << "\n";
  return out.str();
}

using EntryChild = ::testing::TestWithParam<std::string>;

TEST_P(EntryChild, WithoutTheSlaveAwareInitTheHandleIsMadeWithoutFlags) {
  const ChildResult result = runChild(GetParam(), kWithoutSlaveAware, {});
  EXPECT_EQ(result.report.at("start"), "0");
  // With only Fg_InitHandle available, the recorded init has slaveAware and flags both zero, and
  // close leaves no design or handle alive.
  EXPECT_EQ(result.report.at("slaveAware"), "0");
  EXPECT_EQ(result.report.at("flags"), "0");
  EXPECT_EQ(result.report.at("designs"), "0");
  EXPECT_EQ(result.report.at("handles"), "0");
}

TEST_P(EntryChild, FailedInitIsLoggedWithTheFunctionItCalled) {
  const struct {
    std::string sdk;
    const char* function;
  } cases[] = {{kNormalSdk, "Fg_InitHandleSlaveAware"}, {kWithoutSlaveAware, "Fg_InitHandle"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.function);
    const ChildResult result = runChild(GetParam(), c.sdk, {std::string(kFailInitVariable) + "=0"});
    // In both SDKs a failed init makes start return -100 and leaves no design or handle behind.
    EXPECT_EQ(result.report.at("start"), "-100");
    EXPECT_EQ(result.report.at("designs"), "0");
    EXPECT_EQ(result.report.at("handles"), "0");
    EXPECT_TRUE(hasLine(result, logLine(GetParam(), "ERROR",
                                        std::string("error calling '") + c.function + "' (bixName = '" +
                                            GetParam() + ".bix')")))
        << lines(result);
  }
}

TEST_P(EntryChild, WithoutInitFunctionsStartUpFailsAndLeavesNothing) {
  const ChildResult result = runChild(GetParam(), kWithoutInit, {});
  // When neither init function resolves, start returns -2031, and no slaveAware key is written
  // because that line needs a successful start.
  EXPECT_EQ(result.report.at("start"), "-2031");
  EXPECT_EQ(result.report.count("slaveAware"), 0u);
  EXPECT_EQ(result.report.at("designs"), "0");
  EXPECT_EQ(result.report.at("handles"), "0");
  EXPECT_TRUE(
      hasLine(result, logLine(GetParam(), "CRITICAL",
                              "cannot resolve function 'Fg_InitHandle' and/or 'Fg_InitHandleSlaveAware'")))
      << lines(result);
}

// Each built deliverable gets its own instance of every test here, named by
// kor_test::deliverableName.
INSTANTIATE_TEST_SUITE_P(Deliverables, EntryChild, ::testing::ValuesIn(kor_test::builtDeliverables()),
                         kor_test::deliverableName);

}  // namespace
