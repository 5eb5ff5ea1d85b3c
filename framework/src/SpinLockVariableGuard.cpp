// The owner-recording spin lock that serialises making the logging singleton.
#include "framework/SpinLockVariableGuard.h"

#include <sched.h>

namespace dorn::templates::platform {

SpinLockVariableGuard::SpinLockVariableGuard(SpinLockWord* lockWord, SpinLockOwner* ownerThread)
    : lockWord(lockWord), ownerThread(ownerThread), held(false) {
  const pthread_t self = pthread_self();
  if (ownerThread != nullptr && ownerThread->load() == self) {
    return;  // the owner passes again without waiting
  }
  while (lockWord->exchange(1) == 1) {
    sched_yield();
  }
  if (ownerThread != nullptr) {
    ownerThread->store(self);
  }
  held = true;
}

SpinLockVariableGuard::~SpinLockVariableGuard() {
  if (held) {
    if (ownerThread != nullptr) {
      ownerThread->store(0);
    }
    lockWord->store(0, std::memory_order_release);
  }
}

}  // namespace dorn::templates::platform
