// Fg_getParameterInfoXML through the export: the size query and the text.
#include "sized_baselines.h"

#include <vector>

#include "baselines.h"
#include "bench_applet.h"
#include "ratio_report.h"

namespace kor_bench {
namespace {

constexpr const char* kCopyBaseline = "baseline/memcpy_xml_text";

// The length of the XML text with its NUL, by the size query; 0 when there is none.
unsigned int xmlLength(const AppletObject& object) {
  unsigned int length = 0;
  if (!object.failure().empty() || object.fn().Fg_getParameterInfoXML(object.fg(), 0, nullptr, &length) != 0)
    return 0;
  return length;
}

// The pooled object when it answers the size query; the case is skipped otherwise.
const AppletObject* describedObject(benchmark::State& state, unsigned int& length) {
  const AppletObject& object = pooled(0);
  if (!usable(state, object)) return nullptr;
  length = xmlLength(object);
  if (length == 0) state.SkipWithError("Fg_getParameterInfoXML gives no text for port 0");
  return length != 0 ? &object : nullptr;
}

void xmlSize(benchmark::State& state) {
  unsigned int length = 0;
  const AppletObject* object = describedObject(state, length);
  if (object == nullptr) return;
  for (auto _ : state) {
    object->fn().Fg_getParameterInfoXML(object->fg(), 0, nullptr, &length);
    benchmark::DoNotOptimize(length);
  }
  state.counters["bytes"] = length;
}

void xmlText(benchmark::State& state) {
  unsigned int length = 0;
  const AppletObject* object = describedObject(state, length);
  if (object == nullptr) return;
  std::vector<char> text(length);
  for (auto _ : state) {
    unsigned int size = length;
    object->fn().Fg_getParameterInfoXML(object->fg(), 0, text.data(), &size);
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
  registerCopyBaseline(kCopyBaseline, xmlLength(pooled(0)));
}

}  // namespace kor_bench
