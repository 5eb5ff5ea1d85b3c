// Names of the baselines, the shape of the processing work they stand for, and the copy
// baseline whose size is known only once the applet has answered.
#pragma once

#include <cstddef>
#include <string>

namespace kor_bench {

inline constexpr const char* kMutexBaseline = "baseline/errorcheck_mutex_lock_unlock";
inline constexpr const char* kPlainMutexBaseline = "baseline/plain_mutex_lock_unlock";
inline constexpr const char* kPowerBaseline = "baseline/pow_loop_all_tables";
inline constexpr const char* kPowerOneTableBaseline = "baseline/pow_loop_one_table";

// The processing case changes the gamma between these two values, call by call.
inline constexpr double kGammas[2] = {2.2, 1.0 / 2.2};

// One memcpy of `bytes` bytes per iteration, under `name` ("baseline/memcpy_...").
void registerCopyBaseline(const std::string& name, std::size_t bytes);

}  // namespace kor_bench
