// Helpers of the applet-entry tests: an applet session through the stand-in SDK's host side,
// the counts of what is loaded, and scoped changes of the environment and working folder.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <optional>
#include <string>

#include "bixrt/bixrt_test.h"
#include "entry_applet.h"
#include "mox/moxcore5_host.h"
#include "mox/moxcore5_test.h"

namespace kor_test {

// One applet library opened as the SDK does; start() makes the applet object.
class Session {
 public:
  explicit Session(const std::string& path) {
    AppletLibrary::at(path);  // keeps the library loaded between sessions
    char message[512];
    applet = MoxHost_open(path.c_str(), message, sizeof message);
    EXPECT_NE(applet, nullptr) << message;
  }
  ~Session() { MoxHost_close(applet); }
  // Closes the library and opens the one at `path` in its place.
  void reopen(const std::string& path) {
    MoxHost_close(applet);
    char message[512];
    applet = MoxHost_open(path.c_str(), message, sizeof message);
    EXPECT_NE(applet, nullptr) << message;
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  int start(int flags = 1) { return MoxHost_start(applet, flags); }
  int stop() { return MoxHost_stop(applet); }

  Fg_Struct_s* fg() const { return applet->fg; }
  const MoxAppletExports& fn() const { return applet->fn; }
  QVdevice* board() const { return applet->board; }
  int lastError() const { return applet->fn.Fg_getLastErrorNumber(applet->fg); }

  MoxHostApplet* applet = nullptr;
};

// The record with `id` in a record and the groups below it, or null.
inline const RegisterInfo* findIn(const RegisterInfo* record, int id) {
  if (record->kind != RI_KIND_GROUP) return record->paramId == id ? record : nullptr;
  for (int32_t i = 0; i < record->value.group.childCount; ++i) {
    const RegisterInfo* child = record->value.group.children[i];
    if (const RegisterInfo* found = child != nullptr ? findIn(child, id) : nullptr) return found;
  }
  return nullptr;
}

// The record with `id` in the tree that the object hands to the SDK (from its first top
// record), or null.
inline const RegisterInfo* findRecord(const RegisterInfo* first, int id) {
  for (const RegisterInfo* top = first; top != nullptr; top = top->next) {
    if (const RegisterInfo* found = findIn(top, id)) return found;
  }
  return nullptr;
}

// What stays loaded: designs of the runtime and inner handles of the SDK.
struct Loaded {
  int designs = BixTest_liveDesigns();
  int handles = MoxTest_liveHandles();
  bool operator==(const Loaded& o) const { return designs == o.designs && handles == o.handles; }
};

inline std::ostream& operator<<(std::ostream& out, const Loaded& l) {
  return out << l.designs << " designs, " << l.handles << " handles";
}

// Sets (or, with a null value, removes) an environment variable for a scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name(name) {
    if (const char* old = std::getenv(name)) saved = old;
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (saved) {
      setenv(name, saved->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name;
  std::optional<std::string> saved;
};

// Makes `folder` the working folder for a scope.
class ScopedChdir {
 public:
  explicit ScopedChdir(const std::string& folder) {
    char buffer[4096];
    if (getcwd(buffer, sizeof buffer) != nullptr) old = buffer;
    EXPECT_EQ(chdir(folder.c_str()), 0) << folder;
  }
  ~ScopedChdir() {
    if (!old.empty() && chdir(old.c_str()) != 0) ADD_FAILURE() << "cannot return to " << old;
  }
  ScopedChdir(const ScopedChdir&) = delete;
  ScopedChdir& operator=(const ScopedChdir&) = delete;

 private:
  std::string old;
};

// The board handle that Info of the library at `path` reports for the last object that was set up.
inline void* infoBoardHandle(const std::string& path) {
  void* board = nullptr;
  AppletLibrary::at(path).info(0x1030, 0, 0, &board, nullptr);
  return board;
}

inline void* infoDesignHandle(const std::string& path) {
  void* design = nullptr;
  AppletLibrary::at(path).info(0x1040, 0, 0, &design, nullptr);
  return design;
}

}  // namespace kor_test
