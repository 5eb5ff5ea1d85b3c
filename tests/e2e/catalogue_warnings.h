// Starting a fresh copy of a deliverable's library on a design of the test's making, with its
// catalogue warnings written to a log file, for the tests of what a design lacks.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "build_paths.h"
#include "entry_session.h"
#include "scratch_dir.h"

namespace kor_test {

// The design description of deliverable `name`, as its library embeds it.
inline std::string deliverableDesign(const std::string& name) {
  return readFile(kor_test::sourceDir() + "/applets/" + name + "/" + name + ".design");
}

// The design text without the lines that `drop` matches.
inline std::string withoutLines(const std::string& design, const std::regex& drop) {
  std::istringstream in(design);
  std::string out, line;
  while (std::getline(in, line))
    if (!std::regex_search(line, drop)) out += line + "\n";
  return out;
}

// The lines of a log file that the catalogue writes.
inline std::vector<std::string> catalogueWarnings(const std::string& logFile) {
  return linesContaining(logFile, "cannot retrieve");
}

// Starts a fresh copy of deliverable `name`'s library (its logging facade not yet made) on
// `design`, loaded from the working folder, with the stand-in dispatcher writing to log.txt at
// `threshold`.
class CatalogueWarnings : public ::testing::Test {
 protected:
  void startOn(const std::string& design, const char* threshold, const std::string& name) {
    dir.write(name + ".bix", design);
    const std::string copy = dir.path("lib" + name + "Copy.so");
    std::filesystem::copy_file(kor_test::libDir() + "/lib" + name + ".so", copy);
    // Kept loaded to the end of the process, as the SDK keeps an applet library: its logging
    // facade and the loggers it made stay reachable.
    ASSERT_NE(dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL), nullptr) << dlerror();
    ScopedChdir into(dir.path(""));
    ScopedEnv external("__DORN_FORCE_EXTERNAL_BIX", "1");
    ScopedEnv root("DORNDIR5", kor_test::buildDir().c_str());
    ScopedEnv log("KOR_LOG_FILE", logFile.c_str());
    ScopedEnv level("KOR_LOG_THRESHOLD", threshold);
    ScopedEnv dra("DORN_ENABLE_DRA", nullptr);
    ScopedEnv dqva("DORN_ENABLE_DQVA", nullptr);
    session = std::make_unique<Session>(copy);
    ASSERT_EQ(session->start(), 0);
  }

  ScratchDir dir;
  const std::string logFile = dir.path("log.txt");
  std::unique_ptr<Session> session;
};

}  // namespace kor_test
