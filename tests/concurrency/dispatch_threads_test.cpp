// One applet object of each built deliverable driven from several threads at once through its
// exports: typed set and get, texts handed out on one thread and released on another. The
// tsan preset runs it under ThreadSanitizer.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "deliverables.h"
#include "entry_session.h"

namespace {

using kor_test::Session;

constexpr int kWidth = 100;
constexpr int kAppletId = 24010;
constexpr int kParamDescr = 24114;
constexpr int kCamStatus = 2000;
constexpr int kThreads = 6;
constexpr int kRounds = 200;

class DispatchThreads : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    // MoxTest_reset leaves the journal on; it is turned off here, so the threads' writes are not
    // journaled.
    MoxTest_reset();
    MoxTest_enableJournal(0);
    ASSERT_EQ(session.start(1), 0);
    char* text = nullptr;
    // The copy is handed out through the char* and released with the matching free call, so the
    // handle holds no copies when the tests start.
    ASSERT_EQ(fn().Fg_getParameterWithType(fg(), kAppletId, &text, 0, VALTYPE_STRING_COPY), 0);
    appletId = text;
    ASSERT_EQ(fn().Fg_freeParameterStringWithType(fg(), kAppletId, text, 0, VALTYPE_STRING_COPY), 0);
  }
  void TearDown() override { MoxTest_reset(); }

  const MoxAppletExports& fn() const { return session.fn(); }
  Fg_Struct_s* fg() const { return session.fg(); }

  // Runs `body(thread)` on kThreads threads at once.
  template <class Body>
  static void onThreads(Body body) {
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) threads.emplace_back(body, t);
    for (std::thread& thread : threads) thread.join();
  }

  // Each test instance loads the deliverable library that its parameter names.
  Session session{kor_test::libraryPath(GetParam())};
  std::string appletId;
  // gtest assertions are not made from the worker threads. Each thread counts its failures
  // atomically, and the count is checked once after all threads have joined.
  std::atomic<int> failures{0};
  void check(bool good) {
    if (!good) ++failures;
  }
};

TEST_P(DispatchThreads, TypedSetAndGetFromManyThreads) {
  onThreads([&](int t) {
    for (int r = 0; r < kRounds; ++r) {
      // Gives a multiple of 8 from 16 to 808. For example, t = 2 and r = 5 give (62 + 5) % 100 =
      // 67, which is 16 + 536 = 552.
      const uint32_t width = 16 + 8 * static_cast<uint32_t>((t * 31 + r) % 100);
      check(fn().Fg_setParameterWithType(fg(), kWidth, &width, 0, VALTYPE_UINT32) == 0);
      uint32_t read = 0;
      check(fn().Fg_getParameterWithType(fg(), kWidth, &read, 0, VALTYPE_UINT32) == 0);
      // Another thread may have written between this set and this get, so the test checks only the
      // range and step that every writer keeps.
      check(read >= 16 && read <= 808 && read % 8 == 0);
      uint32_t status = 0;
      check(fn().Fg_getParameterWithType(fg(), kCamStatus, &status, 0, VALTYPE_UINT32) == 0);
      // Refusals and the queries without the lock, between the others.
      const uint32_t tooSmall = 0;  // below every deliverable's smallest width
      // A refused write must not disturb the width that the other threads read.
      check(fn().Fg_setParameterWithType(fg(), kWidth, &tooSmall, 0, VALTYPE_UINT32) == ERR_OUT_OF_RANGE);
      check(fn().Fg_getParameterIdByName(fg(), "FG_WIDTH") == kWidth);
      const int last = fn().Fg_getLastErrorNumber(fg());
      check(last <= 0);
    }
  });
  EXPECT_EQ(failures.load(), 0);
}

TEST_P(DispatchThreads, TextsHandedOutOnOneThreadAreReleasedOnAnother) {
  std::mutex queueLock;
  std::deque<char*> handedOut;
  // The even threads, three of them, produce copies; the odd threads release them.
  std::atomic<int> producersLeft{kThreads / 2};
  std::atomic<int> released{0};
  onThreads([&](int t) {
    if (t % 2 == 0) {
      for (int r = 0; r < kRounds; ++r) {
        char* text = nullptr;
        check(fn().Fg_getParameterWithType(fg(), kAppletId, &text, 0, VALTYPE_STRING_COPY) == 0);
        check(text != nullptr && appletId == text);
        char name[64] = "FG_WIDTH";
        check(fn().Fg_getParameterWithType(fg(), kParamDescr, name, 0, VALTYPE_STRING_COPY) == 0);
        char* description = nullptr;
        // The parameter name goes in through the buffer, and the handed-out pointer comes back in
        // the buffer's first bytes.
        std::memcpy(&description, name, sizeof description);
        std::lock_guard<std::mutex> lock(queueLock);
        handedOut.push_back(text);
        handedOut.push_back(description);
      }
      // Each producer decrements only after its last push, so a count of 0 means that every copy
      // is already queued.
      --producersLeft;
      return;
    }
    for (;;) {
      char* text = nullptr;
      {
        std::lock_guard<std::mutex> lock(queueLock);
        if (!handedOut.empty()) {
          text = handedOut.front();
          handedOut.pop_front();
        }
      }
      if (text == nullptr) {
        if (producersLeft.load() == 0) {
          std::lock_guard<std::mutex> lock(queueLock);
          // The queue is checked again under the lock, because a producer may have pushed between
          // this thread's empty pop and its read of the counter.
          if (handedOut.empty()) return;
        }
        std::this_thread::yield();
        continue;
      }
      check(fn().Fg_freeParameterStringWithType(fg(), kAppletId, text, 0, VALTYPE_STRING_COPY) == 0);
      ++released;
    }
  });
  EXPECT_EQ(failures.load(), 0);
  // Three producers times 200 rounds times two copies per round gives 1200 releases.
  EXPECT_EQ(released.load(), kThreads / 2 * kRounds * 2);
}

INSTANTIATE_TEST_SUITE_P(Deliverables, DispatchThreads, ::testing::ValuesIn(kor_test::builtDeliverables()),
                         kor_test::deliverableName);

}  // namespace
