// Puts the test process into a numeric locale whose decimal point is a comma, when one can be had.
#pragma once

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "build_paths.h"

namespace kor_test {

// Sets LC_NUMERIC to a comma-decimal locale for the life of the object and back to "C" after.
// When the host has none, one is compiled with localedef into the build tree. active() is
// false when neither works (the test then skips).
class CommaDecimalLocale {
 public:
  CommaDecimalLocale() {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"}) {
      if (tryLocale(name)) return;
    }
    // The locale is made before LOCPATH names its folder: the C library remembers a failed lookup.
    std::string dir = kor_test::buildDir() + "/test-locales";
    std::string command = "test -d '" + dir + "/de_DE.UTF-8' || { mkdir -p '" + dir +
                          "' && localedef -i de_DE -f UTF-8 '" + dir + "/de_DE.UTF-8' >/dev/null 2>&1; }";
    if (std::system(command.c_str()) != 0) return;
    setenv("LOCPATH", dir.c_str(), 1);
    tryLocale("de_DE.UTF-8");
  }
  ~CommaDecimalLocale() {
    std::setlocale(LC_NUMERIC, "C");
  }
  CommaDecimalLocale(const CommaDecimalLocale&) = delete;
  CommaDecimalLocale& operator=(const CommaDecimalLocale&) = delete;

  bool active() const {
    return isActive;
  }

 private:
  bool tryLocale(const char* name) {
    if (std::setlocale(LC_NUMERIC, name) == nullptr) return false;
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", 1.5);
    isActive = std::string(text) == "1,5";
    if (!isActive) std::setlocale(LC_NUMERIC, "C");
    return isActive;
  }

  bool isActive = false;
};

}  // namespace kor_test
