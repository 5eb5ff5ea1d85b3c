// The recursive mutex of the loggers and the property store, and its guard.
#include "framework/RecursiveMutex.h"

namespace dorn::templates::platform {

RecursiveMutex::RecursiveMutex() {
  pthread_mutexattr_init(&attributes);
  pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
  pthread_mutex_init(&mutex, &attributes);
}

RecursiveMutex::~RecursiveMutex() {
  pthread_mutex_destroy(&mutex);
  pthread_mutexattr_destroy(&attributes);
}

RecursiveMutexGuard::RecursiveMutexGuard(RecursiveMutex* lock) : Guard<RecursiveMutex*>(lock) {
  pthread_mutex_lock(&guardedLock->mutex);
}

RecursiveMutexGuard::~RecursiveMutexGuard() {
  if (held) {
    pthread_mutex_unlock(&guardedLock->mutex);
  }
}

}  // namespace dorn::templates::platform
