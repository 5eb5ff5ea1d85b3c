// The deliverables this build made, in the order of applets/deliverables.txt; what the suites
// expect of each is in its own folder (deliverable_tables.h, design_description.h).
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "build_paths.h"

namespace kor_test {

// The build's list (KOR_DELIVERABLES, names separated by commas).
inline const std::vector<std::string>& builtDeliverables() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    std::istringstream in(deliverableList());
    for (std::string name; std::getline(in, name, ',');) {
      if (!name.empty()) out.push_back(name);
    }
    return out;
  }();
  return names;
}

// The library of deliverable `name` in this build.
inline std::string libraryPath(const std::string& name) {
  return kor_test::libDir() + "/lib" + name + ".so";
}

// Names the instances of a suite that runs over the deliverables.
inline std::string deliverableName(const ::testing::TestParamInfo<std::string>& info) {
  return info.param;
}

}  // namespace kor_test
