// Identifiers of the deliverable's SDK parameters, as constants named after the parameters.
#pragma once

#include <cstdint>

// One constant per row of parameters.def (FG_WIDTH is 100, and so on), the parameters routed
// without a catalogue row included (FG_PARAM_DESCR, answered by the get switch with the
// description of the parameter named in the value buffer). Enumerators, never macros, so a
// parameter name stays a plain token wherever a table row is expanded.
enum SdkParameterId : int32_t {
#define KOR_PARAM(name, id, kept, start, get, set, text) name = id,
#define KOR_UNLISTED_PARAM(name, id, get, set) name = id,
#include "parameters_walk.h"
};

// Number of rows of the deliverable's tables.
inline constexpr int kSdkParameterCount = 0
#define KOR_PARAM(name, id, kept, start, get, set, text) +1
#include "parameters_walk.h"
    ;
inline constexpr int kDesignParameterCount = 0
#define KOR_DESIGN_PARAM(name, kind, direction) +1
#include "design_params.def"
#undef KOR_DESIGN_PARAM
    ;
inline constexpr int kEventPairCount = 0
#define KOR_EVENT_PAIR(designEvent, sdkEvent) +1
#if KOR_AREA_AREA_TRIGGER
#include "area_trigger/area_trigger_events.def"
#elif KOR_AREA_LINE_TRIGGER
#include "line_trigger/line_trigger_events.def"
#endif
#undef KOR_EVENT_PAIR
    ;
