// kor-bench: the benchmark cases with the stand-in SDK's journal switched off, followed by
// each case's ratio to its baseline.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "mox/moxcore5_test.h"
#include "ratio_report.h"
#include "sized_baselines.h"

namespace {

// The value of a Google Benchmark option ("--name=value"), or `otherwise`.
std::string option(int argc, char** argv, const std::string& name, const std::string& otherwise) {
  const std::string prefix = "--" + name + "=";
  std::string value = otherwise;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument.compare(0, prefix.size(), prefix) == 0) value = argument.substr(prefix.size());
  }
  return value;
}

bool isTrue(const std::string& value) {
  return value == "true" || value == "yes" || value == "1";
}

// The console options that Google Benchmark would choose for its own reporter.
benchmark::ConsoleReporter::OutputOptions consoleOptions(int argc, char** argv) {
  const std::string color = option(argc, argv, "benchmark_color", "auto");
  const bool colored = color == "auto" ? isatty(fileno(stdout)) != 0 : isTrue(color);
  const bool tabular = isTrue(option(argc, argv, "benchmark_counters_tabular", "false"));
  return static_cast<benchmark::ConsoleReporter::OutputOptions>(
      (colored ? benchmark::ConsoleReporter::OO_Color : 0) |
      (tabular ? benchmark::ConsoleReporter::OO_Tabular : 0));
}

}  // namespace

int main(int argc, char** argv) {
  // The journal keeps every design write for the tests; measured paths must not pay for it.
  MoxTest_enableJournal(0);
  const benchmark::ConsoleReporter::OutputOptions options = consoleOptions(argc, argv);
  const bool console = option(argc, argv, "benchmark_format", "console") == "console";
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  kor_bench::registerXmlBaseline();
  kor_bench::registerFileBaselines();
  kor_bench::registerPowerBaselines();
  if (console) {
    kor_bench::RatioReporter reporter(options);
    benchmark::RunSpecifiedBenchmarks(&reporter);
  } else {
    benchmark::RunSpecifiedBenchmarks();  // JSON or CSV as asked, without the table of ratios
  }
  benchmark::Shutdown();
  return 0;
}
