// The deliverables this build made, in the order of applets/deliverables.txt, and the numbers
// the suites that run over each of them expect of it.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace kor_test {

// The build's list (KOR_DELIVERABLES, names separated by commas).
inline const std::vector<std::string>& builtDeliverables() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    std::istringstream in(KOR_DELIVERABLES);
    for (std::string name; std::getline(in, name, ',');) {
      if (!name.empty()) out.push_back(name);
    }
    return out;
  }();
  return names;
}

// The library of deliverable `name` in this build.
inline std::string libraryPath(const std::string& name) {
  return std::string(KOR_LIB_DIR) + "/lib" + name + ".so";
}

// Names the instances of a suite that runs over the deliverables.
inline std::string deliverableName(const ::testing::TestParamInfo<std::string>& info) {
  return info.param;
}

// What a deliverable offers, as the suites count it: its SDK parameters with FG_PARAM_DESCR,
// the design's raw registers, at least how many parameters take back what they read, the
// writable ones that refuse the value they answer (names separated by spaces), and more than how
// many failed design writes, over more than how many parameters, the failed-write sweep makes.
struct DeliverableCase {
  const char* name;
  std::size_t routedParameters;
  int rawRegisters;
  int writableAtLeast;
  const char* refusesItsOwnValue;
  int failedWritesAbove;
  std::size_t sweptParametersAbove;
};
inline constexpr DeliverableCase kDeliverableCases[] = {
    // An empty debug configuration file name is no file to save to; no pulse is no pulse to send.
    {"KorFrameMosaic", 162, 10, 90, "FG_DEBUGSAVECONFIG FG_SENDSOFTWARETRIGGER", 150, 80},
    {"KorFrameColor", 163, 10, 90, "FG_DEBUGSAVECONFIG FG_SENDSOFTWARETRIGGER", 150, 80},
    {"KorFrameMono", 157, 10, 88, "FG_DEBUGSAVECONFIG FG_SENDSOFTWARETRIGGER", 200, 78},
};

// The case of deliverable `name`; a deliverable without a row fails the test that asks.
inline const DeliverableCase& deliverableCase(const std::string& name) {
  for (const DeliverableCase& c : kDeliverableCases) {
    if (name == c.name) return c;
  }
  ADD_FAILURE() << name << " has no row in kDeliverableCases";
  static const DeliverableCase none{"", 0, 0, 0, "", 0, 0};
  return none;
}

}  // namespace kor_test
