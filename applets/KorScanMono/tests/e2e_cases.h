// KorScanMono's numbers for the end-to-end suites (tests/e2e), beside its numbers for the area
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
  c.written = 110;
  c.integers = 90;
  c.integers64 = 1;
  c.doubles = 17;
  c.texts = 2;
  c.read = 95;
  c.stored = 95;
  c.applied = 83;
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
  n.rgbFlag = 0;
  n.areaScan = 0;
  n.answer1260 = 9;
  n.symbols = {{"Mono12", 259}, {"FG_GRAY16", 1}, {"TRGINSOFTWARE", -1}};
  n.foreignSymbols = {"RGB12", "BayerGR8"};
  n.knownIds = {{"FG_LUT_VALUE", 300001}};
  n.absentNames = {"FG_LUT_VALUE_RED"};
  n.parameterRecords = kIdentifiedRecords;
  n.allRecords = kRecordCount;
  n.topGroups = 14;
  n.eventPairs = kDesignEventCount;
  n.writableAtLeast = 35;
  n.refusesItsOwnValue = "FG_DEBUGSAVECONFIG";
  n.failedWritesAbove = 118;
  n.sweptParametersAbove = 30;
  n.configChanges = {{"FG_PIXELFORMAT", "259"},  // Mono12
                     {"FG_WIDTH", "512"},
                     {"FG_PROCESSING_GAMMA", "2"},
                     {"FG_PROCESSING_INVERT", "1"}};
  n.requiredKeys = {"FG_LUT_TYPE"};
  n.constants = {{"FG_PIXELDEPTH", 16},
                 {"FG_LUT_IN_BITS", 16},
                 {"FG_LUT_OUT_BITS", 16},
                 {"FG_LUT_IMPLEMENTATION_TYPE", 0},
                 {"FG_APPLET_VERSION", 2},
                 {"FG_APPLET_REVISION", 1},
                 {"FG_CAMERASIMULATOR_WIDTH", 1024},
                 {"FG_CAMERASIMULATOR_FRAME_GAP", 0}};
  n.storedNumbers = 62;
  // Simulator values a load stores without taking them into effect.
  n.simulatorKeysNotApplied = {"FG_CAMERASIMULATOR_WIDTH"};
  return n;
}

}  // namespace kor_cases
