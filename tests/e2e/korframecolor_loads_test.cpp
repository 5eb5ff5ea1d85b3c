// libKorFrameColor as the SDK loads it: the factory with and without default values, its
// identity, its catalogue of SDK parameters, its record tree, and a design without events.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "entry_session.h"
#include "scratch_dir.h"

namespace {

using kor_test::ScopedChdir;
using kor_test::ScopedEnv;
using kor_test::Session;

// Every test here loads this path, except the design test at the end, which loads a copy of the
// same library from a scratch folder.
const std::string kColorPath = KOR_LIB_DIR "/libKorFrameColor.so";
// The catalogue size that Fg_getNrOfParameter reports. Valid indices run from 0 to 161, so 162 is
// the first refused index, and the design test expects the same count after the events are
// removed.
constexpr int kParameterCount = 162;

// Records below and including `record` that are not groups.
int countParameterRecords(const RegisterInfo* record) {
  // A non-group record counts as one. A group adds nothing itself, only the records below it. For
  // example, a group holding two parameters and an empty group gives 2.
  if (record->kind != RI_KIND_GROUP) return 1;
  int count = 0;
  for (int i = 0; i < record->value.group.childCount; ++i)
    count += countParameterRecords(record->value.group.children[i]);
  return count;
}

class KorFrameColorLoads : public ::testing::Test {
 protected:
  // Resetting the mock runtime first means every test starts with an empty journal. The session is
  // built but not started, so each test picks its own start flags.
  void SetUp() override {
    MoxTest_reset();
    session = std::make_unique<Session>(kColorPath);
  }
  // The session is destroyed before the second reset, so anything it writes while closing is
  // cleared as well.
  void TearDown() override {
    session.reset();
    MoxTest_reset();
  }
  const MoxAppletExports& fn() const { return session->fn(); }
  Fg_Struct_s* fg() const { return session->fg(); }

  // A nullptr value unsets the variable while the fixture lives. These members come before
  // `session`, so they are set before it is built and restored only after it is destroyed.
  ScopedEnv external{"__DORN_FORCE_EXTERNAL_BIX", nullptr};
  ScopedEnv dra{"DORN_ENABLE_DRA", nullptr};
  ScopedEnv dqva{"DORN_ENABLE_DQVA", nullptr};
  std::unique_ptr<Session> session;
};

TEST_F(KorFrameColorLoads, StdEntryWithAndWithoutDefaultValues) {
  // Bit 0 is set, so the default values are not applied, as the comment below explains.
  ASSERT_EQ(session->start(1), 0);
  EXPECT_EQ(session->applet->startError, 0);
  ASSERT_NE(fg(), nullptr);
  int32_t pixelFormat = 0;
  EXPECT_EQ(fn().Fg_getParameterWithType(fg(), fn().Fg_getParameterIdByName(fg(), "FG_PIXELFORMAT"),
                                         &pixelFormat, 0, VALTYPE_INT32),
            0);
  EXPECT_EQ(pixelFormat, 1025);  // RGB8, the start value
  session->stop();

  // With bit 0 clear the default values reach the design through the handlers.
  MoxTest_clearJournal();
  // The journal was cleared just before this, so writesOf sees only what this start writes:
  // exactly one "0" written to the LUT enable.
  Session withDefaults(kColorPath);
  ASSERT_EQ(withDefaults.start(0), 0);
  EXPECT_EQ(withDefaults.applet->startError, 0);
  EXPECT_EQ(moxtest::writesOf("Device1_Process0_LookupTable_EnableLUT_Value"), std::vector<std::string>{"0"});
  int32_t lutEnable = -1;
  // 12030 is the identifier of FG_LUT_ENABLE, as the next test checks through
  // Fg_getParameterIdByName.
  EXPECT_EQ(withDefaults.fn().Fg_getParameterWithType(withDefaults.fg(), 12030, &lutEnable, 0, VALTYPE_INT32),
            0);
  EXPECT_EQ(lutEnable, 0);
}

TEST_F(KorFrameColorLoads, KnowsItsParametersByIndexNameAndIdentifier) {
  ASSERT_EQ(session->start(1), 0);
  ASSERT_EQ(fn().Fg_getNrOfParameter(fg()), kParameterCount);
  EXPECT_STREQ(fn().Fg_getParameterName(fg(), 0), "FG_TIMEOUT");
  EXPECT_EQ(fn().Fg_getParameterId(fg(), 0), 600);
  EXPECT_STREQ(fn().Fg_getParameterName(fg(), 161), "FG_TRIGGER_OUTPUT_EVENT_SELECT");
  EXPECT_EQ(fn().Fg_getParameterId(fg(), 161), 300242);
  EXPECT_EQ(fn().Fg_getParameterIdByName(fg(), "FG_TRIGGER_OUTPUT_EVENT_SELECT"), 300242);
  EXPECT_EQ(fn().Fg_getParameterIdByName(fg(), "FG_LUT_ENABLE"), 12030);

  // One past the last index is refused.
  EXPECT_EQ(fn().Fg_getParameterName(fg(), 162), nullptr);
  // The name lookup returns null, so the reason for the refusal is read from lastError.
  EXPECT_EQ(session->lastError(), ERR_BAD_ARGUMENT);
  // Here the error code comes back in place of an identifier.
  EXPECT_EQ(fn().Fg_getParameterId(fg(), 162), ERR_BAD_ARGUMENT);

  // The description of the last parameter, through FG_PARAM_DESCR (24114, not in the list).
  char text[256] = "FG_TRIGGER_OUTPUT_EVENT_SELECT";
  // The buffer carries the parameter's name in and receives its description out, so it must be
  // large enough for the text.
  EXPECT_EQ(fn().Fg_getParameterWithType(fg(), 24114, text, 0, VALTYPE_STRING), 0);
  EXPECT_STREQ(text, "Select the pulse form generator for event monitoring.");
}

TEST_F(KorFrameColorLoads, RecordTreeHoldsItsParameterRecords) {
  ASSERT_EQ(session->start(1), 0);
  // Index 0 gives the head of a list of top-level records linked through `next`. Each one is
  // counted recursively.
  const RegisterInfo* head = fn().Fg_getParameterInfo(fg(), 0);
  ASSERT_NE(head, nullptr);
  EXPECT_STREQ(head->displayName, "Miscellaneous");
  int records = 0;
  for (const RegisterInfo* top = head; top != nullptr; top = top->next) records += countParameterRecords(top);
  EXPECT_EQ(records, 155);
}

TEST(KorFrameColorInfo, IdentityAndSymbolicValues) {
  // Loads the library without starting a session, so the info queries reach it directly.
  kor_test::AppletLibrary library(kColorPath);
  ASSERT_TRUE(library.loaded());
  const char* text = nullptr;
  EXPECT_EQ(library.info(0x1050, 0, 0, nullptr, &text), 0);
  EXPECT_STREQ(text, "KorFrameColor");
  EXPECT_EQ(library.info(0x1070, 0, 0, nullptr, &text), 0);
  EXPECT_STREQ(text, "2.1.2.5.20180719.015153");
  EXPECT_EQ(library.info(0x1020, 0, 0, nullptr, &text), 0);
  EXPECT_STREQ(text,
               "class=standard,family=korvane,type=single,sensortype=area,color=rgb,interface=cxp,lag=1");
  EXPECT_EQ(library.info(0x880, 0, 0, nullptr, nullptr), 1877);
  EXPECT_EQ(library.info(0x350, 0, 0, nullptr, nullptr), 1);
  EXPECT_EQ(library.info(0xb00, 0, 0, nullptr, nullptr), 1);
  EXPECT_EQ(library.info(0x1260, 0, 5, nullptr, nullptr), 10);
  EXPECT_EQ(library.info(0x1234, 0, 0, nullptr, nullptr), ERR_UNSUPPORTED);

  struct Symbol {
    const char* name;
    int value;
  };
  // Code 0x1100 maps a name to its value. Matching is case-sensitive, so "fg_col42" is refused,
  // and a name the library does not know, such as "BayerGR8", is refused too.
  const Symbol symbols[] = {{"FG_COL42", 9},
                            {"RGB16", 1029},
                            {"NOT_BYPASS_GPI_3", 23},
                            {"TRGINSRC_FRONT_GPI_3", 19},
                            {"TS_SYNC_STOP", 2},
                            {"LUT_IMPLEMENTATION_KNEELUT", 1},
                            {"fg_col42", ERR_BAD_ARGUMENT},
                            {"BayerGR8", ERR_BAD_ARGUMENT}};
  for (const Symbol& s : symbols) {
    // The const_cast is needed because info takes a non-const pointer. The streamed name
    // identifies the failing entry.
    EXPECT_EQ(library.info(0x1100, 0, 0, const_cast<char*>(s.name), nullptr), s.value) << s.name;
  }
}

// The lines of a log file that the catalogue writes.
std::vector<std::string> catalogueWarnings(const std::string& logFile) {
  // Only the catalogue's "cannot retrieve" lines are kept, so other log lines do not change the
  // count.
  return kor_test::linesContaining(logFile, "cannot retrieve");
}

TEST(KorFrameColorDesign, WithoutEventsItWarnsOncePerPairAndStillLoads) {
  MoxTest_reset();
  kor_test::ScratchDir dir;
  std::istringstream design(kor_test::readFile(KOR_SOURCE_DIR "/applets/KorFrameColor/KorFrameColor.design"));
  std::string withoutEvents;
  for (std::string line; std::getline(design, line);)
    if (line.rfind("event ", 0) != 0) withoutEvents += line + "\n";
  dir.write("KorFrameColor.bix", withoutEvents);
  // A fresh copy of the library, so that its logging reaches this test's log file; kept loaded
  // to the end of the process, as the SDK keeps an applet library.
  const std::string copy = dir.path("libKorFrameColorCopy.so");
  std::filesystem::copy_file(kColorPath, copy);
  // The copy stays open with RTLD_LOCAL and is never closed.
  ASSERT_NE(dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL), nullptr) << dlerror();
  const std::string logFile = dir.path("log.txt");

  // These are restored in reverse order when the scope ends. `session` is declared last, so it is
  // destroyed before the folder and the variables are restored.
  ScopedChdir into(dir.path(""));
  ScopedEnv external("__DORN_FORCE_EXTERNAL_BIX", "1");
  ScopedEnv root("DORNDIR5", KOR_BUILD_DIR);
  ScopedEnv log("KOR_LOG_FILE", logFile.c_str());
  ScopedEnv level("KOR_LOG_THRESHOLD", "4");
  ScopedEnv dra("DORN_ENABLE_DRA", nullptr);
  ScopedEnv dqva("DORN_ENABLE_DQVA", nullptr);
  Session session(copy);
  ASSERT_EQ(session.start(1), 0);

  const std::vector<std::string> lines = catalogueWarnings(logFile);
  // One warning for each internal event without an event id. The first and last lines are matched
  // for their names, then every line for its form.
  ASSERT_EQ(lines.size(), 32u);
  const std::regex form(
      "^WARNING dorn\\.wrapper\\.KorFrameColor: thread-id=[0-9]+\\|cannot retrieve event id for internal "
      "event: '(.*)'$");
  std::smatch match;
  ASSERT_TRUE(std::regex_match(lines.front(), match, form)) << lines.front();
  EXPECT_EQ(match[1], "Device1_Process0_Overflow_Overflow");
  ASSERT_TRUE(std::regex_match(lines.back(), match, form)) << lines.back();
  EXPECT_EQ(match[1], "Device1_Process1_Trigger_Monitoring_MonitoringEvents_Cam0OutputEvent");
  for (const std::string& line : lines) EXPECT_TRUE(std::regex_match(line, form)) << line;

  EXPECT_EQ(session.fn().Fg_getNrOfParameter(session.fg()), kParameterCount);
  // Without events the overflow name has no mask: the call returns 0 and records ERR_BAD_ARGUMENT.
  EXPECT_EQ(session.fn().Fg_getEventMask(session.fg(), "FG_OVERFLOW_CAM0"), 0u);
  EXPECT_EQ(session.lastError(), ERR_BAD_ARGUMENT);
  // A final reset so nothing this test left in the mock reaches later tests.
  MoxTest_reset();
}

}  // namespace
