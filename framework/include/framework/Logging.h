// The process-wide logging facade and its protocol with the optional logging dispatcher.
#pragma once

#include <string>

#include "framework/GuardedSingleton.h"
#include "framework/Logger.h"

namespace dorn::tools::logging {

// What the dispatcher writes into the facade at registration, and the callbacks it may call.
using DispatcherGetLoggerFunction = void (*)(const char* name, void** handle, unsigned int* level);
using DispatcherLogFunction = void (*)(void* handle, unsigned int level, const char* text,
                                       unsigned int length, void* context);
using DispatcherNotifyFunction = void (*)();
using DispatcherSetLevelFunction = void (*)(void* handle, unsigned int level);

// The data object the dispatcher library exports as "logging_dispatcher_descriptor";
// only its first two words are read.
struct LoggingDispatcherDescriptor {
  void (*registerLogging)(void* logging, DispatcherNotifyFunction notifyDestroyed,
                          DispatcherSetLevelFunction setLogLevel, DispatcherGetLoggerFunction* getLoggerSlot,
                          DispatcherLogFunction* logSlot);
  void (*unregisterLogging)(void* logging);
};

constexpr const char* kLoggingDispatcherLibrary = "common-logging-dispatcher";
constexpr const char* kLoggingDispatcherSymbol = "logging_dispatcher_descriptor";

// Made on the first call of any of its static operations; lives until the process ends.
class Logging : public templates::patterns::GuardedSingleton<Logging> {
 public:
  // The logger for a name: the default logger unless a dispatcher is registered.
  static Logger* getLogger(const char* name);
  static Logger* getLogger(const std::string& name) { return getLogger(name.c_str()); }
  // Hands a line to the dispatcher; does nothing without one.
  static void log(void* handle, unsigned int level, const char* text, unsigned int length, void* context);
  // Dispatcher callbacks: change a logger's threshold; announce the dispatcher's end.
  static void setLogLevel(void* handle, unsigned int level);
  static void notifyDispatcherDestroyed();

  // Tests only: destroys the singleton so that the next call makes it (and looks for the
  // dispatcher) again. Every logger handed out before is gone.
  static void resetForTesting();

  Logging(const Logging&) = delete;
  Logging& operator=(const Logging&) = delete;
  ~Logging() override;
  void postConstruct() override;

 private:
  friend class templates::patterns::GuardedSingleton<Logging>;
  Logging();

  struct Data;
  Data* d;
};

}  // namespace dorn::tools::logging
