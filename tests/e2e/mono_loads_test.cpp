// libKorFrameMono as the SDK loads it: the parameters it knows by index, name and identifier,
// the raw registers of a design given on disk, its events, its identity answers and the
// 160 MHz generator period that its default values leave in the design.
#include <gtest/gtest.h>

#include <cstdint>
#include <regex>
#include <sstream>
#include <string>

#include "deliverables.h"
#include "dra_session.h"
#include "entry_applet.h"
#include "entry_session.h"
#include "scratch_dir.h"

namespace {

using kor_test::ScopedChdir;
using kor_test::ScopedEnv;
using kor_test::Session;

constexpr int kFramesPerSecond = 90;        // FG_TRIGGER_FRAMESPERSECOND
constexpr int kSimulatorMode = 200328;      // FG_CAMERASIMULATOR_SELECT_MODE
constexpr int kSimulatorFrameGap = 200325;  // FG_CAMERASIMULATOR_FRAME_GAP

const std::string& libraryPath() {
  static const std::string path = kor_test::libraryPath("KorFrameMono");
  return path;
}

std::string monoDesign() {
  return kor_test::readFile(KOR_SOURCE_DIR "/applets/KorFrameMono/KorFrameMono.design");
}

// The design with its raw registers replaced by `registers` (lines of the design file), which
// stand where the design's own stood, before its closing line.
std::string withRegisters(const std::string& registers) {
  std::istringstream in(monoDesign());
  std::string out;
  for (std::string line; std::getline(in, line);) {
    if (line == "end") out += registers;
    if (line.compare(0, 9, "register ") != 0) out += line + "\n";
  }
  return out;
}

// A session of the library started without its default values, with the direct-access switches
// as given (off: null); the design from the working folder where a test has set
// "__DORN_FORCE_EXTERNAL_BIX".
std::unique_ptr<dra_test::DirectAccessSession> startMono(const char* draWord = nullptr) {
  auto session = std::make_unique<dra_test::DirectAccessSession>(draWord, nullptr, libraryPath());
  EXPECT_EQ(session->startResult, 0);
  return session;
}

TEST(MonoSession, KnowsItsParametersByIndexNameAndIdentifier) {
  ScopedEnv external("__DORN_FORCE_EXTERNAL_BIX", nullptr);
  auto session = startMono();
  ASSERT_EQ(session->count(), 156);
  EXPECT_EQ(session->name(0), "FG_TIMEOUT");
  EXPECT_EQ(session->id(0), 600);
  EXPECT_EQ(session->name(155), "FG_TRIGGER_OUTPUT_EVENT_SELECT");
  EXPECT_EQ(session->id(155), 300242);
  EXPECT_EQ(session->lastError(), 0);
  EXPECT_EQ(session->name(156), "(null)");
  EXPECT_EQ(session->lastError(), ERR_BAD_ARGUMENT);

  EXPECT_EQ(session->idByName("FG_WIDTH"), 100);
  EXPECT_EQ(session->idByName("FG_LUT_VALUE"), 300001);
  // Names are compared as they stand; the description pseudo-parameter has no catalogue entry,
  // and the colour tables of the other area-scan applets are not here.
  for (const char* missing : {"fg_width", "FG_PARAM_DESCR", "FG_LUT_VALUE_RED", "FG_SCALINGFACTOR_RED"}) {
    EXPECT_EQ(session->idByName(missing), ERR_BAD_ARGUMENT) << missing;
    EXPECT_EQ(session->lastError(), ERR_BAD_ARGUMENT) << missing;
  }
}

TEST(MonoSession, EventFiveIsTheOverflowWithMaskThirtyTwo) {
  ScopedEnv external("__DORN_FORCE_EXTERNAL_BIX", nullptr);
  auto session = startMono();
  const auto& fn = session->fn();
  EXPECT_EQ(fn.Fg_getEventMask(session->fg(), "FG_OVERFLOW_CAM0"), uint64_t{32});
  EXPECT_EQ(fn.Fg_getEventMask(session->fg(), "Device1_Process0_Overflow_Overflow"), uint64_t{32});
  const char* name = fn.Fg_getEventName(session->fg(), 32);
  ASSERT_NE(name, nullptr);
  EXPECT_STREQ(name, "FG_OVERFLOW_CAM0");
  EXPECT_EQ(fn.Fg_getEventMask(session->fg(), "fg_overflow_cam0"), uint64_t{0});
  EXPECT_EQ(session->lastError(), ERR_BAD_ARGUMENT);
  EXPECT_EQ(fn.Fg_getEventName(session->fg(), 32 | 64), nullptr);
  EXPECT_EQ(session->lastError(), ERR_BAD_ARGUMENT);
}

// A design of three raw registers, loaded from the working folder: with the register access on
// they follow the 156 parameters as DRA_A, DRA_B and DRA_C.
TEST(MonoSession, ThreeRegistersFollowTheParametersWithDirectRegisterAccess) {
  kor_test::ScratchDir dir;
  dir.write("KorFrameMono.bix", withRegisters("register A r 8\nregister B rw 16\nregister C rw 33\n"));
  for (const char* word : {static_cast<const char*>("On"), static_cast<const char*>(nullptr)}) {
    SCOPED_TRACE(word != nullptr ? word : "(unset)");
    ScopedChdir into(dir.path(""));
    ScopedEnv external("__DORN_FORCE_EXTERNAL_BIX", "1");
    auto session = startMono(word);
    ASSERT_EQ(session->startResult, 0);
    if (word == nullptr) {
      EXPECT_EQ(session->count(), 156);
      EXPECT_EQ(session->idByName("DRA_A"), ERR_BAD_ARGUMENT);
      continue;
    }
    ASSERT_EQ(session->count(), 159);
    const char* registers[] = {"DRA_A", "DRA_B", "DRA_C"};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(session->name(156 + i), registers[i]);
      EXPECT_EQ(session->id(156 + i), DRA_ID_OFFSET + 4096 + i + 1);  // the stand-in runtime's handles
      EXPECT_EQ(session->idByName(registers[i]), session->id(156 + i));
    }
    EXPECT_EQ(session->name(159), "(null)");
    const uint64_t wide = 0x1FFFFFFFFull;
    EXPECT_EQ(session->set(session->id(158), &wide, VALTYPE_UINT64), 0);
    EXPECT_EQ(session->set(session->id(158), &wide, VALTYPE_UINT32), ERR_BAD_ARGUMENT);
  }
}

TEST(MonoInfo, SymbolicValuesAndUnknownCodes) {
  kor_test::AppletLibrary library(libraryPath());
  ASSERT_TRUE(library.loaded());
  const struct {
    const char* name;
    int value;
  } symbols[] = {{"Mono16", 261},
                 {"Mono8", 257},
                 {"FG_GRAY16", 1},
                 {"FG_GRAY", 3},
                 {"mono16", -2070},
                 {"BayerGR8", -2070},
                 {"TRGINSRC_FRONT_GPI_3", 19}};
  for (const auto& s : symbols) {
    EXPECT_EQ(library.info(0x1100, 0, 0, const_cast<char*>(s.name), nullptr), s.value) << s.name;
  }
  EXPECT_EQ(library.info(0x1100, 0, 0, nullptr, nullptr), ERR_BAD_ARGUMENT);
  void* untouched = &untouched;
  EXPECT_EQ(library.info(0x999, 0, 0, &untouched, &untouched), ERR_UNSUPPORTED);
  EXPECT_EQ(untouched, &untouched);

  const struct {
    int code, first, second, result;
  } numbers[] = {{0x880, 0, 0, 1877},   {0xb00, 0, 0, 1},      {0x1200, 7, 7, 1}, {0x1260, 0, 5, 9},
                 {0x1260, 1, 0, -2070}, {0x1230, 0, 1, -2070}, {0x350, 0, 0, 0}};
  for (const auto& n : numbers) {
    EXPECT_EQ(library.info(n.code, n.first, n.second, nullptr, nullptr), n.result) << std::hex << n.code;
  }
  const char* text = nullptr;
  EXPECT_EQ(library.info(0x1050, 0, 0, nullptr, &text), 0);
  EXPECT_STREQ(text, "KorFrameMono");
  EXPECT_EQ(library.info(0x1020, 0, 0, nullptr, &text), 0);
  EXPECT_STREQ(text,
               "class=standard,family=korvane,type=single,sensortype=area,color=gray,interface=cxp,lag=1");
  EXPECT_EQ(library.info(0x1070, 0, 0, nullptr, &text), 0);
  EXPECT_STREQ(text, "2.1.2.5.20180719.015151");
}

// The default values leave the design at 8 frames per second of the 160 MHz clock: the exact
// period less the register's offset, one tick more than the frame-rate handler gives.
TEST(MonoSession, DefaultValuesWriteTheExactEightHertzPeriod) {
  MoxTest_reset();
  ScopedEnv external("__DORN_FORCE_EXTERNAL_BIX", nullptr);
  auto session = std::make_unique<Session>(libraryPath());
  ASSERT_EQ(session->start(0), 0);
  const char* period = "Device1_Process1_Trigger_TriggerCam0_Generators_Generator_MinimumPeriod_Number";
  EXPECT_EQ(moxtest::valueOf(period), "19999991");
  double fps = 0;
  EXPECT_EQ(session->fn().Fg_getParameterWithType(session->fg(), kFramesPerSecond, &fps, 0, VALTYPE_DOUBLE),
            0);
  EXPECT_EQ(fps, 8.0);
  EXPECT_EQ(session->fn().Fg_setParameterWithType(session->fg(), kFramesPerSecond, &fps, 0, VALTYPE_DOUBLE),
            0);
  EXPECT_EQ(moxtest::valueOf(period), "19999990");
  // The simulator runs in Frame Rate mode without a frame gap.
  int32_t mode = -1;
  uint32_t gap = 7;
  EXPECT_EQ(session->fn().Fg_getParameterWithType(session->fg(), kSimulatorMode, &mode, 0, VALTYPE_INT32), 0);
  EXPECT_EQ(session->fn().Fg_getParameterWithType(session->fg(), kSimulatorFrameGap, &gap, 0, VALTYPE_UINT32),
            0);
  EXPECT_EQ(mode, 2);
  EXPECT_EQ(gap, 0u);
  session.reset();

  // The period is written only when the pulse-form generators fit it: a generator that already
  // delays by a second (160000000 ticks) leaves the register as it was.
  MoxTest_reset();
  ASSERT_EQ(
      moxtest::presetU32(
          "Device1_Process1_Trigger_TriggerCam0_PulseFormGenerators_PulseFormGenerator0_Delay_Delay_Width",
          160000000u),
      0);
  Session delayed(libraryPath());
  ASSERT_EQ(delayed.start(0), 0);
  EXPECT_EQ(moxtest::writesOf(period), std::vector<std::string>{});
  MoxTest_reset();
}

}  // namespace
