// KorFrameMosaic's own numbers that the shared area tests check: counts and ends of its tables.
#pragma once

#include "catalogue_ids.h"

namespace deliverable {

// SDK parameter catalogue: count, the index of FG_WIDTH, the last row and its description.
inline constexpr int kSdkParameterCount = 161;
inline constexpr int kWidthIndex = 49;
inline constexpr const char* kLastParameterName = "FG_TRIGGER_OUTPUT_EVENT_SELECT";
inline constexpr int kLastParameterId = 300242;
inline constexpr const char* kLastDescription = "Select the pulse form generator for event monitoring.";
// Design parameters looked up at start-up, and the event pairs with the last one.
inline constexpr int kDesignParameterCount = 153;
inline constexpr int kEventPairCount = 32;
inline constexpr const char* kLastEventDesignName =
    "Device1_Process1_Trigger_Monitoring_MonitoringEvents_Cam0OutputEvent";
inline constexpr const char* kLastEventSdkName = "FG_TRIGGER_OUTPUT_CAM0";
// Parameter records of the tree and its groups; a parameter whose unit is microseconds.
inline constexpr int kRecordCount = 154;
inline constexpr int kGroupCount = 30;
inline constexpr int kMicrosecondParameter = FG_TRIGGERIN_DEBOUNCE;
// The output-format selector's bits per component, as the design states it.
inline constexpr int kOutputFormatMaxBits = 14;
// FG_APPLET_BUILD_TIME: the build's date and time.
inline constexpr const char* kBuildTime = "2018-07-19 01:51:50";
// The output formats of the design's selector inputs, in input order.
inline constexpr int kOutputFormats[] = {2, 5, 7, 9, 6};

}  // namespace deliverable

// The design's second debug point, the one that monitors (a literal, to be joined to others).
#define KOR_TEST_MONITOR_POINT "BeforeLookupTable"
