// The facade with the stand-in dispatcher under a temporary install root: lines reach the
// file it writes, it sets thresholds by name and announces its end.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <type_traits>

#include "build_paths.h"
#include "framework/Logging.h"
#include "logging/logging_dispatcher.h"
#include "logging_fixture.h"

using dorn::tools::logging::Logger;
using dorn::tools::logging::Logging;

namespace {

// Both sides of the protocol name the same function types.
using FacadeDescriptor = dorn::tools::logging::LoggingDispatcherDescriptor;
// Compile-time checks that the facade's descriptor and the dispatcher's global descriptor declare
// the same function types, so a signature change on either side fails to build.
static_assert(std::is_same_v<decltype(FacadeDescriptor::registerLogging),
                             decltype(::LoggingDispatcherDescriptor::registerLogging)>);
static_assert(std::is_same_v<decltype(FacadeDescriptor::unregisterLogging),
                             decltype(::LoggingDispatcherDescriptor::unregisterLogging)>);

const std::string kStandIn = kor_test::libDir() + "/libcommon-logging-dispatcher.so";

class StandInDispatcher : public kortest::FreshLoggingTest {
 protected:
  void SetUp() override {
    // The library is opened directly so its test hooks can be reached through dlsym; linkLibrary
    // then places it under the temporary root where the facade looks for the dispatcher.
    standIn = dlopen(kStandIn.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(standIn, nullptr) << dlerror();
    root.linkLibrary("common-logging-dispatcher", kStandIn);
    logFile = root.path() + "/log.txt";
    // Both variables are set before the base SetUp; the threshold variable is cleared so a value
    // from the environment cannot change the levels the tests expect.
    setenv(KOR_LOG_FILE_VARIABLE, logFile.c_str(), 1);
    unsetenv(KOR_LOG_THRESHOLD_VARIABLE);
    kortest::FreshLoggingTest::SetUp();
  }
  template <typename Function>
  Function hook(const char* name) {
    // dlsym gives null for a name the library does not export, which the callers assert against.
    return reinterpret_cast<Function>(dlsym(standIn, name));
  }
  // Reads the whole log file in binary mode, so line endings are compared exactly; an unopenable
  // file reads as empty.
  std::string written() const {
    std::ifstream in(logFile, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  void* standIn = nullptr;
  std::string logFile;
  kortest::SavedEnvironment savedFile{KOR_LOG_FILE_VARIABLE};
  kortest::SavedEnvironment savedThreshold{KOR_LOG_THRESHOLD_VARIABLE};
};

TEST_F(StandInDispatcher, WarningOfTheAppletLoggerReachesTheFile) {
  Logger* logger = Logging::getLogger("dorn.wrapper.KorFrameMosaic");
  ASSERT_NE(logger->handle(), nullptr);
  EXPECT_EQ(logger->logLevel(), LOG_LEVEL_WARNING);
  DORN_LOG(logger, LOG_LEVEL_WARNING,
           "cannot retrieve QV id for QV parameter: '"
               << "Device1_Process0_Buffer_0_SensorWidth"
               << "'");
  // Expected form: the level word, the logger name and a colon, then the text passed through
  // logLineText, then a newline.
  EXPECT_EQ(written(),
            "WARNING dorn.wrapper.KorFrameMosaic: " +
                dorn::tools::logging::logLineText(
                    "cannot retrieve QV id for QV parameter: 'Device1_Process0_Buffer_0_SensorWidth'") +
                "\n");
}

TEST_F(StandInDispatcher, ThresholdSetByNameAndTheEndOfTheDispatcher) {
  Logger* logger = Logging::getLogger("dorn.wrapper.KorFrameMosaic");
  auto setLevel = hook<int (*)(const char*, unsigned int)>("LoggingDispatcherTest_setLevel");
  auto announceEnd = hook<int (*)()>("LoggingDispatcherTest_announceEnd");
  ASSERT_NE(setLevel, nullptr);
  ASSERT_NE(announceEnd, nullptr);
  // setLevel answers 0 on success; with the threshold raised to CRITICAL, ERROR lines are no
  // longer enabled.
  ASSERT_EQ(setLevel("dorn.wrapper.KorFrameMosaic", LOG_LEVEL_CRITICAL), 0);
  EXPECT_EQ(logger->logLevel(), LOG_LEVEL_CRITICAL);
  EXPECT_FALSE(logger->isEnabled(LOG_LEVEL_ERROR));

  // After announceEnd new names get no handle, and a critical line from the earlier logger leaves
  // the file empty.
  ASSERT_EQ(announceEnd(), 0);
  EXPECT_EQ(Logging::getLogger("dorn.wrapper.Other")->handle(), nullptr);
  logger->logLine(LOG_LEVEL_CRITICAL, "after the end");
  EXPECT_EQ(written(), "");
}

}  // namespace
