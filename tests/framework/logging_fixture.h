// Test helpers for the logging facade and the loader: a temporary install root, saved
// environment variables, and the test dispatcher's state.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "build_paths.h"
#include "framework/DornDir.h"
#include "framework/Logging.h"
#include "test_logging_dispatcher.h"

namespace kortest {

// A fresh directory under the system's temporary folder, removed with its contents.
class TemporaryRoot {
 public:
  TemporaryRoot() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kor-root-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~TemporaryRoot() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::string& path() const { return path_; }
  // Links <root>/lib/lib<name>.so to `target`.
  void linkLibrary(const std::string& name, const std::string& target) const {
    std::filesystem::create_directories(path_ + "/lib");
    std::filesystem::create_symlink(target, path_ + "/lib/lib" + name + ".so");
  }

 private:
  std::string path_;
};

// Saves a variable and puts it back at the end of the scope.
class SavedEnvironment {
 public:
  explicit SavedEnvironment(const char* name) : name_(name) {
    if (const char* value = std::getenv(name)) {
      value_ = value;
    }
  }
  ~SavedEnvironment() {
    if (value_) {
      setenv(name_, value_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> value_;
};

// The test dispatcher's state; loads the library (once per process) to reach it.
inline TestDispatcherState* testDispatcherState() {
  static TestDispatcherState* state = [] {
    void* library = dlopen(KOR_TEST_DISPATCHER_PATH.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
      return static_cast<TestDispatcherState*>(nullptr);
    }
    auto get = reinterpret_cast<TestDispatcherStateFunction>(dlsym(library, "test_dispatcher_state"));
    return get != nullptr ? get() : nullptr;
  }();
  return state;
}

// Every test starts the logging facade afresh under its own install root (the loader
// believes this library lives in <root>/lib/) and leaves the process as it found it.
class FreshLoggingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    unsetenv("DORNDIR5_32");
    unsetenv("DORNDIR5");
    restart();
  }
  void TearDown() override {
    dorn::tools::logging::Logging::resetForTesting();
    DornDir::ResetInstallRootForTesting();
  }
  // Makes the next facade call look for the dispatcher again under `root`.
  void restart() {
    dorn::tools::logging::Logging::resetForTesting();
    DornDir::ResetInstallRootForTesting((root.path() + "/lib/libKorFrameMosaic.so").c_str());
  }

  TemporaryRoot root;
  SavedEnvironment saved32{"DORNDIR5_32"};
  SavedEnvironment saved{"DORNDIR5"};
};

}  // namespace kortest
