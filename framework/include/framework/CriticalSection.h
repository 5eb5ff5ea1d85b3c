// The non-recursive lock over an error-checking POSIX mutex, and its guard.
#pragma once

#include <pthread.h>

#include "framework/GenericLock.h"

namespace dorn::templates::platform {

class CriticalSection : public patterns::GenericLock {
 public:
  CriticalSection();
  // Destroys the mutex, then throws std::logic_error when a guard still marks the lock held.
  ~CriticalSection() noexcept(false) override;

  void acquire() override;
  // One attempt without waiting; the argument changes nothing.
  bool try_acquire(unsigned int timeout) override;
  void release() override;

 private:
  bool mutexNotOwned;
  pthread_mutex_t ownMutex;
  pthread_mutex_t* mutex;
  // Set when the holding thread asked for the mutex again: the release that follows must
  // not free the hold of the outer guard.
  bool reentryRefused = false;
};

// The guard every CriticalSection is taken with.
class CriticalSectionGuard : public patterns::GenericLockGuard {
 public:
  explicit CriticalSectionGuard(CriticalSection* lock, bool ownsLock = false)
      : patterns::GenericLockGuard(lock, ownsLock) {}
};

}  // namespace dorn::templates::platform
