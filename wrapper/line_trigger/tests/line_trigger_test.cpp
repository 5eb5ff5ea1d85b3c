// The line trigger's handlers: the ExSync generator's period, exposure and delay with the maxima
// that follow the period and mode, the mode's register values and the access of the input
// records, the shaft encoder, the input select codes, the debouncer's prescaler and the
// one-register setters; every refusal and every failed write leaves everything as it was.
#include <gtest/gtest.h>

#include <limits>

#include "line_fixture.h"

namespace {

using kor_test::Strings;
using kor_test::thrownCode;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr int kFault = -77;

// These records become writable (ACCESS_RWC) or read-only (ACCESS_R) depending on the line trigger
// mode.
constexpr int32_t kInputRecords[] = {FG_LINETRIGGERINSRC, FG_LINETRIGGERINPOLARITY, FG_LINETRIGGERDEBOUNCING,
                                     FG_LINE_DOWNSCALE,   FG_LINE_DOWNSCALEINIT,    FG_SHAFTENCODERON};
// The encoder's records also depend on the mode, but only while the shaft encoder is on.
constexpr int32_t kEncoderRecords[] = {FG_SHAFTENCODERMODE, FG_SHAFTENCODERINSRC, FG_SHAFTENCODERLEADING,
                                       FG_SHAFTENCODER_COMPENSATION_ENABLE,
                                       FG_SHAFTENCODER_COMPENSATION_COUNT};

class LineTrigger : public kor_test::LineFixture {};

TEST_F(LineTrigger, PeriodBoundsAreTheRegisterTicksAndNaNIsRefused) {
  FgQvWrapperImpl& a = applet();
  // Both bounds are inclusive, and the period is written in microseconds as it stands.
  for (double us : {0.512, 2097.144}) {
    EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_LINEPERIODE_P0(us, true); }), 0) << us;
    EXPECT_EQ(a.value_FG_LINEPERIODE, us);
  }
  EXPECT_EQ(writes(), (Strings{"Trigger_ExsyncPeriod=0.512", "Trigger_ExsyncPeriod=2097.144"}));
  MoxTest_clearJournal();
  const auto before = snapshot();
  // Values just outside the bounds, NaN and -infinity are refused for both period and exposure.
  for (double us : {0.5119, 2097.145, kNaN, -std::numeric_limits<double>::infinity()}) {
    EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_LINEPERIODE_P0(us, true); }), ERR_OUT_OF_RANGE) << us;
    EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_LINEEXPOSURE_P0(us, true); }), ERR_OUT_OF_RANGE) << us;
    // With notification off the refusal throws nothing, but it still stores and writes nothing.
    a.set_sdk_param_FG_LINEPERIODE_P0(us, false);  // quietly refused
  }
  // The delay's lower bound is 0, and at this point its upper bound is the stored period of
  // 2097.144.
  for (double us : {-0.001, 2097.145, kNaN})
    EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_LINETRIGGERDELAY_P0(us, true); }), ERR_OUT_OF_RANGE) << us;
  EXPECT_EQ(a.value_FG_LINEPERIODE, 2097.144);
  EXPECT_TRUE(writes().empty());
  EXPECT_EQ(changed(before, snapshot()), Strings{});
}

TEST_F(LineTrigger, ExposureIsBoundByThePeriodOnlyWhileTheGrabberMakesTheLines) {
  FgQvWrapperImpl& a = applet();
  // In modes 1 and 6 the exposure's maximum is the period. In mode 2 it is kMaximumExposure,
  // whatever the period is.
  a.set_sdk_param_FG_LINETRIGGERMODE_P0(1, true);
  a.set_sdk_param_FG_LINEPERIODE_P0(200.0, true);
  EXPECT_EQ(doubleMaximum(FG_LINEEXPOSURE), 200.0);
  EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_LINEEXPOSURE_P0(200.0, true); }), 0);
  EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_LINEEXPOSURE_P0(200.001, true); }), ERR_OUT_OF_RANGE);
  EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_LINEEXPOSURE_P0(0.5119, true); }), ERR_OUT_OF_RANGE);
  a.set_sdk_param_FG_LINETRIGGERMODE_P0(2, true);
  EXPECT_EQ(doubleMaximum(FG_LINEEXPOSURE), 1048.568);
  EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_LINEEXPOSURE_P0(1048.568, true); }), 0);
  EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_LINEEXPOSURE_P0(1048.569, true); }), ERR_OUT_OF_RANGE);
  // Back to a grabber-controlled mode: the maximum follows, the stored exposure stays.
  a.set_sdk_param_FG_LINETRIGGERMODE_P0(6, true);
  EXPECT_EQ(doubleMaximum(FG_LINEEXPOSURE), 200.0);
  EXPECT_EQ(a.value_FG_LINEEXPOSURE, 1048.568);
  // A period of 2000 takes the maximum only up to kMaximumExposure. The exposure register holds
  // only the two accepted sets.
  a.set_sdk_param_FG_LINEPERIODE_P0(2000.0, true);
  EXPECT_EQ(doubleMaximum(FG_LINEEXPOSURE), 1048.568);
  EXPECT_EQ(moxtest::writesOf("Device1_Process0_Trigger_Trigger_ExsyncExposure"),
            (Strings{"200", "1048.568"}));
}

TEST_F(LineTrigger, DelayMayEqualThePeriodAndKeepsItsValueWhenThePeriodFalls) {
  FgQvWrapperImpl& a = applet();
  // The delay's maximum is the period, inclusive.
  a.set_sdk_param_FG_LINEPERIODE_P0(200.0, true);
  EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_LINETRIGGERDELAY_P0(200.0, true); }), 0);
  EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_LINETRIGGERDELAY_P0(200.001, true); }), ERR_OUT_OF_RANGE);
  // A lower period lowers the maximum, but it neither clamps the stored delay nor writes it again.
  a.set_sdk_param_FG_LINEPERIODE_P0(100.0, true);
  EXPECT_EQ(a.value_FG_LINETRIGGERDELAY, 200.0);
  EXPECT_EQ(doubleMaximum(FG_LINETRIGGERDELAY), 100.0);
  EXPECT_EQ(moxtest::writesOf("Device1_Process0_Trigger_Trigger_Exsync2Delay"), Strings{"200"});
}

TEST_F(LineTrigger, ModeWritesItsRegisterAndSetsTheAccessOfTheInputRecords) {
  FgQvWrapperImpl& a = applet();
  const struct {
    int32_t mode;
    const char* reg;
    int32_t access;
  } cases[] = {{2, "1", ACCESS_RWC}, {6, "2", ACCESS_R}, {5, "3", ACCESS_RWC}, {1, "0", ACCESS_R}};
  // With the encoder on, its records change access together with the input records.
  a.set_sdk_param_FG_SHAFTENCODERON_P0(1, true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    MoxTest_clearJournal();
    a.set_sdk_param_FG_LINETRIGGERMODE_P0(c.mode, true);
    EXPECT_EQ(writes(), Strings{std::string("Trigger_LineTriggerMode=") + c.reg});
    for (int32_t id : kInputRecords) EXPECT_EQ(access(id), c.access) << id;
    for (int32_t id : kEncoderRecords) EXPECT_EQ(access(id), c.access) << id;
  }
  // With the encoder off its dependents keep their access.
  a.set_sdk_param_FG_SHAFTENCODERON_P0(0, true);
  a.set_sdk_param_FG_LINETRIGGERMODE_P0(2, true);
  for (int32_t id : kInputRecords) EXPECT_EQ(access(id), ACCESS_RWC) << id;
  for (int32_t id : kEncoderRecords) EXPECT_EQ(access(id), ACCESS_R) << id;

  MoxTest_clearJournal();
  const auto before = snapshot();
  // These values have no row in the mode table, so each is refused before any access changes.
  for (int32_t mode : {0, 3, 4, 7}) {
    EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_LINETRIGGERMODE_P0(mode, true); }), ERR_OUT_OF_RANGE);
  }
  EXPECT_EQ(changed(before, snapshot()), Strings{});
  EXPECT_EQ(a.value_FG_LINETRIGGERMODE, 2);
}

TEST_F(LineTrigger, FailedModeWritePutsBackTheAccessItHadChanged) {
  FgQvWrapperImpl& a = applet();
  a.set_sdk_param_FG_LINETRIGGERMODE_P0(2, true);
  a.set_sdk_param_FG_SHAFTENCODERON_P0(1, true);
  const auto before = snapshot();
  // Mode 1 would make the records read-only. The failed write must leave them writable as they
  // were.
  failNext("Device1_Process0_Trigger_Trigger_LineTriggerMode", kFault);
  EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_LINETRIGGERMODE_P0(1, true); }), kFault);
  EXPECT_EQ(changed(before, snapshot()), Strings{});
  EXPECT_EQ(a.value_FG_LINETRIGGERMODE, 2);
  failNext("Device1_Process0_Trigger_Trigger_LineTriggerMode", kFault);
  // The quiet form makes the same failure silently and still restores the access.
  a.set_sdk_param_FG_LINETRIGGERMODE_P0(6, false);
  EXPECT_EQ(changed(before, snapshot()), Strings{});
}

TEST_F(LineTrigger, ShaftEncoderRegisterHoldsTheModeOnlyWhileTheEncoderIsOn) {
  FgQvWrapperImpl& a = applet();
  a.set_sdk_param_FG_LINETRIGGERMODE_P0(5, true);
  MoxTest_clearJournal();
  // While the encoder is off, the mode is only stored. Switching the encoder on writes the stored
  // 3, and switching it off writes 0.
  a.set_sdk_param_FG_SHAFTENCODERMODE_P0(3, true);  // off: only stored
  EXPECT_TRUE(writes().empty());
  EXPECT_EQ(a.value_FG_SHAFTENCODERMODE, 3);
  a.set_sdk_param_FG_SHAFTENCODERON_P0(1, true);
  for (int32_t id : kEncoderRecords) EXPECT_EQ(access(id), ACCESS_RWC) << id;
  a.set_sdk_param_FG_SHAFTENCODERMODE_P0(2, true);
  a.set_sdk_param_FG_SHAFTENCODERON_P0(0, true);
  for (int32_t id : kEncoderRecords) EXPECT_EQ(access(id), ACCESS_R) << id;
  EXPECT_EQ(writes(),
            (Strings{"Trigger_EncoderABMode=3", "Trigger_EncoderABMode=2", "Trigger_EncoderABMode=0"}));
  // Encoder mode 0 is refused, and the on flag accepts only 0 and 1.
  EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_SHAFTENCODERMODE_P0(0, true); }), ERR_OUT_OF_RANGE);
  EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_SHAFTENCODERON_P0(2, true); }), ERR_OUT_OF_RANGE);
  // A failed switch leaves the dependents' access as it was.
  const auto before = snapshot();
  // Switching the encoder on fails at its mode write. The test expects the stored flag and the
  // encoder records' access to stay as they were.
  failNext("Device1_Process0_Trigger_Trigger_EncoderABMode", kFault);
  EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_SHAFTENCODERON_P0(1, true); }), kFault);
  EXPECT_EQ(changed(before, snapshot()), Strings{});
  EXPECT_EQ(a.value_FG_SHAFTENCODERON, 0);
}

TEST_F(LineTrigger, InputsAreWrittenAsTheirSourceRegisterAndSelectCode) {
  FgQvWrapperImpl& a = applet();
  // The line trigger input uses source register 0 and the encoder input uses 1. Front input 18
  // becomes select 10 through inputSelect, while GPI 3 and 7 stay as they are.
  a.set_sdk_param_FG_LINETRIGGERINSRC_P0(18, true);
  a.set_sdk_param_FG_SHAFTENCODERINSRC_P0(3, true);
  a.set_sdk_param_FG_LINETRIGGERINSRC_P0(7, true);
  EXPECT_EQ(writes(), (Strings{"Trigger_LineTrgInSourceA=0", "InputSignal_LineTrgInSourceA_Input_Select=10",
                               "Trigger_LineTrgInSourceB=1", "InputSignal_LineTrgInSourceB_Input_Select=3",
                               "Trigger_LineTrgInSourceA=0", "InputSignal_LineTrgInSourceA_Input_Select=7"}));
  MoxTest_clearJournal();
  // Only GPI 0–7 and front inputs 16–19 are accepted; the gap from 8 to 15 and the values outside
  // that span are refused.
  for (int32_t source : {8, 15, 20, -1}) {
    EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_LINETRIGGERINSRC_P0(source, true); }), ERR_OUT_OF_RANGE);
    EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_SHAFTENCODERINSRC_P0(source, true); }), ERR_OUT_OF_RANGE);
  }
  EXPECT_TRUE(writes().empty());
  // If the select write fails, the stored source stays 7.
  failNext("Device1_Process0_Trigger_InputSignal_LineTrgInSourceA_Input_Select", kFault);
  EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_LINETRIGGERINSRC_P0(16, true); }), kFault);
  EXPECT_EQ(a.value_FG_LINETRIGGERINSRC, 7);
}

TEST_F(LineTrigger, DebouncingWritesTheTimeThenItsPrescaler) {
  FgQvWrapperImpl& a = applet();
  const struct {
    double us;
    const char* prescaler;
  } cases[] = {{0.008, "0"},
               {0.036, "2"},  // 1.5 units in double, a hair below in extended precision
               {0.112, "5"},
               {1.0, "42"},
               {30.0, "1250"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.us);
    MoxTest_clearJournal();
    a.set_sdk_param_FG_LINETRIGGERDEBOUNCING_P0(c.us, true);
    // Each set writes the time first and then its prescaler.
    ASSERT_EQ(writes().size(), 2u);
    EXPECT_EQ(writes()[1], std::string("Inputs_Debounce8_Prescale_Period=") + c.prescaler);
    // The time register's value after the set is the last time written.
    EXPECT_EQ(moxtest::valueOf("Device1_Process0_Trigger_Trigger_LineTrgDebouncingTime"),
              moxtest::writesOf("Device1_Process0_Trigger_Trigger_LineTrgDebouncingTime").back());
  }
  MoxTest_clearJournal();
  const auto before = snapshot();
  // Accepted times run from 0.008 to 30 µs; values just outside them and NaN are refused.
  for (double us : {0.0079, 30.001, kNaN})
    EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_LINETRIGGERDEBOUNCING_P0(us, true); }), ERR_OUT_OF_RANGE)
        << us;
  EXPECT_TRUE(writes().empty());
  // A failed prescaler puts the time it follows back.
  failNext("Device1_Process1_Trigger_Inputs_Debounce8_Prescale_Period", kFault);
  EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_LINETRIGGERDEBOUNCING_P0(1.0, true); }), kFault);
  EXPECT_EQ(changed(before, snapshot()), Strings{});
  EXPECT_EQ(a.value_FG_LINETRIGGERDEBOUNCING, 30.0);
}

TEST_F(LineTrigger, OneRegisterSetters) {
  FgQvWrapperImpl& a = applet();
  // Each case sets one parameter. It either writes exactly one register or is refused with nothing
  // changed.
  const kor_test::OneRegisterCase cases[] = {
      {KOR_SET_I32(FG_EXSYNCON), 0, 0, "Trigger_ExsyncEnable=0"},
      {KOR_SET_I32(FG_EXSYNCON), 2, ERR_OUT_OF_RANGE, nullptr},
      {KOR_SET_I32(FG_EXSYNCPOLARITY), 0, 0, "Trigger_ExsyncPolarity=1"},  // FG_LOW: low active
      {KOR_SET_I32(FG_EXSYNCPOLARITY), 1, 0, "Trigger_ExsyncPolarity=0"},
      {KOR_SET_I32(FG_EXSYNCPOLARITY), 2, ERR_OUT_OF_RANGE, nullptr},
      {KOR_SET_I32(FG_LINETRIGGERINPOLARITY), 1, 0,
       "Trigger_LineTrgInPolarity=1"},  // low active as it stands
      {KOR_SET_I32(FG_LINETRIGGERINPOLARITY), -1, ERR_OUT_OF_RANGE, nullptr},
      {KOR_SET_U32(FG_LINE_DOWNSCALE), 2, 0, "Trigger_LineTrgDownscaler=2"},
      {KOR_SET_U32(FG_LINE_DOWNSCALE), 0, ERR_OUT_OF_RANGE, nullptr},
      {KOR_SET_U32(FG_LINE_DOWNSCALE), 256, ERR_OUT_OF_RANGE, nullptr},
      {KOR_SET_U32(FG_LINE_DOWNSCALEINIT), 200, 0, "Trigger_LineTrgPhase=200"},  // above the downscale
      {KOR_SET_U32(FG_LINE_DOWNSCALEINIT), 0, ERR_OUT_OF_RANGE, nullptr},
      {KOR_SET_I32(FG_SHAFTENCODERLEADING), 1, 0, "Trigger_EncoderABLead=1"},
      {KOR_SET_I32(FG_SHAFTENCODERLEADING), 2, ERR_OUT_OF_RANGE, nullptr},
      {KOR_SET_I32(FG_SHAFTENCODER_COMPENSATION_ENABLE), 0, 0, "Trigger_EncoderCompensation=0"},
      {KOR_SET_U32(FG_SHAFTENCODER_COMPENSATION_COUNT), 1048575, 0,
       "Trigger_EncoderCompensationCount=1048575"},
      {KOR_SET_U32(FG_SHAFTENCODER_COMPENSATION_COUNT), 1048576, ERR_OUT_OF_RANGE, nullptr},
  };
  checkOneRegisterCases(cases);
  // The compensation counter is read live.
  presetU32("Device1_Process0_Trigger_Trigger_EncoderCompensationCount", 17);
  uint32_t count = 0;
  a.get_sdk_param_FG_SHAFTENCODER_COMPENSATION_COUNT_P0(&count);
  EXPECT_EQ(count, 17u);
  EXPECT_EQ(thrownCode([&] { a.get_sdk_param_FG_SHAFTENCODER_COMPENSATION_COUNT_P0(nullptr); }),
            ERR_BAD_ARGUMENT);
}

}  // namespace
