// KorFrameMono's numbers for the end-to-end suites (tests/e2e), beside its numbers for the area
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
  c.written = 91;
  c.integers = 73;
  c.integers64 = 0;
  c.doubles = 16;
  c.texts = 2;
  c.read = 86;
  c.stored = 84;
  c.applied = 74;
  c.neverRead = {"FG_DEBUGSOURCE", "FG_DEBUGINENABLE", "FG_DEBUGOUTENABLE", "FG_CAMERASIMULATOR_ACTIVE",
                 "FG_CAMERASIMULATOR_PASSIVE"};
  return c;
}

inline kor_test::E2eNumbers e2eNumbers() {
  kor_test::E2eNumbers n;
  n.rgbFlag = 0;
  n.areaScan = 1;
  n.answer1260 = 9;
  n.texts = {
      {0x1020, "class=standard,family=korvane,type=single,sensortype=area,color=gray,interface=cxp,lag=1"},
      {0x1070, "2.1.2.5.20180719.015151"},
  };
  n.symbols = {
      {"Mono16", 261}, {"Mono8", 257}, {"FG_GRAY16", 1}, {"FG_GRAY", 3}, {"TRGINSRC_FRONT_GPI_3", 19}};
  n.foreignSymbols = {"BayerGR8", "RGB8"};
  n.knownIds = {{"FG_TIMEOUT", 600},
                {"FG_WIDTH", 100},
                {"FG_LUT_VALUE", 300001},
                {"FG_TRIGGER_OUTPUT_EVENT_SELECT", 300242}};
  // The colour tables of the other area-scan applets are not here.
  n.absentNames = {"FG_LUT_VALUE_RED", "FG_SCALINGFACTOR_RED"};
  // Event five is the overflow.
  n.events = {{"FG_OVERFLOW_CAM0", "Device1_Process0_Overflow_Overflow", uint64_t{32}}};
  n.parameterRecords = kIdentifiedRecords;
  n.allRecords = kRecordCount;
  n.topGroups = 11;
  n.eventPairs = kDesignEventCount - 1;  // all but the simulator's internal sequence wrap
  n.writableAtLeast = 88;
  n.refusesItsOwnValue = "FG_DEBUGSAVECONFIG FG_SENDSOFTWARETRIGGER";
  n.failedWritesAbove = 200;
  n.sweptParametersAbove = 78;
  n.configChanges = {{"FG_TRIGGERIN_DEBOUNCE", "0.1"}, {"FG_TRIGGER_FRAMESPERSECOND", "25"}};
  n.requiredKeys = {"FG_AREATRIGGERMODE"};
  n.constants = {{"FG_PIXELDEPTH", 16},
                 {"FG_LUT_IN_BITS", 16},
                 {"FG_LUT_OUT_BITS", 16},
                 {"FG_LUT_IMPLEMENTATION_TYPE", 0},
                 {"FG_APPLET_VERSION", 2},
                 {"FG_APPLET_REVISION", 1},
                 {"FG_TRIGGEROUT_SELECT_GPO_0", 60},
                 {"FG_CAMERASIMULATOR_WIDTH", 1024},
                 {"FG_CAMERASIMULATOR_FRAME_GAP", 0}};
  n.storedNumbers = 68;
  // Simulator values a load stores without taking them into effect.
  n.simulatorKeysNotApplied = {"FG_CAMERASIMULATOR_WIDTH", "FG_CAMERASIMULATOR_FRAMERATE"};
  return n;
}

}  // namespace kor_cases
