// libKorFrameMono as the SDK loads it: the raw registers of a design given on disk and the
// 160 MHz generator period that its default values leave in the design.
#include <gtest/gtest.h>

#include <cstdint>
#include <regex>
#include <sstream>
#include <string>

#include "deliverable_tables.h"
#include "deliverables.h"
#include "design_description.h"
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
  static const std::string path = kor_test::libraryPath(KOR_APPLET_NAME);
  return path;
}

std::string monoDesign() {
  return kor_test::readFile(kor_test::designPath(KOR_APPLET_NAME));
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

// A design of three raw registers, loaded from the working folder: with the register access on
// they follow its parameters (as many as its numbers count) as DRA_A, DRA_B and DRA_C.
TEST(KOR_OWN_SUITE(Session), ThreeRegistersFollowTheParametersWithDirectRegisterAccess) {
  const int parameters = kor_test::tablesFor(KOR_APPLET_NAME).sdkParameters;
  kor_test::ScratchDir dir;
  dir.write(std::string(KOR_APPLET_NAME) + ".bix",
            withRegisters("register A r 8\nregister B rw 16\nregister C rw 33\n"));
  for (const char* word : {static_cast<const char*>("On"), static_cast<const char*>(nullptr)}) {
    SCOPED_TRACE(word != nullptr ? word : "(unset)");
    ScopedChdir into(dir.path(""));
    ScopedEnv external("__DORN_FORCE_EXTERNAL_BIX", "1");
    auto session = startMono(word);
    ASSERT_EQ(session->startResult, 0);
    if (word == nullptr) {
      EXPECT_EQ(session->count(), parameters);
      EXPECT_EQ(session->idByName("DRA_A"), ERR_BAD_ARGUMENT);
      continue;
    }
    ASSERT_EQ(session->count(), parameters + 3);
    const char* registers[] = {"DRA_A", "DRA_B", "DRA_C"};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(session->name(parameters + i), registers[i]);
      EXPECT_EQ(session->id(parameters + i), DRA_ID_OFFSET + 4096 + i + 1);  // the stand-in runtime's handles
      EXPECT_EQ(session->idByName(registers[i]), session->id(parameters + i));
    }
    EXPECT_EQ(session->name(parameters + 3), "(null)");
    const uint64_t wide = 0x1FFFFFFFFull;
    EXPECT_EQ(session->set(session->id(parameters + 2), &wide, VALTYPE_UINT64), 0);
    EXPECT_EQ(session->set(session->id(parameters + 2), &wide, VALTYPE_UINT32), ERR_BAD_ARGUMENT);
  }
}

// The default values leave the design at 8 frames per second of the 160 MHz clock: the exact
// period less the register's offset, one tick more than the frame-rate handler gives.
TEST(KOR_OWN_SUITE(Session), DefaultValuesWriteTheExactEightHertzPeriod) {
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
