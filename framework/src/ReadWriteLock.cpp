// The process-private read-write lock of the logger map, and its guard.
#include "framework/ReadWriteLock.h"

namespace dorn::templates::platform {

ReadWriteLock::ReadWriteLock() {
  pthread_rwlockattr_t attributes;
  pthread_rwlockattr_init(&attributes);
  // The lock is usable only by threads of this process.
  pthread_rwlockattr_setpshared(&attributes, PTHREAD_PROCESS_PRIVATE);
  pthread_rwlock_init(&rwlock, &attributes);
  pthread_rwlockattr_destroy(&attributes);
}

ReadWriteLock::~ReadWriteLock() {
  pthread_rwlock_destroy(&rwlock);
}

// Exclusive mode takes the write lock; shared mode takes the read lock, which many readers can
// hold at once.
ReadWriteLockGuard::ReadWriteLockGuard(ReadWriteLock* lock, bool exclusive) : Guard<ReadWriteLock*>(lock) {
  if (exclusive) {
    guardedLock->writeLock();
  } else {
    guardedLock->readLock();
  }
}

// Unlocks only while the guard still holds the lock.
ReadWriteLockGuard::~ReadWriteLockGuard() {
  if (held) {
    guardedLock->unlock();
  }
}

}  // namespace dorn::templates::platform
