// A recursive POSIX mutex and the guard that holds it for a scope.
#pragma once

#include <pthread.h>

#include "framework/GenericLock.h"

namespace dorn::templates::platform {

class RecursiveMutex {
 public:
  RecursiveMutex();
  RecursiveMutex(const RecursiveMutex&) = delete;
  RecursiveMutex& operator=(const RecursiveMutex&) = delete;
  virtual ~RecursiveMutex();

 private:
  friend class RecursiveMutexGuard;
  pthread_mutex_t mutex;
  pthread_mutexattr_t attributes;  // kept for the mutex's lifetime
};

// Holds a RecursiveMutex for its scope; the same thread may nest such guards.
class RecursiveMutexGuard : public patterns::Guard<RecursiveMutex*> {
 public:
  explicit RecursiveMutexGuard(RecursiveMutex* lock);
  ~RecursiveMutexGuard() override;
};

}  // namespace dorn::templates::platform
