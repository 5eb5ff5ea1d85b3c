// KorFrameColor's numbers for the end-to-end suites (tests/e2e), beside its numbers for the area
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
  c.written = 95;
  c.integers = 74;
  c.integers64 = 0;
  c.doubles = 19;
  c.texts = 2;
  c.read = 90;
  c.stored = 88;
  c.applied = 78;
  c.neverRead = {"FG_DEBUGSOURCE", "FG_DEBUGINENABLE", "FG_DEBUGOUTENABLE", "FG_CAMERASIMULATOR_ACTIVE",
                 "FG_CAMERASIMULATOR_PASSIVE"};
  return c;
}

inline kor_test::E2eNumbers e2eNumbers() {
  kor_test::E2eNumbers n;
  n.rgbFlag = 1;
  n.areaScan = 1;
  n.answer1260 = 10;
  n.texts = {
      {0x1020, "class=standard,family=korvane,type=single,sensortype=area,color=rgb,interface=cxp,lag=1"},
      {0x1070, "2.1.2.5.20180719.015153"},
  };
  n.symbols = {{"FG_COL42", 9},          {"RGB16", 1029},
               {"NOT_BYPASS_GPI_3", 23}, {"TRGINSRC_FRONT_GPI_3", 19},
               {"TS_SYNC_STOP", 2},      {"LUT_IMPLEMENTATION_KNEELUT", 1}};
  n.foreignSymbols = {"BayerGR8", "Mono8"};
  n.knownIds = {{"FG_LUT_ENABLE", 12030}, {"FG_TRIGGER_OUTPUT_EVENT_SELECT", 300242}};
  n.absentNames = {"FG_LUT_VALUE"};
  n.parameterRecords = kIdentifiedRecords;
  n.allRecords = kRecordCount;
  n.topGroups = 12;
  n.eventPairs = kDesignEventCount;
  n.writableAtLeast = 90;
  n.refusesItsOwnValue = "FG_DEBUGSAVECONFIG FG_SENDSOFTWARETRIGGER";
  n.failedWritesAbove = 150;
  n.sweptParametersAbove = 80;
  n.configChanges = {{"FG_PIXELFORMAT", "1026"},
                     {"FG_WIDTH", "512"},
                     {"FG_FORMAT", "5"},
                     {"FG_LUT_ENABLE", "1"},
                     {"FG_PROCESSING_GAIN", "2"},
                     {"FG_SCALINGFACTOR_BLUE", "1.5"},
                     {"FG_TRIGGER_FRAMESPERSECOND", "25"}};
  n.requiredKeys = {"FG_PROCESSING_GAMMA", "FG_AREATRIGGERMODE"};
  n.constants = {{"FG_PIXELDEPTH", 16},
                 {"FG_LUT_IN_BITS", 14},
                 {"FG_LUT_OUT_BITS", 16},
                 {"FG_LUT_IMPLEMENTATION_TYPE", 0},
                 {"FG_APPLET_VERSION", 2},
                 {"FG_APPLET_REVISION", 1},
                 {"FG_TRIGGEROUT_SELECT_GPO_0", 60},
                 {"FG_CAMERASIMULATOR_WIDTH", 1024},
                 {"FG_CAMERASIMULATOR_FRAME_GAP", 0}};
  n.eventWarnings = {{31, "Device1_Process1_Trigger_Monitoring_MonitoringEvents_Cam0OutputEvent"}};
  n.storedNumbers = 72;
  // Simulator values a load stores without taking them into effect.
  n.simulatorKeysNotApplied = {"FG_CAMERASIMULATOR_WIDTH", "FG_CAMERASIMULATOR_FRAMERATE"};
  return n;
}

}  // namespace kor_cases
