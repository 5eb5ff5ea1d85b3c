// The stand-in logging dispatcher: registration, logger names and thresholds from the
// environment, and the lines it writes to the file named there.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "build_paths.h"
#include "logging/logging_dispatcher.h"

namespace {

// What the dispatcher told the facade through its callbacks.
int notified = 0;
// Each call to setLogLevel overwrites these two, so a check sees only the latest handle and level
// that the dispatcher passed back to the facade.
void* levelHandle = nullptr;
unsigned int levelSet = 0;
// Counts how many times the dispatcher announced its end; a test compares the count before and
// after announceEnd rather than against a fixed number.
void notifyDestroyed() {
  ++notified;
}
void setLogLevel(void* handle, unsigned int level) {
  levelHandle = handle;
  levelSet = level;
}

// Loads the dispatcher and registers a facade before each test; the library is never closed, so a
// later dlopen returns the same loaded copy and its state carries over between tests.
class DispatcherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    library = dlopen((kor_test::libDir() + "/libcommon-logging-dispatcher.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    descriptor = static_cast<LoggingDispatcherDescriptor*>(dlsym(library, "logging_dispatcher_descriptor"));
    ASSERT_NE(descriptor, nullptr);
    // registerLogging fills getLogger and log as out-parameters, which is why they are checked
    // only after this call.
    descriptor->registerLogging(&facade, &notifyDestroyed, &setLogLevel, &getLogger, &log);
    ASSERT_NE(getLogger, nullptr);
    ASSERT_NE(log, nullptr);
    // Set before any logger is asked for: the dispatcher reads both variables at call time, and
    // with the threshold unset the default of 4 applies while a file is named.
    setenv(KOR_LOG_FILE_VARIABLE, path.c_str(), 1);
    unsetenv(KOR_LOG_THRESHOLD_VARIABLE);
  }
  void TearDown() override {
    // Without this a later test's registration would meet this facade still registered;
    // registered() returns 0 only after it.
    descriptor->unregisterLogging(&facade);
    unsetenv(KOR_LOG_FILE_VARIABLE);
    unsetenv(KOR_LOG_THRESHOLD_VARIABLE);
    // The path depends only on the process id, so every test shares it and must start from an
    // empty file.
    std::remove(path.c_str());
    // The library stays loaded: its state lives as long as the process, as in the applets.
  }
  // Looks up an exported test-only function by name; the result is null when the symbol is absent.
  template <typename F>
  F hook(const char* name) {
    return reinterpret_cast<F>(dlsym(library, name));
  }
  // Yields an empty string when the file does not exist, as happens before any line passes the
  // threshold.
  std::string written() {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // Only the address matters: it identifies this registration to registerLogging and
  // unregisterLogging.
  int facade = 0;
  void* library = nullptr;
  LoggingDispatcherDescriptor* descriptor = nullptr;
  LoggingDispatcherGetLogger getLogger = nullptr;
  LoggingDispatcherLog log = nullptr;
  const std::string path = "/tmp/kor-dispatcher-" + std::to_string(getpid()) + ".log";
};

TEST_F(DispatcherTest, NamesLoggersWithTheThresholdFromTheEnvironment) {
  void* a = nullptr;
  void* again = nullptr;
  void* b = nullptr;
  unsigned int level = 0;
  getLogger("dorn.wrapper.A", &a, &level);
  EXPECT_EQ(level, 4u);  // the default with a log file
  setenv(KOR_LOG_THRESHOLD_VARIABLE, "6", 1);
  // The threshold variable changed after A was first asked for, yet asking again returns 6, so the
  // level is taken from the environment on each request.
  getLogger("dorn.wrapper.A", &again, &level);
  EXPECT_EQ(level, 6u);
  getLogger("dorn.wrapper.B", &b, &level);
  EXPECT_EQ(a, again);  // one handle per name
  EXPECT_NE(a, b);
  unsetenv(KOR_LOG_FILE_VARIABLE);
  // Once the file variable is gone, the level handed out is 7 even though the threshold variable
  // still says 6.
  getLogger("dorn.wrapper.C", &b, &level);
  EXPECT_EQ(level, 7u);  // no file: nothing passes
}

// The threshold here is the default 4: level 3 is dropped, while level 9, which has no name, is
// written as LEVEL9; a length of 0 writes the whole text and 3 writes "abc".
TEST_F(DispatcherTest, WritesTheLinesItReceivesAtOrAboveTheThreshold) {
  void* handle = nullptr;
  unsigned int level = 0;
  getLogger("dorn.wrapper.KorFrameMosaic", &handle, &level);
  log(handle, 4, "thread-id=1|cannot retrieve QV id", 0, nullptr);
  log(handle, 5, "abcdef", 3, nullptr);  // a length cuts the text
  log(handle, 3, "below the threshold", 0, nullptr);
  log(handle, 9, "other level", 0, nullptr);
  EXPECT_EQ(written(),
            "WARNING dorn.wrapper.KorFrameMosaic: thread-id=1|cannot retrieve QV id\n"
            "ERROR dorn.wrapper.KorFrameMosaic: abc\n"
            "LEVEL9 dorn.wrapper.KorFrameMosaic: other level\n");
  // The file is looked up on each log call, so after this the line at level 6 reaches no file.
  unsetenv(KOR_LOG_FILE_VARIABLE);
  log(handle, 6, "nowhere", 0, nullptr);
  EXPECT_EQ(written().find("nowhere"), std::string::npos);
}

// registered() follows registration (1, then 0); setLevel answers 0 and calls back only for a name
// getLogger handed out, else -1; announceEnd calls notifyDestroyed and answers 0 only while
// registered.
TEST_F(DispatcherTest, TestHooksReachTheFacadesCallbacks) {
  auto registered = hook<int (*)()>("LoggingDispatcherTest_registered");
  auto setLevel = hook<int (*)(const char*, unsigned int)>("LoggingDispatcherTest_setLevel");
  auto announceEnd = hook<int (*)()>("LoggingDispatcherTest_announceEnd");
  ASSERT_TRUE(registered && setLevel && announceEnd);
  EXPECT_EQ(registered(), 1);
  void* handle = nullptr;
  unsigned int level = 0;
  getLogger("x", &handle, &level);
  EXPECT_EQ(setLevel("x", 5), 0);
  EXPECT_EQ(levelHandle, handle);
  EXPECT_EQ(levelSet, 5u);
  EXPECT_EQ(setLevel("never-asked", 5), -1);
  const int before = notified;
  EXPECT_EQ(announceEnd(), 0);
  EXPECT_EQ(notified, before + 1);
  descriptor->unregisterLogging(&facade);
  EXPECT_EQ(registered(), 0);
  EXPECT_EQ(announceEnd(), -1);
}

}  // namespace
