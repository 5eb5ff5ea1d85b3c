// What the tests read of a deliverable's own folder at run time: its design description
// (applets/NAME/NAME.design: raw registers, events) and the wrapper areas it has (areas.txt).
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "build_paths.h"
#include "deliverable_areas.h"

namespace kor_test {

// The lines of file `path`, without comment lines.
inline std::vector<std::string> folderLines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);)
    if (line.empty() || line[0] != '#') lines.push_back(line);
  return lines;
}

inline std::string designPath(const std::string& deliverable) {
  return kor_test::sourceDir() + "/applets/" + deliverable + "/" + deliverable + ".design";
}

// A raw register of the design, in design order: the stand-in runtime numbers the i-th 4097 + i.
struct DesignRegister {
  std::string name;
  bool writable;
  int width;
  int handle;
};

inline std::vector<DesignRegister> designRegisters(const std::string& deliverable) {
  std::vector<DesignRegister> out;
  for (const std::string& line : folderLines(designPath(deliverable))) {
    std::istringstream row(line);
    std::string word, name, mode;
    int width = 0;
    if (!(row >> word) || word != "register" || !(row >> name >> mode >> width)) continue;
    out.push_back({name, mode == "rw", width, 4097 + static_cast<int>(out.size())});
  }
  return out;
}

// The design's events, in design order.
inline std::vector<std::string> designEvents(const std::string& deliverable) {
  std::vector<std::string> out;
  for (const std::string& line : folderLines(designPath(deliverable))) {
    std::istringstream row(line);
    std::string word, name;
    if (row >> word >> name && word == "event") out.push_back(name);
  }
  return out;
}

// Whether the design has a parameter of that name.
inline bool designHasParameter(const std::string& deliverable, const std::string& parameter) {
  for (const std::string& line : folderLines(designPath(deliverable)))
    if (line.rfind("param " + parameter + " ", 0) == 0) return true;
  return false;
}

// Whether the deliverable is assembled with the area (deliverable_areas.h): the one question a
// test asks before it uses what an area that a deliverable may leave out brings.
inline bool hasArea(const std::string& deliverable, const OptionalArea& area) {
  return areasFileLists(kor_test::sourceDir() + "/applets/" + deliverable + "/areas.txt", area);
}

}  // namespace kor_test

// Skips the running case, with the reason, where the deliverable lacks the area:
//   KOR_SKIP_WITHOUT_AREA(GetParam(), kor_test::kLookupTables);
// skips with "NAME has no lookup tables"; more may follow with <<.
#define KOR_SKIP_WITHOUT_AREA(deliverable, area)  \
  if (kor_test::hasArea((deliverable), (area))) { \
  } else                                          \
    GTEST_SKIP() << (deliverable) << " has no " << (area).what
