// KorScanColor's numbers for the end-to-end suites (tests/e2e), beside its numbers for the area
// handler tests: what its identity query answers, what its catalogue, events and record tree
// hold beyond its tables, what the every-parameter sweeps find, and values that a saved
// configuration brings back, with its configuration keys as its design counts them. Its parameter
// count is kSdkParameterCount of handler_cases.h; its raw registers come from its design
// description.
#pragma once

#include "deliverable_tables.h"
#include "handler_cases.h"

namespace kor_cases {

// Its configuration file as its design counts it: the keys a save writes, by kind of line, those a
// load reads, stores in its first pass and applies in its second, and those it never reads.
inline kor_test::ConfigKeyCounts configKeyCounts() {
  kor_test::ConfigKeyCounts c;
  c.written = 114;
  c.integers = 91;
  c.integers64 = 1;
  c.doubles = 20;
  c.texts = 2;
  c.read = 99;
  c.stored = 99;
  c.applied = 87;
  c.neverRead = {"FG_DEBUGSOURCE",
                 "FG_DEBUGINENABLE",
                 "FG_DEBUGOUTENABLE",
                 "FG_CAMERASIMULATOR_ACTIVE",
                 "FG_CAMERASIMULATOR_PASSIVE",
                 "FG_DIGIO_INPUT",
                 "FG_SIGNAL_ANALYZER_0_PERIOD_CURRENT",
                 "FG_SIGNAL_ANALYZER_0_PERIOD_MAX",
                 "FG_SIGNAL_ANALYZER_0_PERIOD_MIN",
                 "FG_SIGNAL_ANALYZER_0_PULSE_COUNT",
                 "FG_SIGNAL_ANALYZER_1_PERIOD_CURRENT",
                 "FG_SIGNAL_ANALYZER_1_PERIOD_MAX",
                 "FG_SIGNAL_ANALYZER_1_PERIOD_MIN",
                 "FG_SIGNAL_ANALYZER_1_PULSE_COUNT",
                 "FG_SIGNAL_ANALYZER_PULSE_COUNT_DIFFERENCE"};
  return c;
}

inline kor_test::E2eNumbers e2eNumbers() {
  kor_test::E2eNumbers n;
  n.rgbFlag = 1;
  n.areaScan = 0;
  n.answer1260 = 10;
  n.symbols = {{"RGB12", 1027}, {"TRGINSOFTWARE", -1}, {"FG_SIGNAL_CAM0_LINE_START", 2100}, {"FG_COL48", 6}};
  n.foreignSymbols = {"Mono12", "BayerGR8"};
  n.knownIds = {{"FG_CUSTOM_SIGNAL_EVENT_1_POLARITY", 200443}};
  n.events = {{"FG_CUSTOM_SIGNAL_EVENT_1", "", uint64_t{1} << 30}};
  n.parameterRecords = kIdentifiedRecords;
  n.allRecords = kRecordCount;
  n.topGroups = 15;
  n.eventPairs = kDesignEventCount;
  n.writableAtLeast = 37;
  n.refusesItsOwnValue = "FG_DEBUGSAVECONFIG";
  n.failedWritesAbove = 120;
  n.sweptParametersAbove = 32;
  n.configChanges = {{"FG_WIDTH", "512"}, {"FG_LUT_ENABLE", "1"}};
  n.requiredKeys = {"FG_CUSTOM_SIGNAL_EVENT_1_POLARITY"};
  n.constants = {{"FG_PIXELDEPTH", 16},
                 {"FG_LUT_IN_BITS", 14},
                 {"FG_LUT_OUT_BITS", 16},
                 {"FG_LUT_IMPLEMENTATION_TYPE", 0},
                 {"FG_APPLET_VERSION", 2},
                 {"FG_APPLET_REVISION", 1},
                 {"FG_CAMERASIMULATOR_WIDTH", 1024},
                 {"FG_CAMERASIMULATOR_FRAME_GAP", 0}};
  n.storedNumbers = 66;
  // The design memory at 1024 pixels of RGB8 a line.
  n.bottomLeftSensorHeightMaximum = 3730699;
  // Simulator values a load stores without taking them into effect.
  n.simulatorKeysNotApplied = {"FG_CAMERASIMULATOR_WIDTH"};
  return n;
}

}  // namespace kor_cases
