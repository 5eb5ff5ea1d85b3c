// An applet object for the lookup-table tests: its tables, their design registers, and the
// access modes that the table source switches.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "handler_cases.h"
#include "handler_fixture.h"

namespace kor_test {

// The deliverable's tables: entries, largest entry value and design registers (handler_cases.h),
// and the last index.
using kor_cases::kLutEntries;
using kor_cases::kLutRegisters;
using kor_cases::kLutTop;
inline constexpr int kLutLast = kLutEntries - 1;
// Entry i of the identity curve (the processing start values): i / kLutLast of the largest
// value, rounded to the nearest entry.
inline int32_t identityEntry(int i) {
  return static_cast<int32_t>(static_cast<double>(i) * kLutTop / kLutLast + 0.5);
}

// Entries as the stand-in SDK writes them: "v,v,...".
inline std::string entriesText(const int32_t* entries, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    if (i != 0) text += ',';
    text += std::to_string(static_cast<uint32_t>(entries[i]));
  }
  return text;
}

// Turns the deliverable's lookup-table enable switch on, where it has one.
inline void switchTablesOn(FgQvWrapperImpl& applet) {
#define KOR_LUT_SWITCH_ON(sdk, designName) applet.set_sdk_param_##sdk##_P0(1, true);
  KOR_LUT_ENABLE_SWITCH(KOR_LUT_SWITCH_ON)
#undef KOR_LUT_SWITCH_ON
  (void)applet;
}

class LutFixture : public HandlerFixture {
 protected:
  // With the tables switched on where the deliverable has a switch, the processing parameters'
  // access follows the table type alone, as in a deliverable without one.
  void SetUp() override {
    HandlerFixture::SetUp();
    if (HasFatalFailure()) return;
    switchTablesOn(applet());
    MoxTest_clearJournal();
  }

  int32_t* table(int t) { return applet().lutTable(t).cache; }
  std::vector<int32_t> copyOf(int t) { return std::vector<int32_t>(table(t), table(t) + kLutEntries); }
  std::array<std::vector<int32_t>, 3> tables() { return {copyOf(0), copyOf(1), copyOf(2)}; }

  // What the design's table holds now, in the same form as entriesText.
  static std::string designTable(int t) { return moxtest::valueOf(kLutRegisters[t]); }
  bool designHoldsCaches() {
    for (int t = 0; t < 3; ++t)
      if (designTable(t) != entriesText(table(t), kLutEntries)) return false;
    return true;
  }

  // Names of the design parameters written, in order.
  static std::vector<std::string> writtenNames() {
    std::vector<std::string> names;
    for (const moxtest::Write& w : moxtest::journal()) names.push_back(w.name);
    return names;
  }
  static std::vector<std::string> allThreeTables() {
    return {kLutRegisters[0], kLutRegisters[1], kLutRegisters[2]};
  }

  // Access modes of FG_LUT_CUSTOM_FILE and the four processing parameters, in this order.
  std::array<int32_t, 5> accessModes() {
    std::array<int32_t, 5> modes{};
    const int32_t ids[] = {FG_LUT_CUSTOM_FILE, FG_PROCESSING_GAIN, FG_PROCESSING_GAMMA, FG_PROCESSING_OFFSET,
                           FG_PROCESSING_INVERT};
    for (int k = 0; k < 5; ++k) modes[k] = record(ids[k]) ? record(ids[k])->accessMode : -1;
    return modes;
  }
  static constexpr std::array<int32_t, 5> kProcessorAccess{ACCESS_R, ACCESS_RWC, ACCESS_RWC, ACCESS_RWC,
                                                           ACCESS_RWC};
  static constexpr std::array<int32_t, 5> kUserFileAccess{ACCESS_RWC, ACCESS_R, ACCESS_R, ACCESS_R, ACCESS_R};

  // The type Processor with the start values (every table the identity), journal cleared.
  void startProcessor() {
    applet().set_sdk_param_FG_LUT_TYPE_P0(FgQvWrapperImpl::kLutTypeProcessor, true);
    MoxTest_clearJournal();
  }
};

}  // namespace kor_test
