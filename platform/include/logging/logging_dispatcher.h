// The stand-in logging dispatcher (libcommon-logging-dispatcher.so): its descriptor, the
// environment it reads, and hooks for tests (reach them with dlsym on the library).
//
// Every line it receives at or above the threshold is appended to the file named by
// KOR_LOG_FILE as "<LEVEL> <logger name>: <text>" (LEVEL: WARNING 4, ERROR 5, CRITICAL 6,
// else "LEVEL<n>"). KOR_LOG_THRESHOLD sets the threshold that it gives every logger
// (default 4). Without KOR_LOG_FILE loggers get threshold 7 and nothing is written.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

typedef void (*LoggingDispatcherGetLogger)(const char* name, void** handle, unsigned int* level);
typedef void (*LoggingDispatcherLog)(void* handle, unsigned int level, const char* text, unsigned int length,
                                     void* context);

// The exported data object "logging_dispatcher_descriptor".
typedef struct LoggingDispatcherDescriptor {
  void (*registerLogging)(void* logging, void (*notifyDestroyed)(void),
                          void (*setLogLevel)(void* handle, unsigned int level),
                          LoggingDispatcherGetLogger* getLoggerSlot, LoggingDispatcherLog* logSlot);
  void (*unregisterLogging)(void* logging);
} LoggingDispatcherDescriptor;

#define KOR_LOG_FILE_VARIABLE "KOR_LOG_FILE"
#define KOR_LOG_THRESHOLD_VARIABLE "KOR_LOG_THRESHOLD"

// Test hooks. 1 while a facade is registered.
int LoggingDispatcherTest_registered(void);
// Changes the threshold of the named logger through the facade's callback; 0, or -1
// when no facade is registered or no logger of that name was handed out.
int LoggingDispatcherTest_setLevel(const char* name, unsigned int level);
// Announces the dispatcher's end to the facade; 0, or -1 without a facade.
int LoggingDispatcherTest_announceEnd(void);

#ifdef __cplusplus
}
#endif
