// The deliverable's catalogue tables as constant arrays: the SDK parameters in index order with
// their descriptions, and the design events that carry an SDK event name.
#pragma once

#include <cstddef>
#include <cstdint>

namespace catalogue {

struct SdkParameterRow {
  const char* name;
  int32_t id;
  const char* description;
};
struct EventPairRow {
  const char* designEvent;
  const char* sdkEvent;
};

// Row i is the parameter that the SDK lists at index i.
inline constexpr SdkParameterRow kSdkParameters[] = {
#define KOR_PARAM(name, id, kept, start, get, set, text) {#name, id, text},
#include "parameters_walk.h"
};
// In the order in which the pairs are entered.
inline constexpr EventPairRow kEventPairs[] = {
#define KOR_EVENT_PAIR(designEvent, sdkEvent) {#designEvent, #sdkEvent},
#if KOR_AREA_AREA_TRIGGER
#include "area_trigger/area_trigger_events.def"
#elif KOR_AREA_LINE_TRIGGER
#include "line_trigger/line_trigger_events.def"
#endif
#undef KOR_EVENT_PAIR
};

inline constexpr std::size_t kSdkParameterRows = sizeof(kSdkParameters) / sizeof(kSdkParameters[0]);

constexpr bool sameText(const char* a, const char* b) {
  while (*a != '\0' && *a == *b) {
    ++a;
    ++b;
  }
  return *a == *b;
}
// No two rows share a name or an identifier.
constexpr bool rowsAreDistinct() {
  for (std::size_t i = 0; i < kSdkParameterRows; ++i)
    for (std::size_t j = i + 1; j < kSdkParameterRows; ++j)
      if (kSdkParameters[i].id == kSdkParameters[j].id ||
          sameText(kSdkParameters[i].name, kSdkParameters[j].name))
        return false;
  return true;
}
static_assert(rowsAreDistinct(), "parameters.def names each parameter and identifier once");

}  // namespace catalogue
