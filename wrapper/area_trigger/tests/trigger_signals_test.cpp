// The trigger's signal path: input select codes, debouncing, statistics actions and readings,
// and the signals mapped to camera and board outputs with their reported values.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "handler_cases.h"
#include "handler_fixture.h"

namespace {

using kor_test::designWrites;
using kor_test::thrownCode;
using Strings = std::vector<std::string>;

// The shorter prefix covers the TriggerInput, TriggerOutput and Monitoring registers as well as
// TriggerCam0.
const char* const kPrefix = "Device1_Process1_Trigger_";

class TriggerSignals : public kor_test::HandlerFixture {
 protected:
  Strings writes() { return designWrites(kPrefix); }
};

TEST_F(TriggerSignals, InputSourcesAreWrittenAsTheirSelectCodes) {
  const struct {
    int32_t source;
    int code;
    const char* written;
  } cases[] = {{0, 0, "0"},
               {7, 0, "7"},
               {16, 0, "8"},
               {17, 0, "9"},
               {19, 0, "11"},
               {8, ERR_OUT_OF_RANGE, nullptr},
               {20, ERR_OUT_OF_RANGE, nullptr},
               {-1, ERR_OUT_OF_RANGE, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    MoxTest_clearJournal();
    // Kept so a refused case can be shown to leave the stored source untouched.
    const int32_t before = applet().value_FG_TRIGGERIN_STATS_SOURCE;
    EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_TRIGGERIN_STATS_SOURCE_P0(c.source, true); }),
              c.code);
    if (c.written) {
      EXPECT_EQ(writes(), Strings{std::string("TriggerCam0_StatisticsSelect_Select_Value=") + c.written});
      EXPECT_EQ(applet().value_FG_TRIGGERIN_STATS_SOURCE, c.source);
    } else {
      EXPECT_TRUE(writes().empty());
      EXPECT_EQ(applet().value_FG_TRIGGERIN_STATS_SOURCE, before);
    }
  }
  // The input source uses the same codes as the statistics source: 17 writes 9.
  applet().set_sdk_param_FG_TRIGGERIN_SRC_P0(17, true);
  applet().set_sdk_param_FG_TRIGGERIN_POLARITY_P0(1, true);
  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_TRIGGERIN_POLARITY_P0(2, true); }), ERR_OUT_OF_RANGE);
  // The refused polarity 2 adds no write, so only "1" appears.
  EXPECT_EQ(moxtest::writesOf("Device1_Process1_Trigger_TriggerCam0_InputSelect_Select_Value"), Strings{"9"});
  EXPECT_EQ(moxtest::writesOf("Device1_Process1_Trigger_TriggerCam0_InputSelect_Polarity_Invert"),
            Strings{"1"});
}

TEST_F(TriggerSignals, DebounceIsWrittenInUnitsOfThreeTicksAndReadBackFromTheDesign) {
  for (const kor_cases::DebounceCase& c : kor_cases::kDebounceCases) {
    applet().set_sdk_param_FG_TRIGGERIN_DEBOUNCE_P0(c.us, true);
    // The written value is c.units, the period in units of three ticks, not the microseconds
    // given.
    EXPECT_EQ(moxtest::writesOf("Device1_Process1_Trigger_TriggerInput_Debounce8_Prescale_Period").back(),
              c.units)
        << c.us;
    double readBack = 0;
    // The getter reads back from the design, so it returns the value the written units stand for,
    // which can differ from c.us.
    applet().get_sdk_param_FG_TRIGGERIN_DEBOUNCE_P0(&readBack);
    EXPECT_DOUBLE_EQ(readBack, c.readBack) << c.us;
  }
  MoxTest_clearJournal();
  // 0.047 and 1.513 lie just outside the accepted debounce range, and NaN is refused as well. None
  // of them writes.
  for (double us : {0.047, 1.513, std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_TRIGGERIN_DEBOUNCE_P0(us, true); }),
              ERR_OUT_OF_RANGE)
        << us;
  }
  EXPECT_EQ(applet().value_FG_TRIGGERIN_DEBOUNCE, 0.1);
  EXPECT_TRUE(writes().empty());
  EXPECT_EQ(thrownCode([&] { applet().get_sdk_param_FG_TRIGGERIN_DEBOUNCE_P0(nullptr); }), ERR_BAD_ARGUMENT);
}

TEST_F(TriggerSignals, StatisticsActions) {
  FgQvWrapperImpl& a = applet();
  // Each clear action writes Mode=2 to its own register.
  a.set_sdk_param_FG_TRIGGERIN_STATS_PULSECOUNT_CLEAR_P0(1, true);
  a.set_sdk_param_FG_TRIGGEROUT_STATS_PULSECOUNT_CLEAR_P0(1, true);
  a.set_sdk_param_FG_MISSING_CAMERA_FRAME_RESPONSE_CLEAR_P0(1, true);
  // The min/max clear toggles what the design holds.
  a.set_sdk_param_FG_TRIGGERIN_STATS_MINMAXFREQUENCY_CLEAR_P0(1, true);
  a.set_sdk_param_FG_TRIGGERIN_STATS_MINMAXFREQUENCY_CLEAR_P0(1, true);
  a.set_sdk_param_FG_TRIGGEROUT_STATS_SOURCE_P0(3, true);
  a.set_sdk_param_FG_TRIGGER_OUTPUT_EVENT_SELECT_P0(2, true);
  EXPECT_EQ(
      writes(),
      (Strings{"TriggerCam0_InputStatistics_ClearPulses_Mode=2",
               "TriggerCam0_OutputStatistics_ClearPulses_Mode=2", "Monitoring_ClearMissingFrame_Cam0_Mode=2",
               "TriggerCam0_InputStatistics_ClearMinMax_Value=1",
               "TriggerCam0_InputStatistics_ClearMinMax_Value=0",
               "TriggerCam0_OutputStatistics_Select_Select=3", "TriggerCam0_OutputEvent_Select_Select=2"}));
  MoxTest_clearJournal();
  // The clear actions accept only 1: both 0 and 2 are range errors.
  for (int32_t v : {0, 2}) {
    EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_TRIGGERIN_STATS_PULSECOUNT_CLEAR_P0(v, true); }),
              ERR_OUT_OF_RANGE);
    EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_TRIGGERIN_STATS_MINMAXFREQUENCY_CLEAR_P0(v, true); }),
              ERR_OUT_OF_RANGE);
  }
  // Statistics source 4 is refused, and the stored source stays 3.
  EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_TRIGGEROUT_STATS_SOURCE_P0(4, true); }), ERR_OUT_OF_RANGE);
  EXPECT_EQ(a.value_FG_TRIGGEROUT_STATS_SOURCE, 3);
  EXPECT_TRUE(writes().empty());
}

TEST_F(TriggerSignals, Readings) {
  presetU32("Device1_Process1_Trigger_TriggerCam0_InputStatistics_ReadPeriod_Status",
            kor_cases::kStatisticsPeriodTicks);
  // Frequencies come from periods: a maximum period of 0 gives an infinite minimum frequency, and
  // a minimum period of 1 us gives a maximum of 1000000 Hz.
  presetU32("Device1_Process1_Trigger_TriggerCam0_InputStatistics_ReadMax_Status", 0);
  presetU32("Device1_Process1_Trigger_TriggerCam0_InputStatistics_ReadMin_Status",
            kor_cases::kTicksPerMillisecond / 1000);  // 1 us
  presetU32("Device1_Process1_Trigger_TriggerInput_InputStatus_Status", 0xA5);
  presetU32("Device1_Process1_Trigger_Monitoring_ReadQueueStatus_Status", 0x3);
  double hz = 0;
  applet().get_sdk_param_FG_TRIGGERIN_STATS_FREQUENCY_P0(&hz);
  EXPECT_EQ(hz, kor_cases::kStatisticsFrequency);
  applet().get_sdk_param_FG_TRIGGERIN_STATS_MINFREQUENCY_P0(&hz);
  EXPECT_EQ(hz, std::numeric_limits<double>::infinity());
  applet().get_sdk_param_FG_TRIGGERIN_STATS_MAXFREQUENCY_P0(&hz);
  EXPECT_DOUBLE_EQ(hz, 1000000.0);
  uint32_t gpi = 0;
  applet().get_sdk_param_FG_GPI_P0(&gpi);
  // The GPI reading returns the input status word unchanged.
  EXPECT_EQ(gpi, 0xA5u);
  int32_t missing = -1;
  applet().get_sdk_param_FG_MISSING_CAMERA_FRAME_RESPONSE_P0(&missing);
  EXPECT_EQ(missing, 0);  // bits 0 and 1 are other flags
  presetU32("Device1_Process1_Trigger_Monitoring_ReadQueueStatus_Status", 0x4);
  applet().get_sdk_param_FG_MISSING_CAMERA_FRAME_RESPONSE_P0(&missing);
  // Status 0x4 sets the missing-frame flag, while 0x3 left it 0.
  EXPECT_EQ(missing, 1);

  // The read failure's code -31 is thrown by the pulse-count getter.
  failNext("Device1_Process1_Trigger_TriggerCam0_OutputStatistics_ReadPulses_Status", -31, MOX_OP_READ);
  uint32_t count = 0;
  EXPECT_EQ(thrownCode([&] { applet().get_sdk_param_FG_TRIGGEROUT_STATS_PULSECOUNT_P0(&count); }), -31);
  EXPECT_EQ(thrownCode([&] { applet().get_sdk_param_FG_FRONT_GPI_P0(nullptr); }), ERR_BAD_ARGUMENT);
  EXPECT_EQ(thrownCode([&] { applet().get_sdk_param_FG_TRIGGERIN_STATS_FREQUENCY_P0(nullptr); }),
            ERR_BAD_ARGUMENT);
  EXPECT_EQ(thrownCode([&] { applet().get_sdk_param_FG_MISSING_CAMERA_FRAME_RESPONSE_P0(nullptr); }),
            ERR_BAD_ARGUMENT);
}

TEST_F(TriggerSignals, OutputsWriteSelectCodeThenInvert) {
  const struct {
    int32_t signal;
    const char* select;
    const char* invert;
    int32_t reported;
  } cases[] = {
      {5, "20", "1", 5},    // Vcc
      {4, "20", "0", 4},    // Gnd
      {2, "2", "0", 52},    // Pulse Generator 2, reported as Cam A
      {7, "1", "1", 61},    // Not Pulse Generator 1
      {0, "0", "0", 50},    // Pulse Generator 0
      {53, "3", "0", 53},   // Cam A Pulse Generator 3
      {62, "2", "1", 62},   // Not Cam A Pulse Generator 2
      {13, "11", "0", 13},  // Bypass GPI 3
      {27, "15", "1", 27},  // Not Bypass GPI 7
      {41, "17", "1", 41},  // Not Bypass Front-GPI 1
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.signal);
    MoxTest_clearJournal();
    applet().set_sdk_param_FG_TRIGGEROUT_SELECT_GPO_3_P0(c.signal, true);
    // Every board output writes its select code first, then its invert bit.
    EXPECT_EQ(writes(),
              (Strings{std::string("TriggerOutput_SelectOutput_Select3_Select_Select_Value=") + c.select,
                       std::string("TriggerOutput_SelectOutput_Select3_Polarity_Invert=") + c.invert}));
    EXPECT_EQ(applet().value_FG_TRIGGEROUT_SELECT_GPO_3, c.signal);
    EXPECT_EQ(applet().reported_FG_TRIGGEROUT_SELECT_GPO_3, c.reported);
  }
  // Camera outputs report what was set, and write to their own lines.
  MoxTest_clearJournal();
  applet().set_sdk_param_FG_TRIGGERCAMERA_GPO5_P0(2, true);
  // 60 writes select 0 with invert 1 to the camera trigger line.
  applet().set_sdk_param_FG_TRIGGERCAMERA_OUT_SELECT_P0(60, true);
  applet().set_sdk_param_FG_TRIGGEROUT_SELECT_FRONT_GPO_1_P0(9, true);
  EXPECT_EQ(applet().value_FG_TRIGGERCAMERA_GPO5, 2);
  // The camera output keeps the 2 it was set to, while the front output set to 9 reports 63.
  EXPECT_EQ(applet().reported_FG_TRIGGEROUT_SELECT_FRONT_GPO_1, 63);
  EXPECT_EQ(writes(), (Strings{"TriggerOutput_CameraControl0_Select5_Select_Select_Value=2",
                               "TriggerOutput_CameraControl0_Select5_Polarity_Invert=0",
                               "TriggerOutput_CameraControl0_SelectTrigger_Select_Select_Value=0",
                               "TriggerOutput_CameraControl0_SelectTrigger_Polarity_Invert=1",
                               "TriggerOutput_SelectFrontOutput_Select1_Select_Select_Value=3",
                               "TriggerOutput_SelectFrontOutput_Select1_Polarity_Invert=1"}));
  // Each of these signals is refused for a camera output, with no write and the stored value left
  // at 4.
  for (int32_t signal : {44, 54, 64, 18, -1, 83}) {
    EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_TRIGGERCAMERA_GPO0_P0(signal, true); }),
              ERR_OUT_OF_RANGE)
        << signal;
  }
  EXPECT_EQ(applet().value_FG_TRIGGERCAMERA_GPO0, 4);
}

TEST_F(TriggerSignals, AFailedWriteOfABoardOutputRestoresItsValueAndItsReport) {
  applet().set_sdk_param_FG_TRIGGEROUT_SELECT_GPO_6_P0(1, true);  // reported as 51
  MoxTest_clearJournal();
  failNext("Device1_Process1_Trigger_TriggerOutput_SelectOutput_Select6_Polarity_Invert", -13);
  // Signal 8 writes select code 2, then fails on the invert write with -13.
  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_TRIGGEROUT_SELECT_GPO_6_P0(8, true); }), -13);
  EXPECT_EQ(applet().value_FG_TRIGGEROUT_SELECT_GPO_6, 1);
  // Both the value 1 and its report 51 are restored.
  EXPECT_EQ(applet().reported_FG_TRIGGEROUT_SELECT_GPO_6, 51);
  // The select code written before the failure stays.
  EXPECT_EQ(writes(), Strings{"TriggerOutput_SelectOutput_Select6_Select_Select_Value=2"});
}

}  // namespace
