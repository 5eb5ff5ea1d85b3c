// Loads an applet library with local binding, as the SDK does, and finds its exports by name.
#pragma once

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "build_paths.h"
#include "mox/mox_types.h"

namespace kor_test {

using InfoFunction = int (*)(int code, int first, int second, void* out1, void* out2);
using StdEntryFunction = void* (*)(QVdevice* board, int* error, int flags);

class AppletLibrary {
 public:
  // The library at `path`, opened once and kept for the life of the process.
  explicit AppletLibrary(const std::string& path) : handle(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
    if (handle == nullptr) {
      std::fprintf(stderr, "cannot open %s: %s\n", path.c_str(), dlerror());
    }
  }
  AppletLibrary(const AppletLibrary&) = delete;
  AppletLibrary& operator=(const AppletLibrary&) = delete;

  // The library at `path`, opened once for the life of the process.
  static AppletLibrary& at(const std::string& path) {
    static std::map<std::string, std::unique_ptr<AppletLibrary>> opened;
    std::unique_ptr<AppletLibrary>& library = opened[path];
    if (!library) library = std::make_unique<AppletLibrary>(path);
    return *library;
  }

  // A fresh instance of the library at `path`, with process-wide state of its own: a copy of
  // the library under another name is loaded beside the first (in the same folder, so that it
  // finds the same install root).
  // The instance stays loaded to the end of the process, with its statics.
  static AppletLibrary* fresh(const std::string& path) {
    static std::vector<std::unique_ptr<AppletLibrary>> kept;
    const std::string copy = freshPath(path);
    kept.push_back(std::make_unique<AppletLibrary>(copy));
    std::filesystem::remove(copy);
    return kept.back().get();
  }

  // A copy of the library at `path` that no process has loaded yet; remove it once it is open.
  static std::string freshPath(const std::string& path) {
    static int copies = 0;
    const std::string copy = kor_test::libDir() + "/kor-entry-copy-" + std::to_string(getpid()) + "-" +
                             std::to_string(++copies) + ".so";
    std::filesystem::copy_file(path, copy, std::filesystem::copy_options::overwrite_existing);
    return copy;
  }

  bool loaded() const { return handle != nullptr; }

  template <typename Function>
  Function symbol(const char* name) const {
    return reinterpret_cast<Function>(dlsym(handle, name));
  }

  int info(int code, int first, int second, void* out1, void* out2) const {
    return symbol<InfoFunction>("Info")(code, first, second, out1, out2);
  }

 private:
  void* handle;
};

}  // namespace kor_test
