// The applet object's error record: the last error number stored by an operation.
#pragma once

#include <atomic>
#include <cstdint>

class Fg_Error {
 public:
  Fg_Error() = default;

  // Stores `code` and returns it.
  int setErr(int code) {
    errorNumber.store(code, std::memory_order_relaxed);
    return code;
  }

  // The stored number.
  int getErrorNumberBuffer() const { return errorNumber.load(std::memory_order_relaxed); }

  // Second-level errors are not supported: stores nothing.
  int setErrLevel2(int code, const char* text);

 private:
  // One 32-bit word written by whichever thread calls; atomic so that concurrent
  // writers and readers never race.
  std::atomic<int32_t> errorNumber{0};
};
