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

// A deliverable's own end-to-end tests (applets/NAME/tests/e2e/) are built with its name:
// KOR_APPLET_NAME ("NAME") for its library and folder, and KOR_APPLET_TOKEN (NAME) for their
// suites, KOR_OWN_SUITE(Works) being NAMEWorks; so the same tests in two folders each test their
// own library and never share a suite.
#define KOR_OWN_SUITE(suite) KOR_OWN_SUITE_JOIN(KOR_APPLET_TOKEN, suite)
#define KOR_OWN_SUITE_JOIN(applet, suite) KOR_OWN_SUITE_PASTE(applet, suite)
#define KOR_OWN_SUITE_PASTE(applet, suite) applet##suite

// Names the instances of a suite that runs over the deliverables.
inline std::string deliverableName(const ::testing::TestParamInfo<std::string>& info) {
  return info.param;
}

}  // namespace kor_test
