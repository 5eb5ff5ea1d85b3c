// A named logger: threshold, per-thread switch, and the "thread-id=" line form.
#include "framework/Logger.h"

#include <pthread.h>

#include <set>

#include "framework/Logging.h"
#include "framework/RecursiveMutex.h"

namespace dorn::tools::logging {

using templates::platform::RecursiveMutex;
using templates::platform::RecursiveMutexGuard;

// Kept behind a pointer, so the mutex and the thread set are not part of Logger's declared layout.
struct Logger::Data {
  void* handle = nullptr;  // the dispatcher's handle; null for the default logger
  RecursiveMutex mutex;    // guards disabledThreads
  // Holds only the threads that turned logging off; any other thread counts as enabled.
  std::set<pthread_t> disabledThreads;
};

Logger::Logger() : Logger(nullptr, LOG_THRESHOLD_DEFAULT) {}

Logger::Logger(void* handle, unsigned int level) : d(new Data), threshold(level) {
  d->handle = handle;
}

// The Data block, with its mutex and thread set, is freed with the logger.
Logger::~Logger() {
  d->disabledThreads.clear();
  delete d;
}

// A logger made here is freed with destroy().
Logger* Logger::create(void* handle, unsigned int level) {
  return new Logger(handle, level);
}

void Logger::destroy(Logger* logger) {
  delete logger;
}

void* Logger::handle() const {
  return d->handle;
}

bool Logger::isEnabledForThisThread() const {
  RecursiveMutexGuard guard(&d->mutex);
  // The set is read under the mutex, since other threads may change it through setEnabled.
  return d->disabledThreads.count(pthread_self()) == 0;
}

// Returns the calling thread's state before the call. Example: a disabled thread calling
// setEnabled(true) is removed from the set and gets false.
bool Logger::setEnabled(bool enabled) {
  RecursiveMutexGuard guard(&d->mutex);
  const auto found = d->disabledThreads.find(pthread_self());
  if (found != d->disabledThreads.end()) {
    if (enabled) {
      d->disabledThreads.erase(found);
    }
    return false;
  }
  if (!enabled) {
    d->disabledThreads.insert(pthread_self());
  }
  return true;
}

void Logger::log(unsigned int level, const char* text, unsigned int length, void* context) const {
  Logging::log(d->handle, level, text, length, context);
}

// The line goes out with length 0 and no context, prefixed by logLineText.
void Logger::logLine(unsigned int level, const std::string& message) const {
  const std::string text = logLineText(message);
  log(level, text.c_str(), 0, nullptr);
}

std::string logLineText(const std::string& message) {
  // pthread_self() is cast to a 64-bit number for the text, so the line reads
  // "thread-id=<number>|<message>".
  return "thread-id=" + std::to_string(static_cast<std::uint64_t>(pthread_self())) + "|" + message;
}

}  // namespace dorn::tools::logging
