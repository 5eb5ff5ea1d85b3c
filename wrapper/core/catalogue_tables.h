// The deliverable's catalogue tables as constant arrays: the SDK parameters in index order,
// their descriptions row by row, and the design events that carry an SDK event name.
#pragma once

#include <cstddef>
#include <cstdint>

namespace catalogue {

struct SdkParameterRow {
  const char* name;
  int32_t id;
};
struct DescriptionRow {
  const char* name;
  const char* text;
};
struct EventPairRow {
  const char* designEvent;
  const char* sdkEvent;
};

// Row i is the parameter that the SDK lists at index i.
inline constexpr SdkParameterRow kSdkParameters[] = {
#define KOR_SDK_PARAM(name, id) {#name, id},
#include "sdk_params.def"
#undef KOR_SDK_PARAM
};
// Row i describes the parameter of row i of kSdkParameters.
inline constexpr DescriptionRow kDescriptions[] = {
#define KOR_SDK_DESCRIPTION(name, text) {#name, text},
#include "sdk_descriptions.def"
#undef KOR_SDK_DESCRIPTION
};
// In the order in which the pairs are entered.
inline constexpr EventPairRow kEventPairs[] = {
#define KOR_EVENT_PAIR(designEvent, sdkEvent) {#designEvent, #sdkEvent},
#include "events.def"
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
constexpr bool descriptionsFollowParameters() {
  if (sizeof(kDescriptions) / sizeof(kDescriptions[0]) != kSdkParameterRows) return false;
  for (std::size_t i = 0; i < kSdkParameterRows; ++i)
    if (!sameText(kSdkParameters[i].name, kDescriptions[i].name)) return false;
  return true;
}
static_assert(descriptionsFollowParameters(), "sdk_descriptions.def must describe sdk_params.def row by row");

}  // namespace catalogue
