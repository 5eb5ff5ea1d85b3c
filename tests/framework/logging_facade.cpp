// The logging facade with and without a dispatcher: registration, loggers by handle,
// lines, thresholds set by the dispatcher, and the dispatcher's end.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "build_paths.h"
#include "framework/Logging.h"
#include "logging_fixture.h"

using dorn::tools::logging::Logger;
using dorn::tools::logging::Logging;

namespace {

// What the test dispatcher's hooks saw, and the answers they give.
struct Line {
  // The text is copied into a std::string so the checks do not depend on the caller's buffer after
  // the call.
  void* handle;
  unsigned int level;
  std::string text;
  unsigned int length;
  void* context;
};
// File-level globals because the hooks are plain function pointers with no user data; SetUp clears
// them before each test.
std::vector<Line> lines;
std::vector<std::string> askedNames;
// Only the addresses of these ints matter: they serve as the two opaque handles the dispatcher
// gives out.
int handleA = 0;
int handleB = 0;
Logger* loggerDuringRegistration = nullptr;

// "a…" names get handle A at level 4, everything else handle B at level 6.
void answerGetLogger(const char* name, void** handle, unsigned int* level) {
  askedNames.push_back(name);
  // An empty name has '\0' as first character and so goes to handle B.
  const bool a = name[0] == 'a';
  *handle = a ? static_cast<void*>(&handleA) : static_cast<void*>(&handleB);
  *level = a ? LOG_LEVEL_WARNING : LOG_LEVEL_CRITICAL;
}

void recordLine(void* handle, unsigned int level, const char* text, unsigned int length, void* context) {
  lines.push_back({handle, level, text, length, context});
}

class LoggingFacade : public kortest::FreshLoggingTest {
 protected:
  void SetUp() override {
    // The state outlives each test, so it is reset to defaults before the hooks are installed;
    // fillSlots true makes registration fill the facade's slots.
    state = kortest::testDispatcherState();
    ASSERT_NE(state, nullptr) << "test dispatcher missing: " << KOR_TEST_DISPATCHER_PATH;
    *state = TestDispatcherState{};
    state->fillSlots = true;
    state->getLogger = &answerGetLogger;
    state->log = &recordLine;
    lines.clear();
    askedNames.clear();
    loggerDuringRegistration = nullptr;
    kortest::FreshLoggingTest::SetUp();
  }
  // Must run before the first getLogger, which is where registration happens; the first test never
  // calls it and sees no registration.
  void useTestDispatcher() { root.linkLibrary("common-logging-dispatcher", KOR_TEST_DISPATCHER_PATH); }

  TestDispatcherState* state = nullptr;
};

TEST_F(LoggingFacade, WithoutDispatcherEveryNameGetsTheOneDefaultLogger) {
  Logger* first = Logging::getLogger("dorn.wrapper.KorFrameMosaic");
  EXPECT_EQ(Logging::getLogger("dorn.wrapper.FgQvWrapper"), first);
  EXPECT_EQ(first->handle(), nullptr);
  // The default logger enables LOG_THRESHOLD_DEFAULT but not CRITICAL.
  EXPECT_FALSE(first->isEnabled(LOG_LEVEL_CRITICAL));
  EXPECT_TRUE(first->isEnabled(LOG_THRESHOLD_DEFAULT));
  // With a null handle the line is dropped.
  Logging::log(nullptr, LOG_LEVEL_CRITICAL, "dropped", 0, nullptr);
  EXPECT_EQ(state->registerCalls, 0);
}

TEST_F(LoggingFacade, LibraryWithoutDescriptorLeavesLoggingOff) {
  // libbixrt.so offers no dispatcher descriptor, so every name keeps the default logger with no
  // handle.
  root.linkLibrary("common-logging-dispatcher", kor_test::libDir() + "/libbixrt.so");
  Logger* logger = Logging::getLogger("a");
  EXPECT_EQ(logger->handle(), nullptr);
  EXPECT_EQ(Logging::getLogger("b"), logger);
}

TEST_F(LoggingFacade, RegistersOnceWithTheSingletonAndItsCallbacks) {
  useTestDispatcher();
  Logging::getLogger("a");
  Logging::getLogger("b");
  EXPECT_EQ(state->registerCalls, 1);
  EXPECT_NE(state->registeredLogging, nullptr);
  EXPECT_EQ(state->notifyDestroyed, &Logging::notifyDispatcherDestroyed);
  EXPECT_EQ(state->setLogLevel, &Logging::setLogLevel);

  // The same object passed to registration is passed to unregistration.
  Logging::resetForTesting();  // what the facade's destructor does
  EXPECT_EQ(state->unregisterCalls, 1);
  EXPECT_EQ(state->unregisteredLogging, state->registeredLogging);
}

TEST_F(LoggingFacade, EnabledLineReachesTheDispatcherWithHandleTextNoLengthNoContext) {
  useTestDispatcher();
  Logger* logger = Logging::getLogger("a.logger");
  EXPECT_EQ(logger->handle(), &handleA);
  ASSERT_TRUE(logger->isEnabled(LOG_LEVEL_WARNING));
  DORN_LOG(logger, LOG_LEVEL_WARNING,
           "trying to set SDK parameter '" << 100 << "' on unknown process " << 1 << "!");
  // Logger b's threshold is CRITICAL, so this ERROR line is never sent and only one line is
  // recorded.
  DORN_LOG(Logging::getLogger("b"), LOG_LEVEL_ERROR, "below the threshold");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].handle, &handleA);
  EXPECT_EQ(lines[0].level, LOG_LEVEL_WARNING);
  EXPECT_EQ(lines[0].text,
            dorn::tools::logging::logLineText("trying to set SDK parameter '100' on unknown process 1!"));
  // The facade passes the text with length 0 and a null context.
  EXPECT_EQ(lines[0].length, 0u);
  EXPECT_EQ(lines[0].context, nullptr);
}

TEST_F(LoggingFacade, OneHandleForTwoNamesIsOneLoggerWithTheFirstLevel) {
  useTestDispatcher();
  Logger* first = Logging::getLogger("alpha");
  Logger* second = Logging::getLogger("another");  // same handle A
  // Loggers are kept by handle: the second name maps to handle A and gets the first logger, which
  // keeps the level given for the first name.
  EXPECT_EQ(first, second);
  EXPECT_EQ(first->logLevel(), LOG_LEVEL_WARNING);
  EXPECT_NE(Logging::getLogger("beta"), first);
  // The dispatcher is still asked for each name, even when a logger for its handle already exists.
  EXPECT_EQ((std::vector<std::string>{"alpha", "another", "beta"}), askedNames);  // asked every time
}

TEST_F(LoggingFacade, DispatcherSetsThresholdsByHandleOnly) {
  useTestDispatcher();
  Logger* a = Logging::getLogger("a");
  Logger* b = Logging::getLogger("b");
  int unknown = 0;
  // A handle that no logger has is ignored; each setLogLevel changes only the logger whose handle
  // matches.
  state->setLogLevel(&unknown, 1);
  EXPECT_EQ(a->logLevel(), LOG_LEVEL_WARNING);
  EXPECT_EQ(b->logLevel(), LOG_LEVEL_CRITICAL);
  state->setLogLevel(&handleB, LOG_LEVEL_ERROR);
  EXPECT_EQ(b->logLevel(), LOG_LEVEL_ERROR);
  EXPECT_EQ(a->logLevel(), LOG_LEVEL_WARNING);
}

TEST_F(LoggingFacade, AfterTheDispatchersEndNothingIsWrittenAndNewNamesGetTheDefault) {
  useTestDispatcher();
  Logger* before = Logging::getLogger("a");
  // After notifyDestroyed, new names get a fresh default logger with no handle, while the earlier
  // logger stays usable but writes nothing.
  state->notifyDestroyed();
  Logger* after = Logging::getLogger("another");
  EXPECT_NE(after, before);
  EXPECT_EQ(after->handle(), nullptr);
  EXPECT_EQ(after, Logging::getLogger("b"));
  ASSERT_TRUE(before->isEnabled(LOG_LEVEL_WARNING));  // still valid
  before->logLine(LOG_LEVEL_WARNING, "after the end");
  EXPECT_TRUE(lines.empty());
  Logging::resetForTesting();
  // Because the dispatcher announced its end, the reset does not call unregister.
  EXPECT_EQ(state->unregisterCalls, 0);  // it announced its end: not called again
}

// The dispatcher may ask for a logger from inside its registration, on the same thread.
TEST_F(LoggingFacade, CallBackDuringRegistrationPassesTheSingletonLock) {
  useTestDispatcher();
  // This getLogger runs on the registering thread while registration is in progress; it returns
  // only because the singleton lock lets that thread back in.
  state->duringRegister = [] { loggerDuringRegistration = Logging::getLogger("a.early"); };
  Logger* later = Logging::getLogger("a.later");
  ASSERT_NE(loggerDuringRegistration, nullptr);
  EXPECT_EQ(loggerDuringRegistration, later);
  EXPECT_EQ(state->registerCalls, 1);
}

// The dispatcher may announce its end from inside its unregistration.
TEST_F(LoggingFacade, EndAnnouncedWhileUnregisteringDoesNotRegisterAgain) {
  useTestDispatcher();
  // The end is announced inside unregistration; registerCalls staying at 1 shows it triggers no
  // new registration.
  state->duringUnregister = [] { kortest::testDispatcherState()->notifyDestroyed(); };
  Logging::getLogger("a");
  Logging::resetForTesting();
  EXPECT_EQ(state->unregisterCalls, 1);
  EXPECT_EQ(state->registerCalls, 1);
}

// A dispatcher that registers but fills neither slot is never called through them.
TEST_F(LoggingFacade, UnfilledSlotsAreNeverCalled) {
  useTestDispatcher();
  // Set before the first getLogger, so registration sees it and leaves both slots empty.
  state->fillSlots = false;
  Logger* logger = Logging::getLogger("a");
  EXPECT_EQ(state->registerCalls, 1);
  EXPECT_EQ(logger->handle(), nullptr);
  // Even with a known handle the line is dropped, because the log slot was never filled.
  Logging::log(&handleA, LOG_LEVEL_CRITICAL, "dropped", 0, nullptr);
  EXPECT_TRUE(lines.empty());
}

TEST_F(LoggingFacade, ThreadsAskingAtOnceGetOneSingletonAndOneLoggerPerHandle) {
  useTestDispatcher();
  // A lambda without captures converts to the plain function pointer the slot holds; every name
  // gets handle A.
  state->getLogger = [](const char*, void** handle, unsigned int* level) {
    *handle = &handleA;
    *level = LOG_LEVEL_WARNING;
  };
  std::vector<Logger*> seen(8, nullptr);
  std::vector<std::thread> threads;
  // Eight threads race on the first getLogger; each writes only its own element of seen, and all
  // are joined before it is read.
  for (std::size_t i = 0; i < seen.size(); ++i) {
    threads.emplace_back([&seen, i] { seen[i] = Logging::getLogger("a"); });
  }
  for (auto& thread : threads) {
    thread.join();
  }
  for (Logger* logger : seen) {
    EXPECT_EQ(logger, seen[0]);
  }
  EXPECT_EQ(seen[0]->handle(), &handleA);
  EXPECT_EQ(state->registerCalls, 1);
}

}  // namespace
