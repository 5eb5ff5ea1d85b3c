// Fg_getParameterInfoXML through the export: the size query and the text.
#include "sized_baselines.h"

#include <vector>

#include "baselines.h"
#include "bench_applet.h"
#include "ratio_report.h"

namespace kor_bench {
namespace {

constexpr const char* kCopyBaseline = "baseline/memcpy_xml_text";

void xmlSize(benchmark::State& state) {
  const AppletObject& object = pooled(0);
  if (!usable(state, object)) return;
  unsigned int length = 0;
  if (!succeeded(state, object.fn().Fg_getParameterInfoXML(object.fg(), 0, nullptr, &length),
                 "Fg_getParameterInfoXML size query"))
    return;
  for (auto _ : state) {
    object.fn().Fg_getParameterInfoXML(object.fg(), 0, nullptr, &length);
    benchmark::DoNotOptimize(length);
  }
  state.counters["bytes"] = length;
}

void xmlText(benchmark::State& state) {
  const AppletObject& object = pooled(0);
  if (!usable(state, object)) return;
  unsigned int length = 0;
  if (!succeeded(state, object.fn().Fg_getParameterInfoXML(object.fg(), 0, nullptr, &length),
                 "Fg_getParameterInfoXML size query"))
    return;
  std::vector<char> text(length);
  for (auto _ : state) {
    unsigned int size = static_cast<unsigned int>(text.size());
    object.fn().Fg_getParameterInfoXML(object.fg(), 0, text.data(), &size);
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(length));
}

const bool registered = [] {
  benchmark::RegisterBenchmark("genapi_xml/size_query", xmlSize)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("genapi_xml/text", xmlText)->Unit(benchmark::kMicrosecond);
  compareWith("genapi_xml/size_query", kCopyBaseline);
  compareWith("genapi_xml/text", kCopyBaseline);
  return true;
}();

}  // namespace

void registerXmlBaseline() {
  unsigned int length = 0;
  const AppletObject& object = pooled(0);
  if (object.failure().empty() && object.fn().Fg_getParameterInfoXML(object.fg(), 0, nullptr, &length) != 0)
    length = 0;
  registerCopyBaseline(kCopyBaseline, length);
}

}  // namespace kor_bench
