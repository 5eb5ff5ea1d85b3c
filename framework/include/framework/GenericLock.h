// The abstract lock interface and the generic scope guards that mark it held.
#pragma once

namespace dorn::templates::patterns {

// A lock that guards mark as held: only guards change `locked`.
class GenericLock {
 public:
  GenericLock() = default;
  GenericLock(const GenericLock&) = delete;
  GenericLock& operator=(const GenericLock&) = delete;
  // Throws std::logic_error when the lock is destroyed while a guard still marks it held.
  virtual ~GenericLock() noexcept(false);

  virtual void acquire() = 0;
  virtual bool try_acquire(unsigned int timeout) = 0;
  virtual void release() = 0;

  bool locked = false;  // set while a guard holds the lock
};

// Base of every scope guard: the guarded lock and whether this guard holds it.
template <typename T>
class Guard {
 public:
  Guard(const Guard&) = delete;
  Guard& operator=(const Guard&) = delete;
  virtual ~Guard() {}

 protected:
  explicit Guard(T lock) : guardedLock(lock), held(true) {}

  T guardedLock;
  bool held;
};

// Holds a GenericLock for its scope and keeps the lock's `locked` mark.
class GenericLockGuard : public Guard<GenericLock*> {
 public:
  // Throws std::logic_error (after releasing again) when the lock is already marked held.
  explicit GenericLockGuard(GenericLock* lock, bool ownsLock = false);
  // Ends the process when the lock's mark has gone; deletes the lock when it owns it.
  ~GenericLockGuard() override;

 private:
  bool ownsLock;
};

}  // namespace dorn::templates::patterns
