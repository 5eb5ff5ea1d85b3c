// Opening the deliverable, its applet objects, and the scratch folder of a run.
#include "bench_applet.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>

namespace kor_bench {

// Worked out once per process, so later changes to the variable are ignored. A value containing
// '/' is taken as a path; any other value is a name. For example, "KorScanMono" becomes
// KOR_LIB_DIR + "/libKorScanMono.so".
const std::string& appletPath() {
  static const std::string path = [] {
    const char* chosen = std::getenv("KOR_BENCH_APPLET");
    const std::string name = chosen != nullptr && *chosen != '\0' ? chosen : KOR_MAIN_DELIVERABLE;
    // A name of the build's list, or a library's path.
    return name.find('/') != std::string::npos ? name : std::string(KOR_LIB_DIR) + "/lib" + name + ".so";
  }();
  return path;
}

// Derived from appletPath: "/x/libKorScanMono.so" becomes "KorScanMono". "lib" is removed only as
// a prefix. The size check keeps a bare ".so" from being emptied.
const std::string& appletName() {
  static const std::string name = [] {
    std::string file = appletPath().substr(appletPath().rfind('/') + 1);
    if (file.rfind("lib", 0) == 0) file.erase(0, 3);
    if (file.size() > 3 && file.compare(file.size() - 3, 3, ".so") == 0) file.erase(file.size() - 3);
    return file;
  }();
  return name;
}

bool hasArea(const kor_test::OptionalArea& area) {
  const std::string areas = std::string(KOR_SOURCE_DIR) + "/applets/" + appletName() + "/areas.txt";
  std::error_code error;
  // A missing areas.txt means every area counts as present. The error_code overload turns an
  // unreadable folder into that same case instead of throwing.
  if (!std::filesystem::exists(areas, error)) return true;
  return kor_test::areasFileLists(areas, area);
}

bool withArea(benchmark::State& state, const kor_test::OptionalArea& area) {
  if (hasArea(area)) return true;
  const std::string text = appletName() + " has no " + area.what;
  state.SkipWithError(text.c_str());
  return false;
}

AppletObject::AppletObject() {
  char message[512] = "";
  // On failure the host fills `message`, which goes into `problem`, and the start step is skipped.
  applet = MoxHost_open(appletPath().c_str(), message, sizeof message);
  if (applet == nullptr) {
    problem = "cannot open " + appletPath() + ": " + message;
    return;
  }
  const int code = MoxHost_start(applet, 0);
  // A failed start keeps `applet` open so the destructor still closes it, while `problem` marks
  // the object unusable.
  if (code != 0) problem = "Std_entry failed with " + std::to_string(code);
}

AppletObject::~AppletObject() {
  MoxHost_close(applet);
}

int AppletObject::id(const char* name) const {
  // Gives 0 for an object that is not ready, so callers see the same "below 1" as for an unknown
  // name.
  return problem.empty() ? applet->fn.Fg_getParameterIdByName(applet->fg, name) : 0;
}

AppletObject& pooled(int index) {
  static std::mutex mutex;
  static std::map<int, std::unique_ptr<AppletObject>> pool;
  std::lock_guard<std::mutex> lock(mutex);
  // The lock guards only the lookup and creation. unique_ptr keeps each object at a fixed address,
  // so returned references stay valid as the map grows.
  std::unique_ptr<AppletObject>& object = pool[index];
  if (!object) object = std::make_unique<AppletObject>();
  return *object;
}

bool usable(benchmark::State& state, const AppletObject& object) {
  if (object.failure().empty()) return true;
  state.SkipWithError(object.failure().c_str());
  return false;
}

bool succeeded(benchmark::State& state, int code, const std::string& what) {
  if (code == 0) return true;
  const std::string text = what + " answered " + std::to_string(code);
  state.SkipWithError(text.c_str());
  return false;
}

namespace {

struct Scratch {
  std::string path;
  Scratch() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kor-bench-XXXXXX").string();
    // mkdtemp rewrites the Xs in place. On failure `path` stays empty and the destructor removes
    // nothing.
    if (mkdtemp(pattern.data()) != nullptr) path = pattern;
  }
  ~Scratch() {
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
  }
};

}  // namespace

const std::string& scratchFolder() {
  static const Scratch scratch;
  return scratch.path;
}

std::size_t fileSize(const std::string& path) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  // An empty file and an unreadable one both give 0.
  return error ? 0 : static_cast<std::size_t>(size);
}

bool fileContains(const std::string& path, const char* text) {
  std::ifstream in(path, std::ios::binary);
  // An unopenable file reads as empty content.
  const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return content.find(text) != std::string::npos;
}

}  // namespace kor_bench
