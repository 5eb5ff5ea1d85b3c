// Names of the baselines, the shape of the processing work they stand for, the baselines' own
// bodies (for the cases that time theirs in turn with them), and the copy baseline whose size
// is known only once the applet has answered.
#pragma once

#include <pthread.h>

#include <cstddef>
#include <string>
#include <vector>

namespace kor_bench {

inline constexpr const char* kMutexBaseline = "baseline/errorcheck_mutex_lock_unlock";
inline constexpr const char* kPlainMutexBaseline = "baseline/plain_mutex_lock_unlock";
inline constexpr const char* kPowerBaseline = "baseline/pow_loop_all_tables";
inline constexpr const char* kPowerOneTableBaseline = "baseline/pow_loop_one_table";

// The processing case changes the gamma between these two values, call by call.
inline constexpr double kGammas[2] = {2.2, 1.0 / 2.2};

// An uncontended mutex of the kind that an applet object's parameter lock is: error-checking.
class ErrorCheckingMutex {
 public:
  ErrorCheckingMutex();
  ~ErrorCheckingMutex();
  ErrorCheckingMutex(const ErrorCheckingMutex&) = delete;
  ErrorCheckingMutex& operator=(const ErrorCheckingMutex&) = delete;
  void lockUnlock() {
    pthread_mutex_lock(&mutex);
    pthread_mutex_unlock(&mutex);
  }

 private:
  pthread_mutex_t mutex;
};

// The applet's lookup tables as its records give them; no tables when it has none.
struct LookupShape {
  int tables = 0;
  int entries = 0;
};
const LookupShape& lookupShape();

// pow(x, 1 / gamma) for x = i / (entries - 1) over the entries of every table, the gamma changing
// from one call to the next as in the processing case.
class PowerLoop {
 public:
  PowerLoop(int tables, int entries);
  void operator()();

 private:
  int tables;
  std::vector<double> out;
  double divisor;
  std::size_t call = 0;
};

// One memcpy of `bytes` bytes per iteration, under `name` ("baseline/memcpy_...").
void registerCopyBaseline(const std::string& name, std::size_t bytes);

}  // namespace kor_bench
