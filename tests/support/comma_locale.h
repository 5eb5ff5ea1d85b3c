// Puts the test process into a numeric locale whose decimal point is a comma, when one can be had.
#pragma once

#include <stdlib.h>
#include <sys/stat.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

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
    const std::string dir = kor_test::buildDir() + "/test-locales";
    if (!madeWhole(dir, "de_DE.UTF-8")) return;
    setenv("LOCPATH", dir.c_str(), 1);
    tryLocale("de_DE.UTF-8");
  }
  ~CommaDecimalLocale() { std::setlocale(LC_NUMERIC, "C"); }
  CommaDecimalLocale(const CommaDecimalLocale&) = delete;
  CommaDecimalLocale& operator=(const CommaDecimalLocale&) = delete;

  bool active() const { return isActive; }

 private:
  bool tryLocale(const char* name) {
    if (std::setlocale(LC_NUMERIC, name) == nullptr) return false;
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", 1.5);
    isActive = std::string(text) == "1,5";
    if (!isActive) std::setlocale(LC_NUMERIC, "C");
    return isActive;
  }

  // Whether `dir`/`name` holds the locale, made now if it is not there. Test processes run side by
  // side, so the folder of the locale only ever appears whole: localedef fills a folder of this
  // process's own beside it, which is then renamed into place in one step. Where another process
  // was quicker, the rename fails and its locale serves.
  static bool madeWhole(const std::string& dir, const std::string& name) {
    const std::string target = dir + "/" + name;
    struct stat info;
    if (stat(target.c_str(), &info) == 0) return true;
    if (mkdir(dir.c_str(), 0755) != 0 && errno != EEXIST) return false;
    std::string aside = dir + "/.making-XXXXXX";
    if (mkdtemp(aside.data()) == nullptr) return false;
    const std::string made = aside + "/" + name;
    // localedef also answers 1 for mere warnings: what counts is the numeric part it wrote.
    const std::string command = "localedef -i de_DE -f UTF-8 '" + made + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != -1 && stat((made + "/LC_NUMERIC").c_str(), &info) == 0) {
      std::rename(made.c_str(), target.c_str());
    }
    std::error_code ignored;
    std::filesystem::remove_all(aside, ignored);
    return stat(target.c_str(), &info) == 0;
  }

  bool isActive = false;
};

}  // namespace kor_test
