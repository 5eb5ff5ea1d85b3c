// An applet object for the lookup-table tests: its tables (three colour tables or one gray
// table), their design registers and handlers, and the access modes that the table source
// switches.
#pragma once

#include <array>
#include <iterator>
#include <cstdint>
#include <string>
#include <vector>

#include "handler_cases.h"
#include "handler_fixture.h"

namespace kor_test {

// The deliverable's table shape: entries per table, the last index, the largest entry value.
inline constexpr int kLutEntries = kor_cases::kLutEntries;
inline constexpr int kLutLast = kLutEntries - 1;
inline constexpr int32_t kLutTop = kor_cases::kLutTop;
// Entry i of the identity curve (the processing start values): i / kLutLast of the largest
// value, rounded to the nearest entry.
inline int32_t identityEntry(int i) {
  return static_cast<int32_t>(static_cast<double>(i) * kLutTop / kLutLast + 0.5);
}
// The tables in the order they are computed (kor_cases::KOR_CASES_LUT_TABLES): their design
// registers, and the ones the cases pick: the first, the second (the first again where there is
// only one) and the last.
inline constexpr const char* kLutRegisters[] = {
#define KOR_CASES_LUT_REGISTER(sdk, designRegister, section, fileId) designRegister,
    KOR_CASES_LUT_TABLES(KOR_CASES_LUT_REGISTER)
#undef KOR_CASES_LUT_REGISTER
};
inline constexpr int kLutTables = static_cast<int>(std::size(kLutRegisters));
// Each table's section of a lookup-table file and the id it carries there.
struct LutSection {
  const char* name;
  int id;
};
inline constexpr LutSection kLutSections[] = {
#define KOR_CASES_LUT_SECTION(sdk, designRegister, section, fileId) {section, fileId},
    KOR_CASES_LUT_TABLES(KOR_CASES_LUT_SECTION)
#undef KOR_CASES_LUT_SECTION
};
inline constexpr int kFirstTable = 0;
inline constexpr int kSecondTable = kLutTables > 1 ? 1 : 0;
inline constexpr int kLastTable = kLutTables - 1;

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
#if KOR_LUT_HAS_ENABLE_SWITCH
  applet.set_sdk_param_FG_LUT_ENABLE_P0(1, true);
#else
  (void)applet;
#endif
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
  std::vector<std::vector<int32_t>> tables() {
    std::vector<std::vector<int32_t>> all;
    for (int t = 0; t < kLutTables; ++t) all.push_back(copyOf(t));
    return all;
  }

  // Table t's entries handlers (one entry or a run), as the switches call them.
  template <class Entries>
  void setEntries(int t, const Entries* entries, bool throwErrors) {
    int table = 0;
#define KOR_CASES_LUT_SET(sdk, designRegister, section, fileId) \
  if (t == table++) return applet().set_sdk_param_##sdk##_P0(entries, throwErrors);
    KOR_CASES_LUT_TABLES(KOR_CASES_LUT_SET)
#undef KOR_CASES_LUT_SET
    ADD_FAILURE() << "no table " << t;
  }
  template <class Entries>
  void getEntries(int t, Entries* entries) {
    int table = 0;
#define KOR_CASES_LUT_GET(sdk, designRegister, section, fileId) \
  if (t == table++) return applet().get_sdk_param_##sdk##_P0(entries);
    KOR_CASES_LUT_TABLES(KOR_CASES_LUT_GET)
#undef KOR_CASES_LUT_GET
    ADD_FAILURE() << "no table " << t;
  }

  // What the design's table holds now, in the same form as entriesText.
  static std::string designTable(int t) {
    return moxtest::valueOf(kLutRegisters[t]);
  }
  bool designHoldsCaches() {
    for (int t = 0; t < kLutTables; ++t)
      if (designTable(t) != entriesText(table(t), kLutEntries)) return false;
    return true;
  }

  // Names of the design parameters written, in order.
  static std::vector<std::string> writtenNames() {
    std::vector<std::string> names;
    for (const moxtest::Write& w : moxtest::journal()) names.push_back(w.name);
    return names;
  }
  static std::vector<std::string> allTables() {
    return {std::begin(kLutRegisters), std::end(kLutRegisters)};
  }
  // The registers of the tables before table t, in order.
  static std::vector<std::string> tablesBefore(int t) {
    return {std::begin(kLutRegisters), std::begin(kLutRegisters) + t};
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
