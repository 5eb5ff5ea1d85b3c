// The lock classes and their guards: held marks, misuse texts, waiting and re-entry.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>
#include <thread>

#include "framework/Locks.h"

using dorn::templates::patterns::GenericLock;
using dorn::templates::patterns::GenericLockGuard;
using dorn::templates::platform::CriticalSection;
using dorn::templates::platform::CriticalSectionGuard;
using dorn::templates::platform::ReadWriteLock;
using dorn::templates::platform::ReadWriteLockGuard;
using dorn::templates::platform::RecursiveMutex;
using dorn::templates::platform::RecursiveMutexGuard;
using dorn::templates::platform::SpinLockOwner;
using dorn::templates::platform::SpinLockVariableGuard;
using dorn::templates::platform::SpinLockWord;

namespace {

// Answers from another thread whether the lock is free at this moment.
bool freeElsewhere(GenericLock& lock) {
  // The probe runs on its own thread because the caller may hold the lock, and only another thread
  // shows whether others are shut out.
  bool got = false;
  std::thread([&] {
    got = lock.try_acquire(1000);
    // Release only after a successful try, so the probe leaves the lock as it found it; the join
    // makes sure of that before the answer is returned.
    if (got) {
      lock.release();
    }
  }).join();
  return got;
}

// Returns the message of a std::logic_error; other exception types pass through, and a fixed text
// comes back when nothing is thrown, so EXPECT_EQ shows a readable mismatch.
std::string logicErrorText(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::logic_error& error) {
    return error.what();
  }
  return "no std::logic_error";
}

TEST(CriticalSectionGuard, MarksTheLockHeldForItsScopeOnly) {
  CriticalSection lock;
  {
    CriticalSectionGuard guard(&lock);
    EXPECT_TRUE(lock.locked);
    EXPECT_FALSE(freeElsewhere(lock));
  }
  EXPECT_FALSE(lock.locked);
  EXPECT_TRUE(freeElsewhere(lock));
}

TEST(CriticalSectionGuard, SecondThreadWaitsUntilTheFirstGuardIsGone) {
  CriticalSection lock;
  std::atomic<bool> secondInside{false};
  std::thread second;
  {
    CriticalSectionGuard guard(&lock);
    second = std::thread([&] {
      CriticalSectionGuard inner(&lock);
      secondInside = true;
    });
    // The 50 ms sleep gives the second thread time to reach its guard; it shows only that the
    // thread did not get in during that time.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(secondInside);
  }
  // The join comes after the outer guard's scope; joining inside it would wait for a thread that
  // can only enter once this guard is gone.
  second.join();
  EXPECT_TRUE(secondInside);
  EXPECT_FALSE(lock.locked);
}

TEST(CriticalSection, TryAcquireDoesNotWaitWhateverTheArgument) {
  CriticalSection lock;
  // Each try succeeds because the lock is free; that nothing waits shows in freeElsewhere, whose
  // try with 1000 returns false while this thread holds the lock.
  for (unsigned int timeout : {0u, 1u, 100000u}) {
    EXPECT_TRUE(lock.try_acquire(timeout));
    EXPECT_FALSE(freeElsewhere(lock)) << timeout;
    lock.release();
  }
  EXPECT_FALSE(lock.locked);  // only guards mark the lock
}

TEST(CriticalSectionGuard, LockAlreadyMarkedIsReleasedAgainAndRefused) {
  CriticalSection lock;
  // The guard takes the mutex, finds the mark already set, and releases the mutex before it
  // throws, so another thread can still take it.
  lock.locked = true;  // a mark left behind without a holder
  EXPECT_EQ(logicErrorText([&] { CriticalSectionGuard guard(&lock); }),
            "GenericLock object got lock but is already marked as locked");
  EXPECT_TRUE(freeElsewhere(lock));
  lock.locked = false;
}

// The error-checking mutex refuses the holder's second lock without locking; the refused
// guard's release must not free the outer hold.
TEST(CriticalSectionGuard, NestedGuardOnOneThreadLeavesTheOuterHoldInPlace) {
  CriticalSection lock;
  CriticalSectionGuard outer(&lock);
  EXPECT_EQ(logicErrorText([&] { CriticalSectionGuard inner(&lock); }),
            "GenericLock object got lock but is already marked as locked");
  // The refused inner guard released nothing, so the outer mark and hold both remain.
  EXPECT_TRUE(lock.locked);
  EXPECT_FALSE(freeElsewhere(lock));
}

TEST(CriticalSection, DestroyedWhileMarkedThrowsAfterItsMutexIsGone) {
  // Made on the heap so the deletion can run inside logicErrorText, where the destructor's throw
  // is caught.
  auto* lock = new CriticalSection;
  lock->locked = true;
  EXPECT_EQ(logicErrorText([&] { delete lock; }), "GenericLock object destroyed with lock still held");
}

// A lock that counts its destructions.
class CountingLock : public GenericLock {
 public:
  // Holds a reference to a counter that must outlive it; acquire, try_acquire and release do
  // nothing, so only destruction can be seen.
  explicit CountingLock(int& destroyed) : destroyed(destroyed) {}
  ~CountingLock() override { ++destroyed; }
  void acquire() override {}
  bool try_acquire(unsigned int) override { return true; }
  void release() override {}

 private:
  int& destroyed;
};

TEST(GenericLockGuard, DeletesTheLockOnlyWhenItOwnsIt) {
  int destroyed = 0;
  CountingLock kept(destroyed);
  { GenericLockGuard guard(&kept); }
  EXPECT_EQ(destroyed, 0);
  { GenericLockGuard guard(new CountingLock(destroyed), true); }
  EXPECT_EQ(destroyed, 1);
}

using GenericLockGuardDeathTest = ::testing::Test;

// EXPECT_DEATH runs the block in a child process, so the abort ends only the child; the
// parentheses in the expected message are escaped because it is a regular expression.
TEST_F(GenericLockGuardDeathTest, LockFoundUnmarkedWhenTheGuardLeavesEndsTheProcess) {
  EXPECT_DEATH(
      {
        CriticalSection lock;
        CriticalSectionGuard guard(&lock);
        lock.locked = false;
      },
      "GenericLock::leave\\(\\) called with lock not held");
}

TEST(RecursiveMutexGuard, NestsOnOneThreadAndExcludesOthers) {
  RecursiveMutex mutex;
  std::atomic<bool> otherInside{false};
  std::thread other;
  {
    RecursiveMutexGuard outer(&mutex);
    { RecursiveMutexGuard inner(&mutex); }
    other = std::thread([&] {
      RecursiveMutexGuard guard(&mutex);
      otherInside = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // The outer guard's hold remains after the inner guard has unlocked, so the other thread stays
    // out.
    EXPECT_FALSE(otherInside);  // the inner guard's unlock left the outer hold
  }
  other.join();
  EXPECT_TRUE(otherInside);
}

TEST(ReadWriteLockGuard, ReadersShareAndAWriterExcludes) {
  ReadWriteLock lock;
  std::atomic<bool> readerInside{false};
  std::atomic<bool> writerInside{false};
  // std::optional lets the first reader's guard be dropped at a chosen point with reset() rather
  // than at the end of the scope.
  std::optional<ReadWriteLockGuard> reader;
  reader.emplace(&lock, false);
  // This second reader enters while the first guard still holds and is joined before the writer
  // starts, so the writer waits on the first reader alone.
  std::thread([&] {
    ReadWriteLockGuard second(&lock, false);
    readerInside = true;
  }).join();
  std::thread writer([&] {
    ReadWriteLockGuard guard(&lock, true);
    writerInside = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_TRUE(readerInside);
  EXPECT_FALSE(writerInside);
  // Dropping the only remaining reader lets the writer in; the join comes before writerInside is
  // checked.
  reader.reset();
  writer.join();
  EXPECT_TRUE(writerInside);
}

TEST(SpinLockVariableGuard, OwnerPassesAgainAndOnlyTheOuterGuardReleases) {
  // A word of 0 means free and an owner of 0 means none; the outer guard sets 1 and this thread,
  // and the inner guard finds this thread as owner and passes without spinning.
  SpinLockWord word{0};
  SpinLockOwner owner{0};
  {
    SpinLockVariableGuard outer(&word, &owner);
    EXPECT_EQ(word.load(), 1u);
    EXPECT_EQ(owner.load(), pthread_self());
    {
      SpinLockVariableGuard inner(&word, &owner);  // must not block
    }
    EXPECT_EQ(word.load(), 1u);
    EXPECT_EQ(owner.load(), pthread_self());
  }
  EXPECT_EQ(word.load(), 0u);
  EXPECT_EQ(owner.load(), pthread_t{0});
}

TEST(SpinLockVariableGuard, OtherThreadSpinsUntilTheWordIsFree) {
  SpinLockWord word{0};
  SpinLockOwner owner{0};
  std::atomic<bool> otherInside{false};
  pthread_t ownerSeenByOther = 0;
  std::thread other;
  {
    SpinLockVariableGuard guard(&word, &owner);
    other = std::thread([&] {
      SpinLockVariableGuard theirs(&word, &owner);
      ownerSeenByOther = owner.load();
      otherInside = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(otherInside);
  }
  // The native handle is read before the join; once joined the thread no longer has one, and the
  // value is compared with the owner the other thread saw while inside.
  const pthread_t otherId = other.native_handle();
  other.join();
  EXPECT_TRUE(otherInside);
  EXPECT_EQ(ownerSeenByOther, otherId);
  EXPECT_EQ(word.load(), 0u);
}

}  // namespace
