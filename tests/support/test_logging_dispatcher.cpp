// A logging dispatcher for the framework tests, built as its own shared library.
#include "test_logging_dispatcher.h"

namespace {

// Zero-initialized, so every hook starts null and every counter at zero until a test changes them
// through test_dispatcher_state.
TestDispatcherState state = {};

// These forward only when a test has set the hook. Otherwise they do nothing and leave the out
// parameters untouched.
void getLogger(const char* name, void** handle, unsigned int* level) {
  if (state.getLogger != nullptr) {
    state.getLogger(name, handle, level);
  }
}

void log(void* handle, unsigned int level, const char* text, unsigned int length, void* context) {
  if (state.log != nullptr) {
    state.log(handle, level, text, length, context);
  }
}

using GetLoggerFunction = void (*)(const char*, void**, unsigned int*);
using LogFunction = void (*)(void*, unsigned int, const char*, unsigned int, void*);

// Counts the call and keeps its arguments. The slots are written only when fillSlots is set, and
// duringRegister runs last, after them.
void registerLogging(void* logging, void (*notifyDestroyed)(), void (*setLogLevel)(void*, unsigned int),
                     GetLoggerFunction* getLoggerSlot, LogFunction* logSlot) {
  ++state.registerCalls;
  state.registeredLogging = logging;
  state.notifyDestroyed = notifyDestroyed;
  state.setLogLevel = setLogLevel;
  if (state.fillSlots) {
    *getLoggerSlot = &getLogger;
    *logSlot = &log;
  }
  if (state.duringRegister != nullptr) {
    state.duringRegister();
  }
}

void unregisterLogging(void* logging) {
  ++state.unregisterCalls;
  state.unregisteredLogging = logging;
  if (state.duringUnregister != nullptr) {
    state.duringUnregister();
  }
}

}  // namespace

extern "C" {

// The exported table through which the logging framework reaches this library by name. Its members
// point to the two functions above.
__attribute__((visibility("default"))) struct {
  void (*registerLogging)(void*, void (*)(), void (*)(void*, unsigned int), GetLoggerFunction*, LogFunction*);
  void (*unregisterLogging)(void*);
} logging_dispatcher_descriptor = {&registerLogging, &unregisterLogging};

__attribute__((visibility("default"))) TestDispatcherState* test_dispatcher_state() {
  return &state;
}
}
