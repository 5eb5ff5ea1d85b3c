// The catalogue of libKorFrameMosaic through its exports: the parameter list, the direct-access
// names, and the warnings about design names and events that a design lacks.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "entry_session.h"
#include "scratch_dir.h"

namespace {

using kor_test::ScopedChdir;
using kor_test::ScopedEnv;
using kor_test::Session;

std::string deliverableDesign() {
  return kor_test::readFile(KOR_SOURCE_DIR "/applets/KorFrameMosaic/KorFrameMosaic.design");
}

// The design text without the lines that `drop` matches.
std::string withoutLines(const std::string& design, const std::regex& drop) {
  std::istringstream in(design);
  std::string out, line;
  while (std::getline(in, line))
    if (!std::regex_search(line, drop)) out += line + "\n";
  return out;
}

// The lines of a log file that the catalogue writes.
std::vector<std::string> catalogueWarnings(const std::string& logFile) {
  return kor_test::linesContaining(logFile, "cannot retrieve");
}

// Starts a fresh copy of the library (its logging facade not yet made) on `design`, loaded from
// the working folder, with the stand-in dispatcher writing to log.txt at `threshold`.
class CatalogueWarnings : public ::testing::Test {
 protected:
  void startOn(const std::string& design, const char* threshold = "4") {
    dir.write("KorFrameMosaic.bix", design);
    const std::string copy = dir.path("libKorFrameMosaicCopy.so");
    std::filesystem::copy_file(kor_test::kMosaicPath, copy);
    // Kept loaded to the end of the process, as the SDK keeps an applet library: its logging
    // facade and the loggers it made stay reachable.
    ASSERT_NE(dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL), nullptr) << dlerror();
    ScopedChdir into(dir.path(""));
    ScopedEnv external("__DORN_FORCE_EXTERNAL_BIX", "1");
    ScopedEnv root("DORNDIR5", KOR_BUILD_DIR);
    ScopedEnv log("KOR_LOG_FILE", logFile.c_str());
    ScopedEnv level("KOR_LOG_THRESHOLD", threshold);
    ScopedEnv dra("DORN_ENABLE_DRA", nullptr);
    ScopedEnv dqva("DORN_ENABLE_DQVA", nullptr);
    session = std::make_unique<Session>(copy);
    ASSERT_EQ(session->start(), 0);
  }

  kor_test::ScratchDir dir;
  const std::string logFile = dir.path("log.txt");
  std::unique_ptr<Session> session;
};

TEST_F(CatalogueWarnings, TheDeliverableDesignResolvesEveryNameAndPair) {
  startOn(deliverableDesign());
  EXPECT_EQ(catalogueWarnings(logFile), std::vector<std::string>{});
  EXPECT_EQ(session->fn().Fg_getEventMask(session->fg(), "FG_TRIGGER_OUTPUT_CAM0"), uint64_t{1} << 31);
}

TEST_F(CatalogueWarnings, OneLinePerMissingEventPairThenPerUnresolvedName) {
  const std::string design = withoutLines(
      deliverableDesign(), std::regex("^event |^param (Device1_Process0_Buffer_0_YMirror|"
                                      "Device1_Process1_Trigger_TriggerCam0_OutputEvent_Select_Select) "));
  startOn(design);

  const std::vector<std::string> lines = catalogueWarnings(logFile);
  ASSERT_EQ(lines.size(), 34u);
  const std::regex form("^WARNING dorn\\.wrapper\\.KorFrameMosaic: thread-id=[0-9]+\\|cannot retrieve (.*)$");
  std::vector<std::string> texts;
  for (const std::string& line : lines) {
    std::smatch match;
    ASSERT_TRUE(std::regex_match(line, match, form)) << line;
    texts.push_back(match[1]);
  }
  EXPECT_EQ(texts[0], "event id for internal event: 'Device1_Process0_Overflow_Overflow'");
  EXPECT_EQ(texts[1],
            "event id for internal event: 'Device1_Process1_Trigger_Monitoring_FVALEvents_Cam0_FrameStart'");
  EXPECT_EQ(
      texts[31],
      "event id for internal event: 'Device1_Process1_Trigger_Monitoring_MonitoringEvents_Cam0OutputEvent'");
  EXPECT_EQ(texts[32], "QV id for QV parameter: 'Device1_Process0_Buffer_0_YMirror'");
  EXPECT_EQ(texts[33],
            "QV id for QV parameter: 'Device1_Process1_Trigger_TriggerCam0_OutputEvent_Select_Select'");

  // The object is made all the same; without events its event queries find nothing.
  EXPECT_EQ(session->fn().Fg_getNrOfParameter(session->fg()), 161);
  EXPECT_EQ(session->fn().Fg_getEventMask(session->fg(), "FG_OVERFLOW_CAM0"), 0u);
  EXPECT_EQ(session->lastError(), ERR_BAD_ARGUMENT);
}

TEST_F(CatalogueWarnings, AtTheDefaultThresholdNothingIsWritten) {
  startOn(withoutLines(deliverableDesign(), std::regex("^event |^param Device1_Process0_Buffer_0_YMirror ")),
          "7");
  EXPECT_EQ(catalogueWarnings(logFile), std::vector<std::string>{});
  EXPECT_EQ(session->fn().Fg_getNrOfParameter(session->fg()), 161);
}

// The library as the SDK loads it, with the direct-access switches as given.
class CatalogueExports : public ::testing::Test {
 protected:
  void start(const char* dra, const char* dqva) {
    ScopedEnv external("__DORN_FORCE_EXTERNAL_BIX", nullptr);
    ScopedEnv draSwitch("DORN_ENABLE_DRA", dra);
    ScopedEnv dqvaSwitch("DORN_ENABLE_DQVA", dqva);
    session = std::make_unique<Session>();
    ASSERT_EQ(session->start(), 0);
  }
  int count() { return session->fn().Fg_getNrOfParameter(session->fg()); }
  std::string name(int index) {
    const char* text = session->fn().Fg_getParameterName(session->fg(), index);
    return text ? text : "(null)";
  }
  int id(int index) { return session->fn().Fg_getParameterId(session->fg(), index); }
  int idByName(const std::string& n) {
    return session->fn().Fg_getParameterIdByName(session->fg(), n.c_str());
  }

  std::unique_ptr<Session> session;
};

TEST_F(CatalogueExports, TheSdkListsTheParametersByIndex) {
  start(nullptr, nullptr);
  ASSERT_EQ(count(), 161);
  EXPECT_EQ(name(0), "FG_TIMEOUT");
  EXPECT_EQ(id(0), 600);
  EXPECT_EQ(name(49), "FG_WIDTH");
  EXPECT_EQ(id(49), 100);
  EXPECT_EQ(name(160), "FG_TRIGGER_OUTPUT_EVENT_SELECT");
  EXPECT_EQ(id(160), 300242);
  EXPECT_EQ(session->lastError(), 0);
  EXPECT_EQ(name(161), "(null)");
  EXPECT_EQ(session->lastError(), ERR_BAD_ARGUMENT);
  EXPECT_EQ(idByName("FG_TIMEOUT"), 600);
  EXPECT_EQ(session->lastError(), 0);
  EXPECT_EQ(idByName("DRA_RawStatus8"), ERR_BAD_ARGUMENT);
}

TEST_F(CatalogueExports, DirectAccessNamesFollowWithoutAGap) {
  start("True", "yes");
  const int total = count();
  ASSERT_GT(total, 171);

  // The design's ten raw registers, in register order, with their handles above 1000000.
  const char* registers[] = {"RawStatus8",   "RawControl8", "RawStatus16",  "RawControl16", "RawStatus32",
                             "RawControl32", "RawStatus33", "RawControl33", "RawStatus64",  "RawControl64"};
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(registers[i]);
    EXPECT_EQ(name(161 + i), std::string("DRA_") + registers[i]);
    EXPECT_EQ(id(161 + i), DRA_ID_OFFSET + 4096 + i + 1);
    EXPECT_EQ(idByName(name(161 + i)), id(161 + i));
  }

  // Then the inner handle's scalar parameters, in byte order; tables are not offered. The
  // identifier queries do not resolve these names: only the record tree carries their identifiers.
  std::vector<std::string> dqva;
  for (int i = 171; i < total; ++i) dqva.push_back(name(i));
  EXPECT_TRUE(std::is_sorted(dqva.begin(), dqva.end()));
  const std::set<std::string> offered(dqva.begin(), dqva.end());
  EXPECT_EQ(offered.size(), dqva.size());
  EXPECT_EQ(offered.count("DQVA_Device1_Process0_Buffer_0_SensorWidth"), 1u);
  EXPECT_EQ(offered.count("DQVA_Device1_Process0_AppletProperties_AppletUid"), 1u);
  EXPECT_EQ(offered.count("DQVA_Device1_Process0_LookupTable_R_LUTcontent"), 0u);
  for (const std::string& n : dqva) ASSERT_EQ(n.compare(0, 5, "DQVA_"), 0) << n;
  EXPECT_EQ(id(171), ERR_BAD_ARGUMENT);
  EXPECT_EQ(idByName(dqva.front()), ERR_BAD_ARGUMENT);
  EXPECT_EQ(name(total), "(null)");
}

TEST_F(CatalogueExports, SwitchWordsOtherThanTheFourLeaveTheModesOff) {
  for (const char* word : {"yes ", "0", "enabled", ""}) {
    SCOPED_TRACE(word);
    start(word, word);
    EXPECT_EQ(count(), 161);
    session.reset();
  }
}

}  // namespace
