// Finds the install root once per process and loads run-time libraries from its lib/.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

// A library opened by DornDir::LoadRuntimeLibrary. Deleting the record releases it; the
// library is closed first only when `unloadOnRelease` is set.
struct RuntimeLibrary {
  RuntimeLibrary() = default;
  RuntimeLibrary(const RuntimeLibrary&) = delete;
  RuntimeLibrary& operator=(const RuntimeLibrary&) = delete;
  ~RuntimeLibrary();

  void* handle = nullptr;        // the dynamic loader's handle
  bool unloadOnRelease = false;  // never set by the loader
  std::string path;              // the path that was opened
  std::string error;             // the loader's last error; empty after a successful load
};

// The statics of the install-root search.
struct DornLibStatic {
  static char gmDornDir[1024];                   // the install root, terminated
  static bool gmIsInitialized;                   // set once the root is known
  static std::atomic<std::uint32_t> gmInitLock;  // plain spin lock, no owner
};

class DornDir {
 public:
  // Opens "<dir>/lib/lib<name>.so", or the same under the install root when `dir` is null.
  // Null when the root cannot be found or the library cannot be loaded.
  static RuntimeLibrary* LoadRuntimeLibrary(const char* name, const char* dir = nullptr);

  // dlopen with immediate and deep binding, so that the library's own calls never reach an
  // applet's exports of the same names. Sanitizer builds (KOR_NO_DEEPBIND) leave deep binding
  // out, since their run-times refuse it. Every library the framework opens goes through here.
  static void* OpenLibrary(const char* path);

  // The install root (found on the first successful call, then kept), or null when neither
  // this library's own path nor "DORNDIR5_32"/"DORNDIR5" gives one.
  static const char* InstallRoot();

  // Tests only: forgets the install root. A non-null `ownPath` stands in for the path that
  // the dynamic loader reports for this library until the next reset ("" = it cannot tell).
  static void ResetInstallRootForTesting(const char* ownPath = nullptr);
};
