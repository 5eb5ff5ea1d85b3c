// The stand-in logging dispatcher: names the facade's loggers, gives them the threshold
// from the environment and appends the lines it receives to the file named there.
#include "logging/logging_dispatcher.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <string>

namespace {

// Keeps one process-wide registration of a logging facade and answers its logger and log requests.
// registerLogging stores the facade's pointer and callbacks and fills the facade's two slots with
// getLogger and log. getLogger keeps each name in a set, and the address of that set element
// becomes the handle. log appends one formatted line per call to the file named by the log-file
// environment variable. All Dispatcher members are guarded by its mutex, and the test hooks copy a
// callback out under the lock and call it only after releasing the lock.
struct Dispatcher {
  std::mutex mutex;
  void* logging = nullptr;
  void (*notifyDestroyed)() = nullptr;
  void (*setLogLevel)(void*, unsigned int) = nullptr;
  std::set<std::string> names;  // a logger's handle is the address of its name here
};

Dispatcher& dispatcher() {
  // Allocated once and never destroyed, so logging calls made during static destruction still find
  // a live dispatcher.
  static Dispatcher* d = new Dispatcher;
  return *d;
}

// With no log file set it returns 7, above every named level. An unset or empty threshold gives 4.
// Otherwise the text must be fully consumed as a decimal number that fits in 32 bits: "5" gives 5,
// while "5x" stops strtoul at the x and gives 4.
unsigned int threshold() {
  if (std::getenv(KOR_LOG_FILE_VARIABLE) == nullptr) return 7;
  const char* text = std::getenv(KOR_LOG_THRESHOLD_VARIABLE);
  if (text == nullptr || *text == '\0') return 4;
  char* end = nullptr;
  const unsigned long value = std::strtoul(text, &end, 10);
  return *end == '\0' && value <= 0xffffffffUL ? unsigned(value) : 4;
}

// Only levels 4 to 6 have names. Any other level is printed into the caller's buffer, so level 2
// gives "LEVEL2" and the result is valid only while that buffer lives.
const char* levelName(unsigned int level, char* buffer, std::size_t size) {
  switch (level) {
    case 4:
      return "WARNING";
    case 5:
      return "ERROR";
    case 6:
      return "CRITICAL";
    default:
      std::snprintf(buffer, size, "LEVEL%u", level);
      return buffer;
  }
}

void getLogger(const char* name, void** handle, unsigned int* level) {
  Dispatcher& d = dispatcher();
  std::lock_guard<std::mutex> lock(d.mutex);
  // insert returns the existing element for a repeated name, so each request for the same name
  // gets the same handle, and a null name is treated as the empty name. Set elements never move
  // and none are erased, so the address stays valid.
  const std::string& stored = *d.names.insert(name != nullptr ? name : "").first;
  if (handle != nullptr) *handle = const_cast<std::string*>(&stored);
  if (level != nullptr) *level = threshold();
}

void log(void* handle, unsigned int level, const char* text, unsigned int length, void* /*context*/) {
  const char* path = std::getenv(KOR_LOG_FILE_VARIABLE);
  if (path == nullptr || level < threshold()) return;
  // A nonzero length takes exactly that many bytes, while zero falls back to strlen, so zero means
  // a terminated string.
  const std::string line(text != nullptr ? text : "", text == nullptr ? 0
                                                      : length != 0   ? length
                                                                      : std::strlen(text));
  const std::string* name = static_cast<const std::string*>(handle);
  char buffer[24];
  // The lock keeps lines from this process's threads from interleaving. The file is opened and
  // closed for each line, so no descriptor is held between calls.
  std::lock_guard<std::mutex> lock(dispatcher().mutex);
  if (std::FILE* f = std::fopen(path, "a")) {
    std::fprintf(f, "%s %s: %s\n", levelName(level, buffer, sizeof buffer),
                 name != nullptr ? name->c_str() : "", line.c_str());
    std::fclose(f);
  }
}

void registerLogging(void* logging, void (*notifyDestroyed)(), void (*setLogLevel)(void*, unsigned int),
                     LoggingDispatcherGetLogger* getLoggerSlot, LoggingDispatcherLog* logSlot) {
  {
    Dispatcher& d = dispatcher();
    std::lock_guard<std::mutex> lock(d.mutex);
    d.logging = logging;
    d.notifyDestroyed = notifyDestroyed;
    d.setLogLevel = setLogLevel;
  }
  // The slots are filled after the lock is released, and they are filled even when the facade
  // pointer is null.
  if (getLoggerSlot != nullptr) *getLoggerSlot = &getLogger;
  if (logSlot != nullptr) *logSlot = &log;
}

void unregisterLogging(void* logging) {
  Dispatcher& d = dispatcher();
  std::lock_guard<std::mutex> lock(d.mutex);
  // Only the facade that registered can unregister; any other pointer leaves the current
  // registration in place.
  if (d.logging != logging) return;
  d.logging = nullptr;
  d.notifyDestroyed = nullptr;
  d.setLogLevel = nullptr;
}

}  // namespace

extern "C" {

LoggingDispatcherDescriptor logging_dispatcher_descriptor = {&registerLogging, &unregisterLogging};

int LoggingDispatcherTest_registered(void) {
  std::lock_guard<std::mutex> lock(dispatcher().mutex);
  return dispatcher().logging != nullptr ? 1 : 0;
}

int LoggingDispatcherTest_setLevel(const char* name, unsigned int level) {
  Dispatcher& d = dispatcher();
  void (*setLogLevel)(void*, unsigned int) = nullptr;
  void* handle = nullptr;
  {
    std::lock_guard<std::mutex> lock(d.mutex);
    const auto it = d.names.find(name != nullptr ? name : "");
    // Returns -1 when nothing is registered, when the facade gave no level callback, or when the
    // name was never requested through getLogger.
    if (d.logging == nullptr || d.setLogLevel == nullptr || it == d.names.end()) return -1;
    setLogLevel = d.setLogLevel;
    handle = const_cast<std::string*>(&*it);
  }
  setLogLevel(handle, level);  // outside the lock: the facade takes locks of its own
  return 0;
}

int LoggingDispatcherTest_announceEnd(void) {
  void (*notifyDestroyed)() = nullptr;
  {
    std::lock_guard<std::mutex> lock(dispatcher().mutex);
    notifyDestroyed = dispatcher().notifyDestroyed;
  }
  if (notifyDestroyed == nullptr) return -1;
  notifyDestroyed();
  return 0;
}

}  // extern "C"
