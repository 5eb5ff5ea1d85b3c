// The held mark of a GenericLock and the guard that keeps it.
#include "framework/GenericLock.h"

#include <stdexcept>

namespace dorn::templates::patterns {

namespace {

// Raised from a destructor that cannot let it pass: the process ends with this text.
[[noreturn]] void raiseLeaveWithoutLock() {
  throw std::logic_error("GenericLock::leave() called with lock not held");
}

}  // namespace

GenericLock::~GenericLock() noexcept(false) {
  if (locked) {
    throw std::logic_error("GenericLock object destroyed with lock still held");
  }
}

GenericLockGuard::GenericLockGuard(GenericLock* lock, bool ownsLock)
    : Guard<GenericLock*>(lock), ownsLock(ownsLock) {
  guardedLock->acquire();
  if (guardedLock->locked) {
    guardedLock->release();
    throw std::logic_error("GenericLock object got lock but is already marked as locked");
  }
  guardedLock->locked = true;
}

GenericLockGuard::~GenericLockGuard() {
  if (held) {
    if (!guardedLock->locked) {
      raiseLeaveWithoutLock();  // leaves a noexcept destructor: std::terminate
    }
    guardedLock->locked = false;
    guardedLock->release();
  }
  if (ownsLock && guardedLock != nullptr) {
    delete guardedLock;
  }
}

}  // namespace dorn::templates::patterns
