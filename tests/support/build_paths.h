// Where this build's files lie: its build folder and the checkout it was made from. They are
// compiled into one small object (build_paths.cpp), not into every test, so that a build of
// another checkout of the same commit reuses the compiler cache for every other object.
#pragma once

#include <string>

namespace kor_test {

// The build folder (build/<preset>) and the folders the build makes in it.
const std::string& buildDir();
std::string libDir();     // the libraries: deliverables and the stand-in platform
std::string designDir();  // the design images, NAME.bix

// The checkout the build was configured from.
const std::string& sourceDir();

// The build's list of deliverables, names separated by commas.
const char* deliverableList();

}  // namespace kor_test
