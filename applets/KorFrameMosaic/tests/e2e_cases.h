// KorFrameMosaic's numbers for the end-to-end suites (tests/e2e), beside its numbers for the area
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
  c.written = 94;
  c.integers = 73;
  c.integers64 = 0;
  c.doubles = 19;
  c.texts = 2;
  // The keys it reads are not counted apart: all but the never-read ones.
  c.stored = 87;
  c.applied = 77;
  c.neverRead = {"FG_DEBUGSOURCE", "FG_DEBUGINENABLE", "FG_DEBUGOUTENABLE", "FG_CAMERASIMULATOR_ACTIVE",
                 "FG_CAMERASIMULATOR_PASSIVE"};
  return c;
}

inline kor_test::E2eNumbers e2eNumbers() {
  kor_test::E2eNumbers n;
  n.rgbFlag = 0;
  n.areaScan = 1;
  n.answer1260 = 10;
  n.texts = {
      {0x1000,
       "Korvane applet with support of Torrex technology, 14 bit image processing (per color component), "
       "white balancing and lookup table for one CoaXPress Bayer area scan camera with 1 port (12.5 Gbps) "
       "and supported transfer speed of CXP-1 (1.250 Gbps) to CXP-6 (6.250 Gbps)."},
      {0x1010, "Korvane:Area"},
      {0x1020, "class=standard,family=korvane,type=single,sensortype=area,color=bayer,interface=cxp,lag=1"},
      {0x1060, "2.1.2.5"},
      {0x1070, "2.1.2.5.20180719.015150"},
  };
  // Every symbolic name of its enumeration tables.
  n.symbols = {
      {"FG_YES", 1},
      {"FG_NO", 0},
      {"FG_ON", 1},
      {"FG_OFF", 0},
      {"FG_APPLY", 1},
      {"FG_ENDOFLINE", 0},
      {"FG_ENDOFFRAME", 1},
      {"BayerGR8", 785},
      {"BayerGR10", 786},
      {"BayerGR12", 787},
      {"BayerGR14", 788},
      {"BayerRG8", 801},
      {"BayerRG10", 802},
      {"BayerRG12", 803},
      {"BayerRG14", 804},
      {"BayerGB8", 817},
      {"BayerGB10", 818},
      {"BayerGB12", 819},
      {"BayerGB14", 820},
      {"BayerBG8", 833},
      {"BayerBG10", 834},
      {"BayerBG12", 835},
      {"BayerBG14", 836},
      {"FG_STANDARD", 0},
      {"FG_RISING_EDGE_ONLY", 1},
      {"FG_VANTAGEPOINT_TOP_LEFT", 0},
      {"FG_VANTAGEPOINT_TOP_RIGHT", 1},
      {"FG_VANTAGEPOINT_BOTTOM_LEFT", 2},
      {"FG_VANTAGEPOINT_BOTTOM_RIGHT", 3},
      {"FG_COL24", 2},
      {"FG_COL30", 5},
      {"FG_COL36", 7},
      {"FG_COL42", 9},
      {"FG_COL48", 6},
      {"FG_LEFT_ALIGNED", 1},
      {"FG_RIGHT_ALIGNED", 0},
      {"FG_CUSTOM_BIT_SHIFT_MODE", 2},
      {"FG_CAMPORT", 0},
      {"FG_CAMERASIMULATOR", 1},
      {"FG_HORIZONTAL", 1},
      {"FG_VERTICAL", 2},
      {"FG_DIAGONAL", 3},
      {"FG_PIXEL_FREQUENCY", 0},
      {"FG_LINERATE", 1},
      {"FG_FRAMERATE", 2},
      {"SIMULATION_FREE_RUN", 0},
      {"RISING_EDGE_TRIGGERS_LINE", 8},
      {"RISING_EDGE_TRIGGERS_FRAME", 9},
      {"LUT_TYPE_PROCESSING", 3},
      {"LUT_TYPE_CUSTOM", 0},
      {"LUT_IMPLEMENTATION_FULL_LUT", 0},
      {"LUT_IMPLEMENTATION_KNEELUT", 1},
      {"ATM_GENERATOR", 1},
      {"ATM_EXTERNAL", 2},
      {"ATM_SOFTWARE", 4},
      {"TS_ACTIVE", 0},
      {"TS_ASYNC_STOP", 1},
      {"TS_SYNC_STOP", 2},
      {"TRGINSRC_GPI_0", 0},
      {"TRGINSRC_GPI_1", 1},
      {"TRGINSRC_GPI_2", 2},
      {"TRGINSRC_GPI_3", 3},
      {"TRGINSRC_GPI_4", 4},
      {"TRGINSRC_GPI_5", 5},
      {"TRGINSRC_GPI_6", 6},
      {"TRGINSRC_GPI_7", 7},
      {"TRGINSRC_FRONT_GPI_0", 16},
      {"TRGINSRC_FRONT_GPI_1", 17},
      {"TRGINSRC_FRONT_GPI_2", 18},
      {"TRGINSRC_FRONT_GPI_3", 19},
      {"LOW_ACTIVE", 1},
      {"HIGH_ACTIVE", 0},
      {"IS_BUSY", 1},
      {"IS_NOT_BUSY", 0},
      {"VCC", 5},
      {"GND", 4},
      {"CAM_A_PULSEGEN0", 50},
      {"CAM_A_PULSEGEN1", 51},
      {"CAM_A_PULSEGEN2", 52},
      {"CAM_A_PULSEGEN3", 53},
      {"CAM_A_NOT_PULSEGEN0", 60},
      {"CAM_A_NOT_PULSEGEN1", 61},
      {"CAM_A_NOT_PULSEGEN2", 62},
      {"CAM_A_NOT_PULSEGEN3", 63},
      {"BYPASS_GPI_0", 10},
      {"BYPASS_GPI_1", 11},
      {"BYPASS_GPI_2", 12},
      {"BYPASS_GPI_3", 13},
      {"BYPASS_GPI_4", 14},
      {"BYPASS_GPI_5", 15},
      {"BYPASS_GPI_6", 16},
      {"BYPASS_GPI_7", 17},
      {"NOT_BYPASS_GPI_0", 20},
      {"NOT_BYPASS_GPI_1", 21},
      {"NOT_BYPASS_GPI_2", 22},
      {"NOT_BYPASS_GPI_3", 23},
      {"NOT_BYPASS_GPI_4", 24},
      {"NOT_BYPASS_GPI_5", 25},
      {"NOT_BYPASS_GPI_6", 26},
      {"NOT_BYPASS_GPI_7", 27},
      {"BYPASS_FRONT_GPI_0", 30},
      {"BYPASS_FRONT_GPI_1", 31},
      {"BYPASS_FRONT_GPI_2", 32},
      {"BYPASS_FRONT_GPI_3", 33},
      {"NOT_BYPASS_FRONT_GPI_0", 40},
      {"NOT_BYPASS_FRONT_GPI_1", 41},
      {"NOT_BYPASS_FRONT_GPI_2", 42},
      {"NOT_BYPASS_FRONT_GPI_3", 43},
      {"PULSEGEN0", 0},
      {"PULSEGEN1", 1},
      {"PULSEGEN2", 2},
      {"PULSEGEN3", 3},
      {"NOT_PULSEGEN0", 6},
      {"NOT_PULSEGEN1", 7},
      {"NOT_PULSEGEN2", 8},
      {"NOT_PULSEGEN3", 9},
  };
  n.foreignSymbols = {"Mono8", "FG_GRAY", "FG_LOW"};
  n.knownIds = {{"FG_TIMEOUT", 600}, {"FG_WIDTH", 100}, {"FG_TRIGGER_OUTPUT_EVENT_SELECT", 300242}};
  n.events = {{"FG_TRIGGER_OUTPUT_CAM0",
               "Device1_Process1_Trigger_Monitoring_MonitoringEvents_Cam0OutputEvent", uint64_t{1} << 31}};
  n.parameterRecords = kIdentifiedRecords;
  n.allRecords = kRecordCount;
  n.topGroups = 12;
  n.eventPairs = kDesignEventCount;
  // An empty debug configuration file name is no file to save to; no pulse is no pulse to send.
  n.writableAtLeast = 90;
  n.refusesItsOwnValue = "FG_DEBUGSAVECONFIG FG_SENDSOFTWARETRIGGER";
  n.failedWritesAbove = 150;
  n.sweptParametersAbove = 80;
  // Across the areas of the applet.
  n.configChanges = {{"FG_PIXELFORMAT", "802"},  // BayerRG10
                     {"FG_WIDTH", "512"},
                     {"FG_HEIGHT", "256"},
                     {"FG_XOFFSET", "64"},
                     {"FG_CAMERASIMULATOR_SELECT_MODE", "1"},  // line rate
                     {"FG_PROCESSING_GAIN", "2"},
                     {"FG_SCALINGFACTOR_RED", "1.5"},
                     {"FG_TRIGGER_FRAMESPERSECOND", "20"},
                     {"FG_TRIGGERIN_DEBOUNCE", "0.5"},
                     {"FG_TRIGGER_PULSEFORMGEN1_WIDTH", "10"},
                     {"FG_TRIGGEROUT_SELECT_GPO_2", "4"},  // GND
                     {"FG_DEBUGFILE", "/images/in.tif"}};
  n.savedLines = {"FG_TIMEOUT=1000000;",
                  "FG_DEBUGSOURCE=0;",
                  "FG_DEBUGINENABLE=0;",
                  "FG_DEBUGFILE='';",
                  "FG_DEBUGOUTENABLE=0;",
                  "FG_PIXELFORMAT=785;",
                  "FG_TRIGGEROUT_STATS_SOURCE=0;",
                  "FG_TRIGGER_OUTPUT_EVENT_SELECT=0;",
                  "FG_TRIGGERIN_DEBOUNCE=1.008;",
                  "FG_TRIGGER_PULSEFORMGEN0_DELAY=0.008;",
                  "FG_TRIGGER_PULSEFORMGEN3_WIDTH=4;",
                  "FG_CAMERASIMULATOR_PIXEL_FREQUENCY=999.9999999999999;",
                  "FG_TRIGGER_FRAMESPERSECOND=8;",
                  "FG_SCALINGFACTOR_RED=1;",
                  "FG_LUT_CUSTOM_FILE='';",
                  "FG_TRIGGEROUT_SELECT_GPO_0=60;"};
  n.requiredKeys = {"FG_TIMEOUT", "FG_AREATRIGGERMODE", "FG_TRIGGER_OUTPUT_EVENT_SELECT"};
  // A debounce of 0.5 is 21 steps of the trigger input's prescaler: 0.504 read back.
  n.changedLines = {"FG_TRIGGERIN_DEBOUNCE=0.504;"};
  n.changedDesign = {{"Device1_Process1_Trigger_TriggerInput_Debounce8_Prescale_Period", "21"}};
  n.halfDebounceSaved = "0.504";
  n.widthTooSmall = 8;
  n.blueTableLoaded = "[0..16383]=9,1,2,";
  n.writtenByDefaultsOnly = {"Device1_Process1_Trigger_TriggerCam0_OutputEvent_Select_Select"};
  n.constants = {{"FG_PIXELDEPTH", 14},
                 {"FG_LUT_IN_BITS", 14},
                 {"FG_LUT_OUT_BITS", 14},
                 {"FG_LUT_IMPLEMENTATION_TYPE", 0},
                 {"FG_APPLET_VERSION", 2},
                 {"FG_APPLET_REVISION", 1},
                 {"FG_TRIGGEROUT_SELECT_GPO_0", 60},
                 {"FG_CAMERASIMULATOR_WIDTH", 1024},
                 {"FG_CAMERASIMULATOR_FRAME_GAP", 0}};
  n.storedNumbers = 71;
  n.eventWarnings = {{1, "Device1_Process1_Trigger_Monitoring_FVALEvents_Cam0_FrameStart"},
                     {31, "Device1_Process1_Trigger_Monitoring_MonitoringEvents_Cam0OutputEvent"}};
  // Simulator values a load stores without taking them into effect.
  n.simulatorKeysNotApplied = {"FG_CAMERASIMULATOR_WIDTH", "FG_CAMERASIMULATOR_FRAMERATE"};
  return n;
}

}  // namespace kor_cases
