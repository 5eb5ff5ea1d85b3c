// A scope guard over a 32-bit spin-lock word, optionally recording its owner thread.
#pragma once

#include <pthread.h>

#include <atomic>
#include <cstdint>

namespace dorn::templates::platform {

using SpinLockWord = std::atomic<std::uint32_t>;  // 0 free, 1 taken
using SpinLockOwner = std::atomic<pthread_t>;     // 0 free, else the holder's identifier

// Takes the word unless the calling thread is the recorded owner (re-entry never blocks).
class SpinLockVariableGuard {
 public:
  SpinLockVariableGuard(SpinLockWord* lockWord, SpinLockOwner* ownerThread);
  SpinLockVariableGuard(const SpinLockVariableGuard&) = delete;
  SpinLockVariableGuard& operator=(const SpinLockVariableGuard&) = delete;
  virtual ~SpinLockVariableGuard();

 private:
  SpinLockWord* lockWord;
  SpinLockOwner* ownerThread;
  bool held;
};

}  // namespace dorn::templates::platform
