// A process-private POSIX read-write lock and its scope guard.
#pragma once

#include <pthread.h>

#include "framework/GenericLock.h"

namespace dorn::templates::platform {

class ReadWriteLock {
 public:
  ReadWriteLock();
  ReadWriteLock(const ReadWriteLock&) = delete;
  ReadWriteLock& operator=(const ReadWriteLock&) = delete;
  virtual ~ReadWriteLock();

  void readLock() { pthread_rwlock_rdlock(&rwlock); }
  void writeLock() { pthread_rwlock_wrlock(&rwlock); }
  void unlock() { pthread_rwlock_unlock(&rwlock); }

 private:
  pthread_rwlock_t rwlock;
};

// Holds a ReadWriteLock for its scope, shared or exclusive.
class ReadWriteLockGuard : public patterns::Guard<ReadWriteLock*> {
 public:
  ReadWriteLockGuard(ReadWriteLock* lock, bool exclusive);
  ~ReadWriteLockGuard() override;
};

}  // namespace dorn::templates::platform
