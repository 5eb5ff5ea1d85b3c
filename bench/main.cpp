// kor-bench: the benchmark cases with the stand-in SDK's journal switched off, followed by
// each case's ratio to its baseline.
#include <benchmark/benchmark.h>

#include "mox/moxcore5_test.h"
#include "ratio_report.h"
#include "sized_baselines.h"

int main(int argc, char** argv) {
  // The journal keeps every design write for the tests; measured paths must not pay for it.
  MoxTest_enableJournal(0);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  kor_bench::registerXmlBaseline();
  kor_bench::registerFileBaselines();
  kor_bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
