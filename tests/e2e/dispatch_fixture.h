// A started deliverable (the one a fixture names) on the stand-in SDK with typed set and get
// through its exports, for the tests of the typed dispatch and its switches.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "deliverables.h"
#include "entry_session.h"

namespace kor_test {

// Identifiers the dispatch tests name (those of the deliverable's catalogue).
enum : int {
  kWidth = 100,
  kTimeout = 600,
  kApcStopTimeout = 601,
  kFormat = 700,
  kCamStatus = 2000,
  kNrOfDmas = 3050,
  kNrOfProcesses = 3070,
  kPixelDepth = 4000,
  kAppletId = 24010,
  kDmaStatus = 24092,
  kBixFile = 24108,
  kParamDescr = 24114,
  kSimulatorWidth = 30102,
  kSimulatorFrameGap = 200325,
  kTriggerOutGpo0 = 200384,
  kProcessingGain = 300002,
  kLutValueRed = 300009,
  kLutValueGreen = 300010,
  kVantagePoint = 300112,
  kDebugFile = 900000,
  kDebugSource = 900001,
  kDebugSourceName = 900006,
  kDebugWritePixel = 900010,
};

// Std_entry's flag word that skips the default values: the object keeps its start values.
inline constexpr int kStartValuesOnly = 1;

class DispatchTest : public ::testing::Test {
 protected:
  explicit DispatchTest(const std::string& deliverable) : session(libraryPath(deliverable)) {}
  void SetUp() override {
    MoxTest_reset();
    ASSERT_EQ(session.start(startFlags()), 0);
    MoxTest_clearJournal();
  }
  void TearDown() override { MoxTest_reset(); }
  virtual int startFlags() const { return kStartValuesOnly; }

  int set(int id, const void* value, FgParamTypes type, unsigned dma = 0) {
    return session.fn().Fg_setParameterWithType(session.fg(), id, value, dma, type);
  }
  int get(int id, void* value, FgParamTypes type, unsigned dma = 0) {
    return session.fn().Fg_getParameterWithType(session.fg(), id, value, dma, type);
  }
  int release(int id, void* text, unsigned dma = 0) {
    return session.fn().Fg_freeParameterStringWithType(session.fg(), id, text, dma, VALTYPE_STRING_COPY);
  }
  template <class T>
  int setNumber(int id, T number, FgParamTypes type) {
    return set(id, &number, type);
  }
  // The number a get writes, or `fallback` (which a failed get leaves) with the code in *code.
  template <class T>
  T getNumber(int id, FgParamTypes type, int* code = nullptr, T fallback = T{}) {
    T number = fallback;
    const int result = get(id, &number, type);
    if (code != nullptr) *code = result;
    return number;
  }
  // A text handed out with VALTYPE_STRING_COPY and released again; "(failed N)" on a failure.
  std::string copiedText(int id) {
    char* text = nullptr;
    if (const int code = get(id, &text, VALTYPE_STRING_COPY); code != 0)
      return "(failed " + std::to_string(code) + ")";
    std::string out = text != nullptr ? text : "(null)";
    EXPECT_EQ(release(id, text), 0);
    return out;
  }
  int lastError() const { return session.lastError(); }
  // The identifier a parameter has on the inner handle, asked of the stand-in SDK itself (the
  // framework that the test links exports a function of the same name).
  static int innerId(const char* name) {
    using Lookup = int (*)(Fg_Struct_s*, const char*);
    void* sdk = dlopen("libmoxcore5.so", RTLD_NOW | RTLD_NOLOAD);
    const auto lookup =
        sdk != nullptr ? reinterpret_cast<Lookup>(dlsym(sdk, "Fg_getParameterIdByName")) : nullptr;
    const int id = lookup != nullptr ? lookup(MoxTest_latestHandle(), name) : 0;
    if (sdk != nullptr) dlclose(sdk);
    return id;
  }

  Session session;
};

// The area trigger's clear signals, which its start sequence writes.
inline constexpr const char* kClearOutputs =
    "Device1_Process1_Trigger_TriggerCam0_PulseFormGenerators_Clear_Mode";
inline constexpr const char* kClearQueue =
    "Device1_Process1_Trigger_TriggerCam0_Generators_ClearQueuePulse_Mode";

// The writes of the trigger's start sequence in the design's journal, as "name=value".
inline std::vector<std::string> triggerStartWrites() {
  std::vector<std::string> out;
  for (const moxtest::Write& w : moxtest::journal()) {
    if (w.name == kClearOutputs) out.push_back("outputs=" + w.value);
    if (w.name == kClearQueue) out.push_back("queue=" + w.value);
  }
  return out;
}

}  // namespace kor_test
