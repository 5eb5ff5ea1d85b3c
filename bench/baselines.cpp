// The baselines the cases are compared with, measured in the same program so that the ratios
// hold on a noisy machine: an uncontended mutex lock and unlock, a bare loop of the processing
// curve's power function, and one memcpy of a given number of bytes.
#include "baselines.h"

#include <benchmark/benchmark.h>
#include <pthread.h>

#include <cmath>
#include <cstring>
#include <mutex>
#include <vector>

#include "bench_applet.h"
#include "sized_baselines.h"

namespace kor_bench {

ErrorCheckingMutex::ErrorCheckingMutex() {
  pthread_mutexattr_t attributes;
  pthread_mutexattr_init(&attributes);
  pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_ERRORCHECK);
  pthread_mutex_init(&mutex, &attributes);
  pthread_mutexattr_destroy(&attributes);
}

ErrorCheckingMutex::~ErrorCheckingMutex() {
  pthread_mutex_destroy(&mutex);
}

PowerLoop::PowerLoop(int tables, int entries)
    : tables(tables), out(static_cast<std::size_t>(entries)), divisor(static_cast<double>(entries - 1)) {}

void PowerLoop::operator()() {
  const double exponent = 1.0 / kGammas[call++ % 2];
  const int entries = static_cast<int>(out.size());
  for (int t = 0; t < tables; ++t) {
    for (int i = 0; i < entries; ++i) out[static_cast<std::size_t>(i)] = std::pow(i / divisor, exponent);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
}

namespace {

void errorCheckingLockUnlock(benchmark::State& state) {
  ErrorCheckingMutex mutex;
  for (auto _ : state) mutex.lockUnlock();
}
BENCHMARK(errorCheckingLockUnlock)->Name(kMutexBaseline);

// The plain kind, for comparison.
void plainLockUnlock(benchmark::State& state) {
  std::mutex mutex;
  for (auto _ : state) {
    mutex.lock();
    mutex.unlock();
  }
}
BENCHMARK(plainLockUnlock)->Name(kPlainMutexBaseline);

// Arguments: tables, entries of each.
void powerLoop(benchmark::State& state) {
  PowerLoop loop(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) loop();
}

void copyBytes(benchmark::State& state) {
  const std::size_t bytes = static_cast<std::size_t>(state.range(0));
  if (bytes == 0) {
    state.SkipWithError("nothing to copy: the path whose size it takes is not there yet");
    return;
  }
  std::vector<char> from(bytes, 'x');
  std::vector<char> to(bytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
}

}  // namespace

void registerCopyBaseline(const std::string& name, std::size_t bytes) {
  benchmark::RegisterBenchmark(name.c_str(), copyBytes)
      ->Arg(static_cast<int64_t>(bytes))
      ->Unit(benchmark::kMicrosecond);
}

// The applet's lookup tables as its records give them: the FG_LUT_VALUE tables below `group`.
void countTables(const RegisterInfo* group, int& tables, int& entries) {
  for (int32_t i = 0; i < group->value.group.childCount; ++i) {
    const RegisterInfo* child = group->value.group.children[i];
    if (child->kind == RI_KIND_GROUP) {
      countTables(child, tables, entries);
    } else if (child->kind == RI_KIND_UINT_FIELD && child->paramName != nullptr &&
               std::strncmp(child->paramName, "FG_LUT_VALUE", 12) == 0) {
      ++tables;
      entries = child->value.u32Field.elementCount;
    }
  }
}

const LookupShape& lookupShape() {
  static const LookupShape shape = [] {
    LookupShape counted;
    AppletObject object;
    if (object.failure().empty()) {
      for (const RegisterInfo* group = object.fn().Fg_getParameterInfo(object.fg(), 0); group != nullptr;
           group = group->next)
        countTables(group, counted.tables, counted.entries);
    }
    return counted;
  }();
  return shape;
}

void registerPowerBaselines() {
  const int tables = lookupShape().tables;
  const int entries = lookupShape().entries;
  // Without tables the loops stand for nothing, and the processing case is not compared.
  if (tables == 0 || entries < 2) return;
  benchmark::RegisterBenchmark(kPowerBaseline, powerLoop)
      ->Args({tables, entries})
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark(kPowerOneTableBaseline, powerLoop)
      ->Args({1, entries})
      ->Unit(benchmark::kMicrosecond);
}

}  // namespace kor_bench
