// The error-checking mutex behind the applet object's parameter lock.
#include "framework/CriticalSection.h"

#include <cerrno>

namespace dorn::templates::platform {

CriticalSection::CriticalSection() : mutexNotOwned(false), mutex(&ownMutex) {
  pthread_mutexattr_t attributes;
  pthread_mutexattr_init(&attributes);
  pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_ERRORCHECK);
  pthread_mutex_init(&ownMutex, &attributes);
  pthread_mutexattr_destroy(&attributes);
}

CriticalSection::~CriticalSection() noexcept(false) {
  if (!mutexNotOwned) {
    pthread_mutex_destroy(mutex);
  }
  // The base destructor then refuses a lock that a guard still marks held.
}

void CriticalSection::acquire() {
  // The error-checking mutex refuses a second lock by its holder (EDEADLK) without
  // locking; remember that, so the guard's release does not free the outer hold.
  reentryRefused = pthread_mutex_lock(mutex) == EDEADLK;
}

bool CriticalSection::try_acquire(unsigned int) {
  return pthread_mutex_trylock(mutex) == 0;
}

void CriticalSection::release() {
  if (reentryRefused) {
    reentryRefused = false;
    return;
  }
  pthread_mutex_unlock(mutex);
}

}  // namespace dorn::templates::platform
