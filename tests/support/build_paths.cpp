// The build's own paths and list, given by the build configuration to this file alone.
#include "build_paths.h"

namespace kor_test {

const std::string& buildDir() {
  static const std::string dir = KOR_BUILD_DIR;
  return dir;
}

std::string libDir() { return buildDir() + "/lib"; }

std::string designDir() { return buildDir() + "/designs"; }

const std::string& sourceDir() {
  static const std::string dir = KOR_SOURCE_DIR;
  return dir;
}

const char* deliverableList() { return KOR_DELIVERABLES; }

}  // namespace kor_test
