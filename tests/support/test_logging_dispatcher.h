// A logging dispatcher for the framework tests: it records what the facade gives it and
// answers through hooks that the test sets.
#pragma once

#include "build_paths.h"

#define KOR_TEST_DISPATCHER_PATH (kor_test::buildDir() + "/testlib/libtest-logging-dispatcher.so")

struct TestDispatcherState {
  // What registerLogging received.
  int registerCalls;
  int unregisterCalls;
  void* registeredLogging;
  void* unregisteredLogging;
  void (*notifyDestroyed)();
  void (*setLogLevel)(void* handle, unsigned int level);
  // False: the slots are left unwritten.
  bool fillSlots;
  // Called inside registerLogging, after the slots are written.
  void (*duringRegister)();
  // Called inside unregisterLogging.
  void (*duringUnregister)();
  // The dispatcher's answers: without a hook, get-logger leaves handle and level as
  // given and log drops the line.
  void (*getLogger)(const char* name, void** handle, unsigned int* level);
  void (*log)(void* handle, unsigned int level, const char* text, unsigned int length, void* context);
};

// The state lives in the dispatcher library: reach it with dlsym("test_dispatcher_state").
using TestDispatcherStateFunction = TestDispatcherState* (*)();
