// Identifiers of the deliverable's SDK parameters, as constants named after the parameters.
#pragma once

#include <cstdint>

// One constant per row of sdk_params.def (FG_WIDTH is 100, and so on). Enumerators, never
// macros, so a parameter name stays a plain token wherever a table row is expanded.
enum SdkParameterId : int32_t {
#define KOR_SDK_PARAM(name, id) name = id,
#include "sdk_params.def"
#undef KOR_SDK_PARAM
};

// Answered by the get switch (the description of the parameter named in the value buffer),
// but not in the catalogue: it has no name entry, no index and no description.
inline constexpr int32_t FG_PARAM_DESCR = 24114;

// Number of rows of the deliverable's tables.
inline constexpr int kSdkParameterCount = 0
#define KOR_SDK_PARAM(name, id) +1
#include "sdk_params.def"
#undef KOR_SDK_PARAM
    ;
inline constexpr int kDesignParameterCount = 0
#define KOR_DESIGN_PARAM(name, kind, direction) +1
#include "design_params.def"
#undef KOR_DESIGN_PARAM
    ;
inline constexpr int kEventPairCount = 0
#define KOR_EVENT_PAIR(designEvent, sdkEvent) +1
#include "events.def"
#undef KOR_EVENT_PAIR
    ;
