// Finds the install root once per process and loads run-time libraries from its lib/.
#include "framework/DornDir.h"

#include <dlfcn.h>
#include <sched.h>
#include <strings.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

char DornLibStatic::gmDornDir[1024];
bool DornLibStatic::gmIsInitialized = false;
std::atomic<std::uint32_t> DornLibStatic::gmInitLock{0};

namespace {

constexpr std::size_t kMaxPath = sizeof(DornLibStatic::gmDornDir) - 1;

// Directory names that hold the libraries directly under the install root.
constexpr const char* kLibraryDirectories[] = {"bin", "dll", "Hardware Applets", "lib", "lib64"};

// Set by ResetInstallRootForTesting; read and written under gmInitLock.
bool ownPathOverridden = false;
std::string ownPathOverride;

// The install-root lock: not re-entrant, and nothing under it takes it again.
class InitLock {
 public:
  InitLock() {
    while (DornLibStatic::gmInitLock.exchange(1) == 1) {
      sched_yield();
    }
  }
  ~InitLock() { DornLibStatic::gmInitLock.store(0, std::memory_order_release); }
};

// The file that holds this code, as the dynamic loader reports it; empty when it cannot tell.
std::string ownLibraryPath() {
  if (ownPathOverridden) {
    return ownPathOverride;
  }
  Dl_info info;
  if (dladdr(static_cast<const void*>(DornLibStatic::gmDornDir), &info) == 0 || info.dli_fname == nullptr) {
    return std::string();
  }
  return info.dli_fname;
}

// A path the loader reports relative to the working directory (a library opened as
// "build/lib/libX.so"), made absolute; an absolute path as it is, and empty when the working
// directory cannot be told.
std::string absolutePath(const std::string& path) {
  if (path.empty() || path[0] == '/') {
    return path;
  }
  char directory[PATH_MAX];
  if (getcwd(directory, sizeof directory) == nullptr) {
    return std::string();
  }
  const std::string base(directory);
  return base.back() == '/' ? base + path : base + "/" + path;
}

bool isLibraryDirectory(const std::string& path, std::size_t begin, std::size_t end) {
  for (const char* name : kLibraryDirectories) {
    if (std::strlen(name) == end - begin && strncasecmp(path.c_str() + begin, name, end - begin) == 0) {
      return true;
    }
  }
  return false;
}

// Walks the directories of an absolute library path from the innermost outward; the root
// lies just above the first library directory. False when none matches.
bool rootFromLibraryPath(const std::string& path, std::string& root) {
  if (path.empty() || path.size() > kMaxPath || path[0] != '/') {
    return false;
  }
  std::size_t end = path.rfind('/');  // the file name itself is never a candidate
  while (true) {
    while (end > 0 && path[end - 1] == '/') {
      --end;
    }
    if (end == 0) {
      return false;
    }
    const std::size_t begin = path.rfind('/', end - 1) + 1;
    if (isLibraryDirectory(path, begin, end)) {
      std::size_t rootEnd = begin;
      while (rootEnd > 0 && path[rootEnd - 1] == '/') {
        --rootEnd;
      }
      root = rootEnd == 0 ? std::string("/") : path.substr(0, rootEnd);
      return true;
    }
    end = begin;
  }
}

// "DORNDIR5_32", else "DORNDIR5", without trailing '/' (the first character stays).
bool rootFromEnvironment(std::string& root) {
  const char* value = std::getenv("DORNDIR5_32");
  if (value == nullptr) {
    value = std::getenv("DORNDIR5");
  }
  if (value == nullptr) {
    return false;
  }
  root.assign(value, strnlen(value, kMaxPath));
  while (root.size() > 1 && root.back() == '/') {
    root.pop_back();
  }
  return true;
}

}  // namespace

RuntimeLibrary::~RuntimeLibrary() {
  if (unloadOnRelease && handle != nullptr) {
    dlclose(handle);
  }
}

const char* DornDir::InstallRoot() {
  InitLock lock;
  if (!DornLibStatic::gmIsInitialized) {
    std::string root;
    if (!rootFromLibraryPath(absolutePath(ownLibraryPath()), root) && !rootFromEnvironment(root)) {
      return nullptr;  // nothing cached: the next call searches again
    }
    std::memcpy(DornLibStatic::gmDornDir, root.c_str(), root.size() + 1);
    DornLibStatic::gmIsInitialized = true;
  }
  return DornLibStatic::gmDornDir;
}

RuntimeLibrary* DornDir::LoadRuntimeLibrary(const char* name, const char* dir) {
  const char* root = dir != nullptr ? dir : InstallRoot();
  if (root == nullptr || name == nullptr) {
    return nullptr;
  }
  char path[kMaxPath + 1];
  const int length = std::snprintf(path, sizeof path, "%s/lib/lib%s.so", root, name);
  if (length < 0 || static_cast<std::size_t>(length) > kMaxPath) {
    return nullptr;  // refused rather than cut: a cut path names another file
  }
  auto* library = new RuntimeLibrary;
  library->path = path;
  library->handle = OpenLibrary(path);
  if (library->handle == nullptr) {
    const char* error = dlerror();
    library->error = error != nullptr ? error : "";
    delete library;
    return nullptr;
  }
  return library;
}

void* DornDir::OpenLibrary(const char* path) {
#ifdef KOR_NO_DEEPBIND
  return dlopen(path, RTLD_NOW);
#else
  return dlopen(path, RTLD_NOW | RTLD_DEEPBIND);
#endif
}

void DornDir::ResetInstallRootForTesting(const char* ownPath) {
  InitLock lock;
  DornLibStatic::gmIsInitialized = false;
  DornLibStatic::gmDornDir[0] = '\0';
  ownPathOverridden = ownPath != nullptr;
  ownPathOverride = ownPath != nullptr ? ownPath : "";
}
