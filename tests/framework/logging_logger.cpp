// The logger: threshold, per-thread switch, line form, and no text built when disabled.
#include <gtest/gtest.h>
#include <pthread.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <thread>

#include "framework/Fg_Log.h"
#include "framework/Logger.h"
#include "logging_fixture.h"

using dorn::tools::logging::Logger;
using dorn::tools::logging::logLineText;

namespace {

// A default-built Logger has no handle, and its threshold sits above CRITICAL: none of the three
// system levels passes, but LOG_THRESHOLD_DEFAULT itself does.
TEST(Logger, DefaultThresholdPassesNoneOfTheSystemsLevels) {
  Logger logger;
  EXPECT_FALSE(logger.isEnabled(LOG_LEVEL_WARNING));
  EXPECT_FALSE(logger.isEnabled(LOG_LEVEL_ERROR));
  EXPECT_FALSE(logger.isEnabled(LOG_LEVEL_CRITICAL));
  EXPECT_TRUE(logger.isEnabled(LOG_THRESHOLD_DEFAULT));
  EXPECT_EQ(logger.handle(), nullptr);
}

// A level passes when it is at or above the threshold. With the threshold at ERROR, WARNING fails
// while ERROR and CRITICAL pass, and lowering it to WARNING lets WARNING through. destroy must
// accept a null pointer.
TEST(Logger, ThresholdIsTheLowestLevelThatPasses) {
  int handle = 0;
  Logger* logger = Logger::create(&handle, LOG_LEVEL_ERROR);
  EXPECT_EQ(logger->handle(), &handle);
  EXPECT_FALSE(logger->isEnabled(LOG_LEVEL_WARNING));
  EXPECT_TRUE(logger->isEnabled(LOG_LEVEL_ERROR));
  EXPECT_TRUE(logger->isEnabled(LOG_LEVEL_CRITICAL));
  logger->setLogLevel(LOG_LEVEL_WARNING);
  EXPECT_TRUE(logger->isEnabled(LOG_LEVEL_WARNING));
  Logger::destroy(logger);
  Logger::destroy(nullptr);
}

// setEnabled answers the calling thread's previous state. Trace: on → false returns true; off →
// false returns false; off → true returns false; on → true returns true.
TEST(Logger, SetEnabledSwitchesTheCallingThreadOnlyAndAnswersItsPreviousState) {
  Logger logger(nullptr, LOG_LEVEL_WARNING);
  EXPECT_TRUE(logger.setEnabled(false));
  EXPECT_FALSE(logger.isEnabled(LOG_LEVEL_CRITICAL));
  bool otherThread = false;
  // join() runs before the check, so the other thread's write to otherThread is finished. That
  // thread was never switched off and still passes WARNING.
  std::thread([&] { otherThread = logger.isEnabled(LOG_LEVEL_WARNING); }).join();
  EXPECT_TRUE(otherThread);

  EXPECT_FALSE(logger.setEnabled(false));  // already off: nothing changes
  EXPECT_FALSE(logger.isEnabled(LOG_LEVEL_WARNING));
  EXPECT_FALSE(logger.setEnabled(true));
  EXPECT_TRUE(logger.isEnabled(LOG_LEVEL_WARNING));
  EXPECT_TRUE(logger.setEnabled(true));
}

// The line is "thread-id=", then pthread_self() as an unsigned 64-bit decimal, then "|", then the
// message.
TEST(Logger, LineIsThreadIdBarAndMessage) {
  const std::string expected =
      "thread-id=" + std::to_string(static_cast<std::uint64_t>(pthread_self())) + "|cannot retrieve QV id";
  EXPECT_EQ(logLineText("cannot retrieve QV id"), expected);
  std::string otherThread;
  std::uint64_t otherId = 0;
  // The second thread gets its own id in its line, so the id is taken from the thread that builds
  // the line.
  std::thread([&] {
    otherThread = logLineText("x");
    otherId = static_cast<std::uint64_t>(pthread_self());
  }).join();
  EXPECT_EQ(otherThread, "thread-id=" + std::to_string(otherId) + "|x");
}

// Counts how often it is written into a stream.
struct Counted {
  int* count;
};
// Each time the message expression is actually streamed, the counter goes up by one. The tests
// below use it to see whether DORN_LOG evaluated its message at all.
std::ostream& operator<<(std::ostream& out, const Counted& counted) {
  ++*counted.count;
  return out << "counted";
}

// The fixture resets the logging facade and points the install root at a temporary folder for each
// test.
class LoggerText : public kortest::FreshLoggingTest {};

// A level below the threshold, a logger switched off for this thread, and a null logger each leave
// the message unevaluated. Only a passing logger formats it, exactly once.
TEST_F(LoggerText, NothingIsFormattedUnlessTheLoggerPasses) {
  int formatted = 0;
  Logger quiet;  // threshold 7
  DORN_LOG(&quiet, LOG_LEVEL_CRITICAL, "value " << Counted{&formatted});
  EXPECT_EQ(formatted, 0);

  Logger loud(nullptr, LOG_LEVEL_WARNING);
  loud.setEnabled(false);
  DORN_LOG(&loud, LOG_LEVEL_WARNING, "value " << Counted{&formatted});
  EXPECT_EQ(formatted, 0);

  const Logger* none = nullptr;
  DORN_LOG(none, LOG_LEVEL_WARNING, "value " << Counted{&formatted});
  EXPECT_EQ(formatted, 0);

  loud.setEnabled(true);
  DORN_LOG(&loud, LOG_LEVEL_WARNING, "value " << Counted{&formatted});
  EXPECT_EQ(formatted, 1);
}

// Each trace appends its text and a newline, so an empty trace gives a bare "\n". A second Fg_Log
// on the same path appends rather than truncates. A path that cannot be opened leaves isOpen
// false, and its traces are dropped without failing.
TEST(Fg_Log, AppendsOneLinePerTraceAndIgnoresAFileItCannotOpen) {
  kortest::TemporaryRoot folder;
  const std::string path = folder.path() + "/trace.txt";
  {
    Fg_Log trace(path);
    ASSERT_TRUE(trace.isOpen());
    trace.trace("first");
    trace.trace("");
  }
  // The temporary is destroyed at the end of this statement, before the file is read back.
  Fg_Log(path).trace("again");
  std::ifstream in(path, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "first\n\nagain\n");

  Fg_Log directory(folder.path());  // a directory in place of a file
  EXPECT_FALSE(directory.isOpen());
  directory.trace("dropped");
}

}  // namespace
