// The parameter-record tree of KorFrameMosaic, compared record by record with its description.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "enum_tables.h"
#include "framework/parameterInfo.h"
#include "record_tree.h"

namespace {

// What one group or record must look like, written out separately from the tree's table:
// depth in the tree (0 = top level), kind, names, identifier, bounds (exact in long double,
// which holds every 64-bit integer and every double), entry count, access, level, unit.
struct Node {
  // depth is the nesting depth in the walk; the built record must also carry it in its own depth
  // field for groups.
  int depth;
  int32_t kind;
  const char* name;
  const char* sdk;
  int id;
  // These are zero for groups, enumerations and strings. For the table kinds the step is zero
  // because those records keep none.
  long double minimum, maximum, step;
  int count;         // enumeration entries, table elements
  const char* text;  // initial text of a string, table name of an enumeration
  // access and level are compared as plain numbers with the record's accessMode and level fields.
  int access, level;
  const char* unit;
};

// The double machine epsilon (2^-52), used as the step of double records that have no coarser
// step.
constexpr long double kEps = 2.220446049250313e-16;
// 2^57 - 1, which is the maximum of both 64-bit records (debug write pixel and FPGA DNA).
constexpr long double k2Pow57Minus1 = 144115188075855871.0L;

// A group carries only a depth and a name. The comparison skips every other field for groups, so
// these are all left zero or null.
Node G(int depth, const char* name) {
  return {depth, RI_KIND_GROUP, name, nullptr, 0, 0, 0, 0, 0, nullptr, 0, 0, nullptr};
}
// Each builder fixes the kind and leaves the fields its kind does not use at zero or null. U, D
// and U64 keep a step, and U64 always has the empty unit.
Node U(int depth, const char* name, const char* sdk, int id, long double mn, long double mx, long double st,
       int access, int level, const char* unit) {
  return {depth, RI_KIND_UINT, name, sdk, id, mn, mx, st, 0, nullptr, access, level, unit};
}
Node U64(int depth, const char* name, const char* sdk, int id, long double mn, long double mx, long double st,
         int access, int level) {
  return {depth, RI_KIND_UINT64, name, sdk, id, mn, mx, st, 0, nullptr, access, level, ""};
}
Node D(int depth, const char* name, const char* sdk, int id, long double mn, long double mx, long double st,
       int access, int level, const char* unit) {
  return {depth, RI_KIND_DOUBLE, name, sdk, id, mn, mx, st, 0, nullptr, access, level, unit};
}
// An enumeration stores its table name in text and its row count in count, with level fixed at 1
// and an empty unit.
Node E(int depth, const char* name, const char* sdk, int id, const char* table, int entries, int access) {
  return {depth, RI_KIND_ENUM, name, sdk, id, 0, 0, 0, entries, table, access, 1, ""};
}
// A string keeps its initial value in text, for example a file pattern or "", with level 1.
Node S(int depth, const char* name, const char* sdk, int id, const char* text, int access) {
  return {depth, RI_KIND_STRING, name, sdk, id, 0, 0, 0, 0, text, access, 1, ""};
}
// The table kinds have no step; entries is the element count, for example 16384 for each lookup
// table.
Node UF(int depth, const char* name, const char* sdk, int id, int entries, long double mn, long double mx,
        int access, const char* unit) {
  return {depth, RI_KIND_UINT_FIELD, name, sdk, id, mn, mx, 0, entries, nullptr, access, 1, unit};
}
Node DF(int depth, const char* name, const char* sdk, int id, int entries, long double mn, long double mx,
        int access, const char* unit) {
  return {depth, RI_KIND_DOUBLE_FIELD, name, sdk, id, mn, mx, 0, entries, nullptr, access, 1, unit};
}

// The unit of the microsecond records: one byte for the micro sign followed by 's', two bytes in
// all.
const char* const kMicroSeconds = "\xB5s";

// The tree in creation order (pre-order: a group, then its children in index order).
std::vector<Node> expectedTree() {
  const char* us = kMicroSeconds;
  // The hand-written part of the pre-order list runs up to the Queue group. The four generators
  // and the signal-mapping and output groups are appended in loops, and the remainder after them.
  std::vector<Node> t = {
      G(0, "CoaXPress"),
      E(1, "Pixel Format", "FG_PIXELFORMAT", 200368, "cxp_pixel_format_bayer8_10_12_14", 16, 7),
      E(1, "CXP Trigger Packet Mode", "FG_CXP_TRIGGER_PACKET_MODE", 200369, "CXPTriggerPacketMode", 2, 7),
      G(0, "Sensor Geometry"),
      E(1, "Vantage Point", "FG_VANTAGEPOINT", 300112, "VantagPointsAll", 4, 3),
      U(1, "Sensor Width", "FG_SENSORWIDTH", 200220, 16, 16384, 1, 3, 2, "pixel"),
      U(1, "Sensor Height", "FG_SENSORHEIGHT", 200221, 4, 65535, 1, 3, 2, "pixel"),
      G(0, "ROI"),
      U(1, "Width", "FG_WIDTH", 100, 16, 16384, 8, 3, 2, "pixel"),
      U(1, "Height", "FG_HEIGHT", 200, 4, 65535, 1, 3, 2, "pixel"),
      U(1, "XOffset", "FG_XOFFSET", 300, 0, 16368, 8, 3, 2, "pixel"),
      U(1, "YOffset", "FG_YOFFSET", 400, 0, 65534, 1, 3, 2, "pixel"),
      G(0, "Trigger"),
      G(1, "Trigger Input"),
      G(2, "External"),
      D(3, "Input Debounce", "FG_TRIGGERIN_DEBOUNCE", 300204, 0.048, 1.512, 0.024, 7, 1, us),
      U(3, "Digital Input at GPI", "FG_GPI", 140100, 0, 255, 1, 1, 1, ""),
      U(3, "Digital Input at Front GPI", "FG_FRONT_GPI", 200382, 0, 15, 1, 1, 1, ""),
      E(3, "Source", "FG_TRIGGERIN_SRC", 8110, "TriggerInSource8Plus4", 12, 7),
      E(3, "Polarity", "FG_TRIGGERIN_POLARITY", 8116, "TriggerPolarity", 2, 7),
      U(3, "Input Downscale", "FG_TRIGGERIN_DOWNSCALE", 300205, 1, 2147483647, 1, 7, 2, ""),
      U(3, "Downscale Phase", "FG_TRIGGERIN_DOWNSCALE_PHASE", 300206, 0, 4294967294.0L, 1, 7, 2, ""),
      G(2, "Software Trigger"),
      U(3, "Send Pulses", "FG_SENDSOFTWARETRIGGER", 8800, 1, 1, 1, 7, 2, "pulses"),
      E(3, "Software Trigger Busy", "FG_SOFTWARETRIGGER_IS_BUSY", 110075, "BusyFlag", 2, 1),
      U(3, "Software Trigger Queue Filllevel", "FG_SOFTWARETRIGGER_QUEUE_FILLLEVEL", 8802, 0, 2040, 1, 1, 2,
        "pulses"),
      G(2, "Statistics"),
      E(3, "Statistics Source", "FG_TRIGGERIN_STATS_SOURCE", 200398, "TriggerInSource8Plus4", 12, 7),
      E(3, "Statistics Polarity", "FG_TRIGGERIN_STATS_POLARITY", 200399, "TriggerPolarity", 2, 7),
      U(3, "Input Pulses", "FG_TRIGGERIN_STATS_PULSECOUNT", 300207, 0, 65535, 1, 1, 1, "pulses"),
      E(3, "Clear Pulse Count", "FG_TRIGGERIN_STATS_PULSECOUNT_CLEAR", 300208, "Apply", 1, 7),
      D(3, "Current Frequency", "FG_TRIGGERIN_STATS_FREQUENCY", 300209, 0, 125000000, kEps, 1, 1, "Hz"),
      D(3, "Minimum Frequency", "FG_TRIGGERIN_STATS_MINFREQUENCY", 300210, 0, 125000000, kEps, 1, 1, "Hz"),
      D(3, "Maximum Frequency", "FG_TRIGGERIN_STATS_MAXFREQUENCY", 300211, 0, 125000000, kEps, 1, 1, "Hz"),
      E(3, "Clear MinMax Frequency", "FG_TRIGGERIN_STATS_MINMAXFREQUENCY_CLEAR", 300212, "Apply", 1, 7),
      G(1, "Sequencer"),
      U(2, "Upscale Trigger Pulses", "FG_TRIGGER_MULTIPLY_PULSES", 300213, 1, 65535, 1, 7, 1, ""),
      G(1, "Queue"),
      E(2, "Queue Mode", "FG_TRIGGERQUEUE_MODE", 300214, "OnOff", 2, 7),
      U(2, "Filllevel", "FG_TRIGGERQUEUE_FILLLEVEL", 300215, 0, 2040, 1, 1, 1, "pulses"),
      U(2, "Queue Fill Level Event On Threshold", "FG_TRIGGER_QUEUE_FILLLEVEL_EVENT_ON_THRESHOLD", 300240, 2,
        2047, 1, 7, 1, "pulses"),
      U(2, "Queue Fill Level Event Off Threshold", "FG_TRIGGER_QUEUE_FILLLEVEL_EVENT_OFF_THRESHOLD", 300241,
        2, 2047, 1, 7, 1, "pulses"),
  };
  // For each pulse-form generator: its group name, then the parameter names of downscale, phase,
  // delay and width, in identifier order.
  static const char* const kGen[][5] = {
      {"Pulse Form Generator 0", "FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE",
       "FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE_PHASE", "FG_TRIGGER_PULSEFORMGEN0_DELAY",
       "FG_TRIGGER_PULSEFORMGEN0_WIDTH"},
      {"Pulse Form Generator 1", "FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE",
       "FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE_PHASE", "FG_TRIGGER_PULSEFORMGEN1_DELAY",
       "FG_TRIGGER_PULSEFORMGEN1_WIDTH"},
      {"Pulse Form Generator 2", "FG_TRIGGER_PULSEFORMGEN2_DOWNSCALE",
       "FG_TRIGGER_PULSEFORMGEN2_DOWNSCALE_PHASE", "FG_TRIGGER_PULSEFORMGEN2_DELAY",
       "FG_TRIGGER_PULSEFORMGEN2_WIDTH"},
      {"Pulse Form Generator 3", "FG_TRIGGER_PULSEFORMGEN3_DOWNSCALE",
       "FG_TRIGGER_PULSEFORMGEN3_DOWNSCALE_PHASE", "FG_TRIGGER_PULSEFORMGEN3_DELAY",
       "FG_TRIGGER_PULSEFORMGEN3_WIDTH"},
  };
  for (int g = 0; g < 4; ++g) {
    // The identifiers run four per generator. Generator 0 uses 300216 to 300219, and generator 3
    // uses 300228 to 300231, so 300231 is generator 3's width.
    const int id = 300216 + 4 * g;
    t.push_back(G(1, kGen[g][0]));
    t.push_back(U(2, "Downscale", kGen[g][1], id, 1, 7, 1, 7, 2, ""));
    t.push_back(U(2, "Phase", kGen[g][2], id + 1, 0, 6, 1, 7, 2, ""));
    // The step 0.008 µs is one tick of 8 ns, so every delay and width is a whole number of ticks.
    t.push_back(D(2, "Delay", kGen[g][3], id + 2, 0, 34000000, 0.008, 7, 1, us));
    // The widest pulse: (2^32 - 1) ticks of 8 ns.
    t.push_back(D(2, "Signal Width", kGen[g][4], id + 3, 1, 34359738.36, 0.008, 7, 1, us));
  }
  // The one 42-row mapping table is shared by the camera trigger output, the eight camera GPOs and
  // the ten output GPOs.
  const char* const map42 = "SignalMappingEx_1Port_Process0";
  t.push_back(G(1, "Camera Out Signal Mapping"));
  t.push_back(E(2, "Camera Trigger Out Mapping", "FG_TRIGGERCAMERA_OUT_SELECT", 200338, map42, 42, 7));
  static const char* const kCamGpo[][2] = {
      {"Camera GPO0 Mapping", "FG_TRIGGERCAMERA_GPO0"}, {"Camera GPO1 Mapping", "FG_TRIGGERCAMERA_GPO1"},
      {"Camera GPO2 Mapping", "FG_TRIGGERCAMERA_GPO2"}, {"Camera GPO3 Mapping", "FG_TRIGGERCAMERA_GPO3"},
      {"Camera GPO4 Mapping", "FG_TRIGGERCAMERA_GPO4"}, {"Camera GPO5 Mapping", "FG_TRIGGERCAMERA_GPO5"},
      {"Camera GPO6 Mapping", "FG_TRIGGERCAMERA_GPO6"}, {"Camera GPO7 Mapping", "FG_TRIGGERCAMERA_GPO7"},
  };
  // The camera GPOs 0 to 7 take identifiers 200330 to 200337.
  for (int k = 0; k < 8; ++k) t.push_back(E(2, kCamGpo[k][0], kCamGpo[k][1], 200330 + k, map42, 42, 7));
  t.push_back(G(1, "Digital Output"));
  t.push_back(G(2, "Statistics"));
  t.push_back(
      E(3, "Trigger Exceeded Period Limits", "FG_TRIGGER_EXCEEDED_PERIOD_LIMITS", 300202, "YesNo", 2, 1));
  t.push_back(E(3, "Clear Exceeded Period Limits Register", "FG_TRIGGER_EXCEEDED_PERIOD_LIMITS_CLEAR", 300203,
                "Apply", 1, 7));
  t.push_back(E(3, "Source", "FG_TRIGGEROUT_STATS_SOURCE", 300236, "TriggerOutStatsSources_Gen4", 4, 7));
  t.push_back(U(3, "Pulse Count", "FG_TRIGGEROUT_STATS_PULSECOUNT", 300237, 0, 65535, 1, 1, 1, "pulses"));
  t.push_back(E(3, "Clear pulse counter", "FG_TRIGGEROUT_STATS_PULSECOUNT_CLEAR", 300238, "Apply", 1, 7));
  t.push_back(
      E(3, "Missing Camera Frame Response", "FG_MISSING_CAMERA_FRAME_RESPONSE", 300248, "YesNo", 2, 1));
  t.push_back(
      E(3, "Clear Frame Response Register", "FG_MISSING_CAMERA_FRAME_RESPONSE_CLEAR", 300249, "Apply", 1, 7));
  static const char* const kGpo[][2] = {
      {"Output GPO 0", "FG_TRIGGEROUT_SELECT_GPO_0"},
      {"Output GPO 1", "FG_TRIGGEROUT_SELECT_GPO_1"},
      {"Output GPO 2", "FG_TRIGGEROUT_SELECT_GPO_2"},
      {"Output GPO 3", "FG_TRIGGEROUT_SELECT_GPO_3"},
      {"Output GPO 4 (not available on Vostrel)", "FG_TRIGGEROUT_SELECT_GPO_4"},
      {"Output GPO 5 (not available on Vostrel)", "FG_TRIGGEROUT_SELECT_GPO_5"},
      {"Output GPO 6 (not available on Vostrel)", "FG_TRIGGEROUT_SELECT_GPO_6"},
      {"Output GPO 7 (not available on Vostrel)", "FG_TRIGGEROUT_SELECT_GPO_7"},
      {"Output Front GPO 0", "FG_TRIGGEROUT_SELECT_FRONT_GPO_0"},
      {"Output Front GPO 1", "FG_TRIGGEROUT_SELECT_FRONT_GPO_1"},
  };
  // The ten output selectors, eight GPOs and two front GPOs, take identifiers 200384 to 200393.
  for (int k = 0; k < 10; ++k) t.push_back(E(2, kGpo[k][0], kGpo[k][1], 200384 + k, map42, 42, 7));
  // The three depth-1 records after Output Event are the last children of Trigger (area trigger
  // mode, trigger state, frame rate). They follow its ten groups, so the pre-order visits them
  // after all of those subtrees.
  std::vector<Node> rest = {
      G(1, "Output Event"),
      E(2, "Output Event Select", "FG_TRIGGER_OUTPUT_EVENT_SELECT", 300242, "TriggerOutStatsSources_Gen4", 4,
        7),
      E(1, "Area Trigger Mode", "FG_AREATRIGGERMODE", 300200, "AreaTriggerModes", 3, 7),
      E(1, "Trigger State", "FG_TRIGGERSTATE", 300201, "TriggerStates", 3, 7),
      D(1, "Frames/Sec", "FG_TRIGGER_FRAMESPERSECOND", 90, 0.0291038304567337, 12500000, kEps, 7, 2, "Hz"),
      G(0, "Overflow"),
      U(1, "Buffer fill level", "FG_FILLLEVEL", 110086, 0, 100, 1, 1, 1, "%"),
      U(1, "Buffer overflow", "FG_OVERFLOW", 110087, 0, 1, 1, 1, 1, ""),
      G(0, "Image Selector"),
      U(1, "Image select period", "FG_IMG_SELECT_PERIOD", 25110, 1, 256, 1, 7, 1, "image"),
      U(1, "Image select", "FG_IMG_SELECT", 25111, 0, 255, 1, 7, 1, "image"),
      G(0, "White Balance"),
      D(1, "Green Gain", "FG_SCALINGFACTOR_GREEN", 13030, 0, 3.9990234375, 0.0009765625, 7, 1, ""),
      D(1, "Red Gain", "FG_SCALINGFACTOR_RED", 13000, 0, 3.9990234375, 0.0009765625, 7, 1, ""),
      D(1, "Blue Gain", "FG_SCALINGFACTOR_BLUE", 13010, 0, 3.9990234375, 0.0009765625, 7, 1, ""),
      G(0, "Lookup Table"),
      G(1, "Applet Properties"),
      E(2, "LUT Implementation Type", "FG_LUT_IMPLEMENTATION_TYPE", 300006, "LookupTableImplementations", 2,
        1),
      U(2, "LUT In Bits", "FG_LUT_IN_BITS", 300007, 0, 0, 0, 1, 1, "bit"),
      U(2, "LUT Out Bits", "FG_LUT_OUT_BITS", 300008, 0, 0, 0, 1, 1, "bit"),
      E(1, "Type", "FG_LUT_TYPE", 110017, "KorLutTypes", 2, 7),
      UF(1, "Red LUT Values", "FG_LUT_VALUE_RED", 300009, 16384, 0, 16383, 7, ""),
      UF(1, "Green LUT Values", "FG_LUT_VALUE_GREEN", 300010, 16384, 0, 16383, 7, ""),
      UF(1, "Blue LUT Values", "FG_LUT_VALUE_BLUE", 300011, 16384, 0, 16383, 7, ""),
      S(1, "Load File", "FG_LUT_CUSTOM_FILE", 300000, "*.lut", 7),
      S(1, "Save File", "FG_LUT_SAVE_FILE", 110021, "*.lut", 7),
      G(0, "Processing"),
      D(1, "Offset", "FG_PROCESSING_OFFSET", 300004, -1, 1, kEps, 7, 1, ""),
      D(1, "Gain", "FG_PROCESSING_GAIN", 300002, 0, 16384, kEps, 7, 1, ""),
      D(1, "Gamma", "FG_PROCESSING_GAMMA", 300003, -1000, 1000, kEps, 7, 1, ""),
      E(1, "Invert", "FG_PROCESSING_INVERT", 300005, "OnOff", 2, 7),
      G(0, "Output Format"),
      E(1, "Output Format", "FG_FORMAT", 700, "FormatColor24_30_36_42_48", 5, 3),
      E(1, "Alignment", "FG_BITALIGNMENT", 4010, "AlignmentModesBothWithCustom", 3, 7),
      U(1, "Pixel Depth", "FG_PIXELDEPTH", 4000, 0, 128, 1, 1, 1, "bit"),
      U(1, "Bit Shift Right", "FG_CUSTOM_BIT_SHIFT_RIGHT", 200396, 0, 15, 1, 7, 2, "bit"),
      G(0, "Camera Simulator"),
      E(1, "Image Source", "FG_CAMERASIMULATOR_ENABLE", 30099, "CameraSimulatorSource", 2, 7),
      U(1, "Width", "FG_CAMERASIMULATOR_WIDTH", 30102, 1, 131088, 1, 7, 2, "pixel"),
      U(1, "Line Gap", "FG_CAMERASIMULATOR_LINE_GAP", 30105, 0, 131088, 1, 7, 2, "pixel"),
      U(1, "Height", "FG_CAMERASIMULATOR_HEIGHT", 200322, 1, 65536, 1, 7, 2, "pixel"),
      U(1, "Frame Gap", "FG_CAMERASIMULATOR_FRAME_GAP", 200325, 0, 65536, 1, 7, 2, "pixel"),
      E(1, "Pattern", "FG_CAMERASIMULATOR_PATTERN", 200326, "CameraSimulatorPattern", 3, 7),
      U(1, "Pattern Offset", "FG_CAMERASIMULATOR_PATTERN_OFFSET", 200356, 0, 255, 1, 7, 2, "pixel value"),
      E(1, "Roll", "FG_CAMERASIMULATOR_ROLL", 200327, "OnOff", 2, 7),
      E(1, "Speed Mode", "FG_CAMERASIMULATOR_SELECT_MODE", 200328, "CameraSimulatorMode", 3, 7),
      // From the smallest frequency with an active tick at 125 MHz.
      D(1, "Pixel Frequency", "FG_CAMERASIMULATOR_PIXEL_FREQUENCY", 30106, 0.24999999999999997, 4000, kEps, 7,
        2, "MHz"),
      D(1, "Line Rate", "FG_CAMERASIMULATOR_LINERATE", 200329, 0.1, 10000000, kEps, 7, 2, "Hz"),
      D(1, "Framerate", "FG_CAMERASIMULATOR_FRAMERATE", 200352, 0.1, 10000000, kEps, 7, 2, "Hz"),
      E(1, "Trigger Mode", "FG_CAMERASIMULATOR_TRIGGER_MODE", 200355, "CameraSimulatorTriggerMode", 3, 7),
      U(1, "Active Parts", "FG_CAMERASIMULATOR_ACTIVE", 30101, 4, 2000, 1, 1, 1, "pixel"),
      U(1, "Passive Parts", "FG_CAMERASIMULATOR_PASSIVE", 30100, 4, 2000, 1, 1, 1, "pixel"),
      G(0, "Miscellaneous"),
      G(1, "Debug"),
      G(2, "Input"),
      E(3, "Debug Input Mode", "FG_DEBUGINENABLE", 900002, "OnOff", 2, 7),
      S(3, "Debug File", "FG_DEBUGFILE", 900000, "", 7),
      E(3, "Debug Insert Image", "FG_DEBUGINSERT", 900003, "Apply", 1, 7),
      U64(3, "Debug Write Pixel", "FG_DEBUGWRITEPIXEL", 900010, 0, k2Pow57Minus1, 1, 7, 2),
      E(3, "Debug Write Flag", "FG_DEBUGWRITEFLAG", 900011, "EnumWriteFlag", 2, 7),
      E(3, "Debug Write Ready", "FG_DEBUGREADY", 900012, "YesNo", 2, 1),
      G(2, "Output"),
      E(3, "Debug Output Mode", "FG_DEBUGOUTENABLE", 900004, "OnOff", 2, 7),
      U(3, "Debug Output XPosition", "FG_DEBUGOUTXPOS", 900007, 16, 16384, 1, 1, 1, "pixel"),
      U(3, "Debug Output YPosition", "FG_DEBUGOUTYPOS", 900008, 4, 65535, 1, 1, 1, "pixel"),
      U(3, "Debug Output Pixel", "FG_DEBUGOUTPIXEL", 900009, 0, 4294967295.0L, 1, 1, 2, "pixel"),
      U(2, "Debug Source", "FG_DEBUGSOURCE", 900001, 0, 8, 1, 7, 2, ""),  // nine points at most
      S(2, "Debug Source Name", "FG_DEBUGSOURCENAME", 900006, "", 1),
      S(2, "Debug Save Config", "FG_DEBUGSAVECONFIG", 900013, "*.mcf", 7),
      U(1, "Timeout", "FG_TIMEOUT", 600, 2, 2147483646, 1, 7, 1, "seconds"),
      U(1, "Applet version", "FG_APPLET_VERSION", 24020, 0, 0, 0, 1, 1, ""),
      U(1, "Applet revision", "FG_APPLET_REVISION", 24030, 0, 0, 0, 1, 1, ""),
      S(1, "Applet Id", "FG_APPLET_ID", 24010, "", 1),
      S(1, "Build Time", "FG_APPLET_BUILD_TIME", 24011, "", 1),
      S(1, "BIX file", "FG_BIX_FILE", 24108, "*.bix", 1),
      U(1, "DMA Status", "FG_DMASTATUS", 24092, 0, 0, 0, 1, 1, ""),
      U(1, "Camera Status", "FG_CAMSTATUS", 2000, 0, 1, 1, 1, 1, ""),
      U(1, "Camera Status Extended", "FG_CAMSTATUS_EXTENDED", 2050, 0, 255, 1, 1, 1, ""),
      D(1, "FGPA Temperature", "FG_SYSTEMMONITOR_FPGA_TEMPERATURE", 200341, 0, 1000, 0, 1, 1, "Celsius"),
      D(1, "FGPA Vcc Int", "FG_SYSTEMMONITOR_FPGA_VCC_INT", 200342, -1000, 1000, 0, 1, 1, "V"),
      D(1, "FGPA Vcc Aux", "FG_SYSTEMMONITOR_FPGA_VCC_AUX", 200343, -1000, 1000, 0, 1, 1, "V"),
      D(1, "FGPA Vcc BRAM", "FG_SYSTEMMONITOR_FPGA_VCC_BRAM", 200372, -1000, 1000, 0, 1, 1, "V"),
      U(1, "Current Link Width", "FG_SYSTEMMONITOR_CURRENT_LINK_WIDTH", 200373, 0, 15, 0, 1, 1, "lanes"),
      D(1, "Current Link Speed", "FG_SYSTEMMONITOR_CURRENT_LINK_SPEED", 200374, 0, 1000, 0, 1, 1, "GB/s"),
      E(1, "PCIe Link Gen 2 Capable", "FG_SYSTEMMONITOR_PCIE_LINK_GEN2_CAPABLE", 200375, "YesNo", 2, 1),
      E(1, "PCIe Link Partner Gen 2 Capable", "FG_SYSTEMMONITOR_PCIE_LINK_PARTNER_GEN2_CAPABLE", 200376,
        "YesNo", 2, 1),
      U(1, "PCIe Trained Payload Size", "FG_SYSTEMMONITOR_PCIE_TRAINED_PAYLOAD_SIZE", 200377, 0, 15, 0, 1, 1,
        "byte"),
      E(1, "Extension Connector Present", "FG_SYSTEMMONITOR_EXTENSION_CONNECTOR_PRESENT", 200378, "YesNo", 2,
        1),
      E(1, "Alternative Board Detection", "FG_ALTERNATIVE_BOARD_DETECTION", 200381, "OnOff", 2, 1),
      U64(1, "FPGA DNA", "FG_SYSTEMMONITOR_FPGA_DNA", 200349, 0, k2Pow57Minus1, 0, 1, 1),
      DF(1, "Channel Current", "FG_SYSTEMMONITOR_CHANNEL_CURRENT", 200350, 1, -100000, 100000, 1, "A"),
      DF(1, "Channel Voltage", "FG_SYSTEMMONITOR_CHANNEL_VOLTAGE", 200351, 1, -100000, 100000, 1, "V"),
      UF(1, "Channel State", "FG_SYSTEMMONITOR_CHANNEL_STATE", 200353, 1, 0, 100000, 1, ""),
  };
  t.insert(t.end(), rest.begin(), rest.end());
  return t;
}

// Builds the deliverable's tree into a fresh one-slot store, as the applet object does.
class RecordTree : public ::testing::Test {
 protected:
  // Takes the rows and the group count from the deliverable's record table. map[0] creates the
  // port-0 entry, which buildRecordTree fills with records by identifier.
  void SetUp() override {
    std::size_t count = 0;
    const RecordRow* rows = record_tree::rows(&count);
    buildRecordTree(store, map[0], rows, count, record_tree::kGroupCount);
  }
  // The head of slot 0's top-level list, from which both the walk and the searches start.
  RegisterInfo* head() { return store.getRegisterInfo(0); }

  // A store of one slot, so every record built into it must report slot 0.
  Fg_ParameterInfo store{1};
  // Port, then identifier, then record. Only port 0 is ever filled.
  std::map<int, std::map<int, RegisterInfo*>> map;
};

// Pre-order walk: each top-level group from the last made to the first, depth first.
void preorder(RegisterInfo* record, int depth, std::vector<std::pair<RegisterInfo*, int>>& out) {
  // The record is appended before its children and the children follow in index order, one level
  // deeper. This reproduces creation order within one top-level group.
  out.emplace_back(record, depth);
  if (record->kind == RI_KIND_GROUP) {
    for (int i = 0; i < record->value.group.childCount; ++i)
      preorder(record->value.group.children[i], depth + 1, out);
  }
}

std::string describe(const Node& n) {
  // Used in failure traces. Groups have no SDK name, so they show only their display name.
  return std::string(n.name) + (n.sdk ? std::string(" ") + n.sdk : "");
}

// Minimum, maximum and step of a record in the fields of its kind (tables keep no step).
struct Range {
  long double minimum, maximum, step;
};
// Widens each kind's bound types to long double, so that 64-bit maxima such as 2^57 - 1 and double
// bounds compare exactly with the expected values.
Range makeRange(long double minimum, long double maximum, long double step) {
  return {minimum, maximum, step};
}
// Unsigned, 64-bit and double records report their own minimum, maximum and increment, and the two
// table kinds report a step of 0. Any other kind gives all zeros, and the comparison below never
// reaches it for enumerations, strings or groups.
Range rangeOf(const RegisterInfo* r) {
  switch (r->kind) {
    case RI_KIND_UINT:
      return makeRange(r->value.u32.minimum, r->value.u32.maximum, r->value.u32.increment);
    case RI_KIND_UINT64:
      return makeRange(r->value.u64.minimum, r->value.u64.maximum, r->value.u64.increment);
    case RI_KIND_DOUBLE:
      return makeRange(r->value.dbl.minimum, r->value.dbl.maximum, r->value.dbl.increment);
    case RI_KIND_UINT_FIELD:
      return makeRange(r->value.u32Field.minimum, r->value.u32Field.maximum, 0);
    case RI_KIND_DOUBLE_FIELD:
      return makeRange(r->value.dblField.minimum, r->value.dblField.maximum, 0);
    default:
      return makeRange(0, 0, 0);
  }
}

TEST_F(RecordTree, MatchesTheDescriptionRecordByRecord) {
  // Creation order is pre-order of the tree read from its first top-level group, which is
  // the tail of the top-level list (new top-level groups go to its head).
  std::vector<RegisterInfo*> tops;
  // Inserting each record at the front reverses the head-first list, so tops begins with
  // CoaXPress, the first group made.
  for (RegisterInfo* r = head(); r != nullptr; r = r->next) tops.insert(tops.begin(), r);
  std::vector<std::pair<RegisterInfo*, int>> walk;
  // Walking each top-level group in creation order yields the whole tree in the order its rows
  // were made, ready to zip with expectedTree.
  for (RegisterInfo* top : tops) preorder(top, 0, walk);

  const std::vector<Node> expected = expectedTree();
  // The 184 rows are groups and records together, the same number as kRecordCount.
  ASSERT_EQ(expected.size(), 184u);
  ASSERT_EQ(walk.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const Node& e = expected[i];
    const RegisterInfo* r = walk[i].first;
    // Labels every failure in this iteration with its row index and name, since the loop checks
    // 184 rows.
    SCOPED_TRACE("row " + std::to_string(i) + ": " + describe(e));
    EXPECT_EQ(walk[i].second, e.depth);
    ASSERT_EQ(r->kind, e.kind);
    EXPECT_STREQ(r->displayName, e.name);
    // The store was built with one slot, so every record belongs to slot 0.
    EXPECT_EQ(r->slot, 0);
    // Groups carry no SDK name or identifier. Their own depth field must agree with the depth the
    // walk found, and nothing else about them is compared.
    if (e.kind == RI_KIND_GROUP) {
      EXPECT_EQ(r->paramName, nullptr);
      EXPECT_EQ(r->depth, e.depth);
      continue;
    }
    EXPECT_STREQ(r->paramName, e.sdk);
    EXPECT_EQ(r->paramId, e.id);
    EXPECT_EQ(r->accessMode, e.access);
    EXPECT_EQ(r->level, e.level);
    // Every record of the fixed tree is exported; the small tree below shows a row built with
    // exported 0.
    EXPECT_EQ(r->exported, 1);
    ASSERT_NE(r->unit, nullptr);  // never absent in the fixed tree: "" when there is none
    EXPECT_STREQ(r->unit, e.unit);
    switch (e.kind) {
      case RI_KIND_ENUM:
        // The record's entry arrays are copies of its table in table order. Each index k is
        // compared on text, value and symbol against row k of the named table.
        EXPECT_EQ(r->value.enumeration.entryCount, e.count);
        {
          const EnumTable* table = findAppletEnumTable(e.text);
          ASSERT_NE(table, nullptr);
          // This assert keeps k inside the table's rows before the loop indexes them.
          ASSERT_EQ(table->count, static_cast<std::size_t>(e.count));
          for (int k = 0; k < e.count; ++k) {
            EXPECT_STREQ(r->value.enumeration.entryTexts[k], table->rows[k].text);
            EXPECT_EQ(r->value.enumeration.entryValues[k], table->rows[k].value);
            EXPECT_STREQ(r->value.enumeration.entrySymbols[k], table->rows[k].symbol);
          }
        }
        break;
      case RI_KIND_STRING:
        // A string record must hold its initial value as a real string, even when that value is
        // "".
        ASSERT_NE(r->value.string.stringValue, nullptr);
        EXPECT_STREQ(r->value.string.stringValue, e.text);
        break;
      case RI_KIND_UINT_FIELD:
        // An unsigned table checks its element count and falls through twice. The double-table
        // test is false for it, so it ends in the range comparison below.
        EXPECT_EQ(r->value.u32Field.elementCount, e.count);
        [[fallthrough]];
      case RI_KIND_DOUBLE_FIELD:
        // Only a double table reads the count from dblField; an unsigned table arriving here by
        // fallthrough skips it.
        if (e.kind == RI_KIND_DOUBLE_FIELD) {
          EXPECT_EQ(r->value.dblField.elementCount, e.count);
        }
        [[fallthrough]];
      default: {
        // Exact long-double equality on all three bounds, for instance 34359738.36 for a generator
        // width or kEps as a double step.
        const Range range = rangeOf(r);
        EXPECT_EQ(range.minimum, e.minimum);
        EXPECT_EQ(range.maximum, e.maximum);
        EXPECT_EQ(range.step, e.step);
      }
    }
  }
}

// The counts are taken from the expected list, not from the built tree. This checks the
// hand-written list against the description's totals, while getRecordCount ties the built tree to
// the same 184 (30+58+53+2+27+8+4+2).
TEST_F(RecordTree, CountsOfKindsAccessModesAndLevels) {
  const std::vector<Node> expected = expectedTree();
  std::map<int32_t, int> kinds, access;
  int level2 = 0, topLevel = 0;
  for (const Node& n : expected) {
    ++kinds[n.kind];
    if (n.kind == RI_KIND_GROUP) {
      // A bool added as 0 or 1 counts the depth-0 groups.
      topLevel += n.depth == 0;
      continue;
    }
    // The three access modes cover all 154 records: 48 + 8 + 98.
    ++access[n.access];
    level2 += n.level == 2;
  }
  // The description's own totals, so that the expected list above is checked as well.
  EXPECT_EQ(kinds[RI_KIND_GROUP], 30);
  EXPECT_EQ(topLevel, 12);
  EXPECT_EQ(kinds[RI_KIND_ENUM], 58);
  EXPECT_EQ(kinds[RI_KIND_UINT], 53);
  EXPECT_EQ(kinds[RI_KIND_UINT64], 2);
  EXPECT_EQ(kinds[RI_KIND_DOUBLE], 27);
  EXPECT_EQ(kinds[RI_KIND_STRING], 8);
  EXPECT_EQ(kinds[RI_KIND_UINT_FIELD], 4);
  EXPECT_EQ(kinds[RI_KIND_DOUBLE_FIELD], 2);
  EXPECT_EQ(access[ACCESS_R], 48);
  EXPECT_EQ(access[ACCESS_RW], 8);
  EXPECT_EQ(access[ACCESS_RWC], 98);
  EXPECT_EQ(level2, 31);
  EXPECT_EQ(store.getRecordCount(0), 184);
}

// The head is the last top-level group made, Miscellaneous. Each later group in the list points
// back to the one before it, and the list ends after CoaXPress, the twelfth group.
TEST_F(RecordTree, TopLevelListRunsFromTheLastGroupMade) {
  const char* const order[] = {
      "Miscellaneous",  "Camera Simulator", "Output Format", "Processing", "Lookup Table",    "White Balance",
      "Image Selector", "Overflow",         "Trigger",       "ROI",        "Sensor Geometry", "CoaXPress"};
  RegisterInfo* r = head();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->prev, nullptr);
  RegisterInfo* previous = nullptr;
  for (const char* name : order) {
    ASSERT_NE(r, nullptr);
    EXPECT_STREQ(r->displayName, name);
    // prev must be null at the head, and after that it must equal the group visited just before.
    EXPECT_EQ(r->prev, previous);
    EXPECT_EQ(r->depth, 0);
    EXPECT_EQ(r->parentName, nullptr);
    previous = r;
    r = r->next;
  }
  EXPECT_EQ(r, nullptr);
}

// Trigger is found by walking the top-level list by name. Building it must leave its child count
// and its next-child index both at 13.
TEST_F(RecordTree, TriggerHoldsTenGroupsThenThreeRecords) {
  RegisterInfo* trigger = head();
  while (trigger && std::strcmp(trigger->displayName, "Trigger") != 0) trigger = trigger->next;
  ASSERT_NE(trigger, nullptr);
  ASSERT_EQ(trigger->value.group.childCount, 13);
  EXPECT_EQ(trigger->value.group.nextChildIndex, 13);
  const char* const children[] = {"Trigger Input",
                                  "Sequencer",
                                  "Queue",
                                  "Pulse Form Generator 0",
                                  "Pulse Form Generator 1",
                                  "Pulse Form Generator 2",
                                  "Pulse Form Generator 3",
                                  "Camera Out Signal Mapping",
                                  "Digital Output",
                                  "Output Event",
                                  "Area Trigger Mode",
                                  "Trigger State",
                                  "Frames/Sec"};
  for (int i = 0; i < 13; ++i) {
    RegisterInfo* child = trigger->value.group.children[i];
    EXPECT_STREQ(child->displayName, children[i]);
    // A child's index is its position in its parent's children array.
    EXPECT_EQ(child->index, i);
    // The first ten children are groups and the last three are records, which matches the order of
    // the pre-order list.
    EXPECT_EQ(child->kind == RI_KIND_GROUP, i < 10) << children[i];
    // Children are reached only through their parent's array; their next pointers stay null, and
    // only the top-level groups are chained.
    EXPECT_EQ(child->next, nullptr);
    if (child->kind == RI_KIND_GROUP) {
      EXPECT_STREQ(child->parentName, "Trigger");
    }
  }
  // The two groups named "Statistics" are distinct, under different parents.
  RegisterInfo* inputStats = trigger->value.group.children[0]->value.group.children[2];
  RegisterInfo* outputStats = trigger->value.group.children[8]->value.group.children[0];
  EXPECT_STREQ(inputStats->displayName, "Statistics");
  EXPECT_STREQ(outputStats->displayName, "Statistics");
  EXPECT_NE(inputStats, outputStats);
  EXPECT_STREQ(inputStats->parentName, "Trigger Input");
  EXPECT_STREQ(outputStats->parentName, "Digital Output");
}

// Only port 0 is filled. It holds 154 records, which is 161 catalogue parameters less the seven
// without a record, and no groups.
TEST_F(RecordTree, MapHoldsEveryRecordOnceUnderPortZero) {
  ASSERT_EQ(map.size(), 1u);
  ASSERT_EQ(map.count(0), 1u);
  EXPECT_EQ(map[0].size(), 154u);
  std::set<std::string> names;
  for (const auto& [id, record] : map[0]) {
    ASSERT_NE(record, nullptr);
    EXPECT_NE(record->kind, RI_KIND_GROUP);
    // The key equals the record's own identifier, and the 154 distinct names show that no name
    // appears under two identifiers.
    EXPECT_EQ(record->paramId, id);
    names.insert(record->paramName);
  }
  EXPECT_EQ(names.size(), 154u);
  // The seven catalogue parameters that have no record.
  for (const char* none : {"FG_TRANSFER_LEN", "FG_NR_OF_PROCESSES", "FG_NR_OF_DMAS", "FG_NR_OF_CAMS",
                           "FG_DMA_PORT", "FG_CAM_PORT", "FG_APC_STOP_TIMEOUT"}) {
    EXPECT_EQ(names.count(none), 0u) << none;
  }
  // FG_WIDTH has identifier 100; its step of 8 and its maximum of 16384 bound the region width.
  RegisterInfo* width = map[0][100];
  EXPECT_STREQ(width->paramName, "FG_WIDTH");
  EXPECT_STREQ(width->displayName, "Width");
  EXPECT_EQ(width->value.u32.maximum, 16384u);
  EXPECT_EQ(width->value.u32.increment, 8u);
  EXPECT_EQ(width->accessMode, 3);
  EXPECT_EQ(width->level, 2);
  EXPECT_STREQ(width->unit, "pixel");
}

// Entries follow the table's row order, not value order. Polarity entry 0 is Low Active with value
// 1, and entry 1 is High Active with value 0.
TEST_F(RecordTree, EnumerationEntriesKeepTableOrder) {
  struct Entry {
    int id;
    int entry;
    const char* text;
    int32_t value;
    const char* symbol;
  };
  const Entry entries[] = {
      {200330, 0, "Vcc", 5, "VCC"},  // FG_TRIGGERCAMERA_GPO0
      {200330, 18, "Bypass GPI 4 (not available on Vostrel)", 14, "BYPASS_GPI_4"},
      {200330, 41, "Not Pulse Generator 3", 9, "NOT_PULSEGEN3"},
      {8116, 0, "Low Active", 1, "LOW_ACTIVE"},  // FG_TRIGGERIN_POLARITY: not sorted by value
      {8116, 1, "High Active", 0, "HIGH_ACTIVE"},
      {200368, 0, "BayerGR8", 785, "BayerGR8"},  // FG_PIXELFORMAT: text equals symbol
      {200368, 15, "BayerBG14", 836, "BayerBG14"},
      {8110, 4, "GPI Trigger Source 4 (not available on Vostrel)", 4, "TRGINSRC_GPI_4"},
      {8110, 8, "Front GPI Trigger Source 0", 16, "TRGINSRC_FRONT_GPI_0"},
      {110075, 1, "Busy Flag is not set", 0, "IS_NOT_BUSY"},
      {300006, 1, "KneeLUT", 1, "LUT_IMPLEMENTATION_KNEELUT"},
      {200381, 0, "On", 1, "FG_ON"},  // FG_ALTERNATIVE_BOARD_DETECTION reads OnOff
      {900012, 0, "Yes", 1, "FG_YES"},
  };
  for (const Entry& e : entries) {
    SCOPED_TRACE(std::to_string(e.id) + " entry " + std::to_string(e.entry));
    const RegisterInfo* record = map[0][e.id];
    ASSERT_EQ(record->kind, RI_KIND_ENUM);
    ASSERT_LT(e.entry, record->value.enumeration.entryCount);
    EXPECT_STREQ(record->value.enumeration.entryTexts[e.entry], e.text);
    EXPECT_EQ(record->value.enumeration.entryValues[e.entry], e.value);
    EXPECT_STREQ(record->value.enumeration.entrySymbols[e.entry], e.symbol);
  }
  // The six actions have exactly one entry.
  for (int id : {300208, 300212, 300203, 300238, 300249, 900003}) {
    const RegisterInfo* action = map[0][id];
    ASSERT_EQ(action->value.enumeration.entryCount, 1) << id;
    EXPECT_STREQ(action->value.enumeration.entryTexts[0], "Apply");
    EXPECT_EQ(action->value.enumeration.entryValues[0], 1);
    EXPECT_STREQ(action->value.enumeration.entrySymbols[0], "FG_APPLY");
  }
}

TEST_F(RecordTree, MicroSecondsAreTheLatin1MicroSign) {
  const RegisterInfo* debounce = map[0][300204];
  // Two bytes, 0xB5 and then 's', rule out a UTF-8 form, which would take three bytes.
  ASSERT_EQ(std::strlen(debounce->unit), 2u);
  EXPECT_EQ(static_cast<unsigned char>(debounce->unit[0]), 0xB5);
  EXPECT_EQ(debounce->unit[1], 's');
  // 300231 is 300216 + 4 × 3 + 3, generator 3's width, which shares the same unit pointer text.
  EXPECT_STREQ(map[0][300231]->unit, kMicroSeconds);  // generator 3's width
}

TEST_F(RecordTree, SearchByIdentifierIsDepthFirstFromTheHead) {
  // The search starts at the given record, goes through its subtree depth-first, and then moves on
  // along next.
  RegisterInfo* debounce = findRecordByParamId(head(), 300204);
  ASSERT_NE(debounce, nullptr);
  EXPECT_STREQ(debounce->paramName, "FG_TRIGGERIN_DEBOUNCE");
  RegisterInfo* fps = findRecordByParamId(head(), 90);
  ASSERT_NE(fps, nullptr);
  EXPECT_STREQ(fps->paramName, "FG_TRIGGER_FRAMESPERSECOND");
  EXPECT_EQ(fps, map[0][90]);
  EXPECT_EQ(findRecordByParamId(head(), 2000000), nullptr);
  // A null start finds nothing.
  EXPECT_EQ(findRecordByParamId(nullptr, 100), nullptr);
  // Groups carry no identifier and are never a match, whatever their unset word holds.
  EXPECT_EQ(findRecordByParamId(head(), 0), nullptr);
  // Every record is found by its own identifier.
  for (const auto& [id, record] : map[0]) EXPECT_EQ(findRecordByParamId(head(), id), record) << id;
}

// A small tree of its own exercises the walk beyond what this deliverable's tree needs.
TEST(RecordTreeWalk, BuildsEveryKindAndSearchFindsTheFirstOfTwins) {
  using namespace record_rows;
  // One row whose 270-character string (100 + 100 + 70) shows that entry text is cut at 255
  // characters, and whose null pointer stays null as the symbol.
  static constexpr EnumTableRow kLong[] = {
      {"0123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789"
       "0123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789"
       "0123456789012345678901234567890123456789012345678901234567890123456789",
       7, nullptr}};
  // group(index, parent, name) uses parent -1 for top level, and each leaf names the index of its
  // group. Two rows share identifier 20 in different groups, and one row names group 5, which does
  // not exist.
  const RecordRow rows[] = {
      group(0, -1, "A"),
      signedRow(leaf(RI_KIND_INT, 0, "Int", "P_INT", 11, ACCESS_RWC, 1, 1, ""), -1, 3, 1),
      signedRow(leaf(RI_KIND_INT64, 0, "Int64", "P_INT64", 12, ACCESS_R, 1, 0, nullptr), -4294967296LL,
                4294967295LL, 1),
      enumRow(leaf(RI_KIND_ENUM, 0, "Long", "P_LONG", 13, ACCESS_R, 1, 1, ""), kLong),
      group(1, 0, "A1"),
      unsignedRow(leaf(RI_KIND_UINT, 1, "Twin", "P_TWIN_DEEP", 20, ACCESS_R, 1, 1, ""), 0, 1, 1),
      group(2, -1, "B"),
      unsignedRow(leaf(RI_KIND_UINT, 2, "Twin", "P_TWIN_HEAD", 20, ACCESS_R, 1, 1, ""), 0, 1, 1),
      unsignedRow(leaf(RI_KIND_UINT, 5, "Orphan", "P_ORPHAN", 30, ACCESS_R, 1, 1, ""), 0, 1,
                  1),  // no group 5
  };
  Fg_ParameterInfo store(1);
  std::map<int, RegisterInfo*> port0;
  // The 3 is the number of groups (0, 1 and 2) that the rows define.
  buildRecordTree(store, port0, rows, std::size(rows), 3);

  EXPECT_EQ(port0.count(30), 0u);  // a record whose group is not there is not made
  // The four identifiers are 11, 12, 13 and 20. The five records made include two under identifier
  // 20, and the orphan is not made.
  ASSERT_EQ(port0.size(), 4u);
  EXPECT_EQ(port0[11]->kind, RI_KIND_INT);
  // Signed kinds keep negative minima: -1 in the 32-bit record and -2^32 in the 64-bit one.
  EXPECT_EQ(port0[11]->value.i32.minimum, -1);
  EXPECT_EQ(port0[12]->value.i64.minimum, -4294967296LL);
  // This row passes 0 where the others pass 1 and a null unit, and the record keeps both as given.
  // The fixed tree therefore always passes "".
  EXPECT_EQ(port0[12]->exported, 0);
  EXPECT_EQ(port0[12]->unit, nullptr);
  ASSERT_EQ(port0[13]->value.enumeration.entryCount, 1);
  EXPECT_EQ(std::strlen(port0[13]->value.enumeration.entryTexts[0]), 255u);
  EXPECT_EQ(port0[13]->value.enumeration.entrySymbols[0], nullptr);
  // The map keeps the record made last under an identifier; the search meets "B" first.
  EXPECT_STREQ(port0[20]->paramName, "P_TWIN_HEAD");
  // B was made after A, so B is at the head of the top-level list and its twin is met first.
  EXPECT_STREQ(findRecordByParamId(store.getRegisterInfo(0), 20)->paramName, "P_TWIN_HEAD");
  // Started at "A", whose list goes on to nothing, the twin in its sub-group is found.
  RegisterInfo* a = store.getRegisterInfo(0)->next;
  // A is the second and last top-level group, so a search started there reaches only A's own
  // subtree.
  ASSERT_STREQ(a->displayName, "A");
  EXPECT_STREQ(findRecordByParamId(a, 20)->paramName, "P_TWIN_DEEP");
}

}  // namespace
