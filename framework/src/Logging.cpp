// The logging facade: finds the optional dispatcher once and hands out its loggers.
#include "framework/Logging.h"

#include <dlfcn.h>

#include <atomic>
#include <map>

#include "framework/DornDir.h"
#include "framework/ReadWriteLock.h"

namespace dorn::tools::logging {

using templates::platform::ReadWriteLock;
using templates::platform::ReadWriteLockGuard;

struct Logging::Data {
  Logger* defaultLogger = nullptr;
  // Filled in by the dispatcher while it registers.
  DispatcherGetLoggerFunction dispatcherGetLogger = nullptr;
  DispatcherLogFunction dispatcherLog = nullptr;
  // Null without a dispatcher and after it announced its end.
  std::atomic<LoggingDispatcherDescriptor*> descriptor{nullptr};
  std::map<void*, Logger*> loggers;  // one logger per dispatcher handle
  RuntimeLibrary* library = nullptr;
  ReadWriteLock loggersLock;  // guards loggers
};

Logging::Logging() : d(new Data) {
  d->defaultLogger = Logger::create(nullptr, LOG_THRESHOLD_DEFAULT);
}

Logging::~Logging() {
  for (auto& entry : d->loggers) {
    Logger::destroy(entry.second);
  }
  d->loggers.clear();
  if (LoggingDispatcherDescriptor* descriptor = d->descriptor.load();
      descriptor != nullptr && descriptor->unregisterLogging != nullptr) {
    descriptor->unregisterLogging(this);
  }
  delete d->library;
  Logger::destroy(d->defaultLogger);
  delete d;
}

void Logging::postConstruct() {
  d->library = DornDir::LoadRuntimeLibrary(kLoggingDispatcherLibrary, nullptr);
  if (d->library == nullptr) {
    return;  // no dispatcher: every logger is the default logger
  }
  auto* descriptor =
      d->library->handle == nullptr
          ? nullptr
          : static_cast<LoggingDispatcherDescriptor*>(dlsym(d->library->handle, kLoggingDispatcherSymbol));
  if (descriptor == nullptr || descriptor->registerLogging == nullptr) {
    delete d->library;
    d->library = nullptr;
    return;
  }
  // Set before registering: the dispatcher may already ask for loggers from inside.
  d->descriptor.store(descriptor);
  descriptor->registerLogging(this, &Logging::notifyDispatcherDestroyed, &Logging::setLogLevel,
                              &d->dispatcherGetLogger, &d->dispatcherLog);
}

Logger* Logging::getLogger(const char* name) {
  Data* d = obtainInstance()->d;
  const DispatcherGetLoggerFunction dispatcherGetLogger = d->dispatcherGetLogger;
  if (d->descriptor.load() == nullptr || dispatcherGetLogger == nullptr) {
    return d->defaultLogger;
  }
  void* handle = nullptr;
  unsigned int level = 0;
  dispatcherGetLogger(name != nullptr ? name : "", &handle, &level);

  ReadWriteLockGuard guard(&d->loggersLock, true);
  Logger*& logger = d->loggers[handle];
  if (logger == nullptr) {
    logger = Logger::create(handle, level);  // a known handle keeps its first level
  }
  return logger;
}

void Logging::log(void* handle, unsigned int level, const char* text, unsigned int length, void* context) {
  Data* d = obtainInstance()->d;
  const DispatcherLogFunction dispatcherLog = d->dispatcherLog;
  if (d->descriptor.load() != nullptr && dispatcherLog != nullptr) {
    dispatcherLog(handle, level, text, length, context);
  }
}

void Logging::setLogLevel(void* handle, unsigned int level) {
  Data* d = obtainInstance()->d;
  ReadWriteLockGuard guard(&d->loggersLock, false);
  const auto found = d->loggers.find(handle);
  if (found != d->loggers.end()) {
    found->second->setLogLevel(level);
  }
}

void Logging::notifyDispatcherDestroyed() {
  obtainInstance()->d->descriptor.store(nullptr);
}

void Logging::resetForTesting() {
  destroyInstance();
}

}  // namespace dorn::tools::logging
