// A process-wide singleton made on first use under an owner-recording spin lock.
#pragma once

#include <pthread.h>

#include "framework/SpinLockVariableGuard.h"

namespace dorn::templates::patterns {

class GuardedSingletonBase {
 public:
  virtual void preDestruct() {}
  virtual void getStaticMemberPointers(void*** instanceAddress) = 0;
  virtual ~GuardedSingletonBase() {}
};

template <typename T>
class GuardedSingleton : public GuardedSingletonBase {
 public:
  void getStaticMemberPointers(void*** instanceAddress) override {
    *instanceAddress = reinterpret_cast<void**>(&instance);
  }
  ~GuardedSingleton() override {}
  // Runs once, under the singleton lock, right after the instance is stored.
  virtual void postConstruct() {}

 protected:
  // The instance, made on the first call. The thread making it may call back in
  // (from postConstruct) and then finds the instance already stored.
  static T* obtainInstance() {
    platform::SpinLockVariableGuard guard(&lock, &lockThreadId);
    if (instance == nullptr) {
      instance = new T();
      instance->postConstruct();
    }
    return instance;
  }

  // Deletes the instance, so that the next call makes a new one. For tests only: nothing
  // in the system destroys a singleton, and pointers into the old one dangle afterwards.
  // A call back from the destructor (on this thread) still finds the old instance.
  static void destroyInstance() {
    platform::SpinLockVariableGuard guard(&lock, &lockThreadId);
    delete instance;
    instance = nullptr;
  }

 private:
  static T* instance;
  static platform::SpinLockWord lock;
  static platform::SpinLockOwner lockThreadId;
};

template <typename T>
T* GuardedSingleton<T>::instance = nullptr;
template <typename T>
platform::SpinLockWord GuardedSingleton<T>::lock{0};
template <typename T>
platform::SpinLockOwner GuardedSingleton<T>::lockThreadId{0};

}  // namespace dorn::templates::patterns
