// The output mapping, the legacy digital output and the signal analyzers: select codes and
// invert flags, the applied pair that reads answer, the 33-bit pulse-count difference, and
// failed writes that leave every register, record and value as it was.
#include <gtest/gtest.h>

#include "line_fixture.h"

namespace {

using kor_test::Strings;
using kor_test::thrownCode;

// The code failNext makes the next write of the named register end with; each test that uses it
// expects the handler to end with this same code.
constexpr int kFault = -77;
// SDK source codes, each checked against the select it maps to: LVAL gives select 4, line start
// 33, front GPI 2 gives 31 and GPI 0 gives 21. Gnd and Vcc both map to select 0.
constexpr int32_t kGnd = 4, kVcc = 5, kLval = 2007, kLineStart = 2100, kFrontGpi2 = 1101, kGpi0 = 1001;
// Polarities as the SDK gives them; kLow is written as invert flag 1 and kHigh as 0.
constexpr int32_t kLow = 0, kHigh = 1;

class LineOutputs : public kor_test::LineFixture {};

TEST_F(LineOutputs, SourcesAndPolaritiesAreWrittenAsSelectCodeAndInvertFlag) {
  FgQvWrapperImpl& a = applet();
  // Setting only the polarity still writes the whole pair, select then invert, from the stored
  // source. So the first expected pair, select 3, comes from GPO 0's source as it was before the
  // next line.
  a.set_sdk_param_FG_TRIGGEROUT_GPO_0_POLARITY_P0(kLow, true);
  a.set_sdk_param_FG_TRIGGEROUT_GPO_0_SOURCE_P0(kLval, true);
  a.set_sdk_param_FG_TRIGGEROUT_GPO_0_POLARITY_P0(kHigh, true);
  a.set_sdk_param_FG_TRIGGEROUT_GPO_1_SOURCE_P0(kVcc, true);
  a.set_sdk_param_FG_TRIGGEROUT_GPO_1_POLARITY_P0(kLow, true);  // Gnd and Vcc ignore the polarity
  // Gnd and Vcc share select 0 and differ only in the invert flag: Vcc is 1 and Gnd is 0, whatever
  // polarity is stored.
  a.set_sdk_param_FG_TRIGGEROUT_GPO_1_SOURCE_P0(kGnd, true);
  a.set_sdk_param_FG_SIGNAL_ANALYZER_0_SOURCE_P0(kLineStart, true);
  a.set_sdk_param_FG_CUSTOM_SIGNAL_EVENT_1_SOURCE_P0(kFrontGpi2, true);
  a.set_sdk_param_FG_TRIGGERCAMERA_SOURCE_P0(1071, true);  // GPI 7
  const std::string gpo0 = "OutputMapping_SelectGPO_Select0_", gpo1 = "OutputMapping_SelectGPO_Select1_";
  // Each set writes two registers, select first, so the journal holds exactly two entries for each
  // of the nine sets.
  EXPECT_EQ(writes(),
            (Strings{gpo0 + "SelectSignal_Select=3", gpo0 + "Polarity_Invert=1",  // Flash, low active
                     gpo0 + "SelectSignal_Select=4", gpo0 + "Polarity_Invert=1",  // LVAL, low active
                     gpo0 + "SelectSignal_Select=4", gpo0 + "Polarity_Invert=0",  // LVAL, high active
                     gpo1 + "SelectSignal_Select=0", gpo1 + "Polarity_Invert=1",  // Vcc
                     gpo1 + "SelectSignal_Select=0", gpo1 + "Polarity_Invert=1",  // Vcc, any polarity
                     gpo1 + "SelectSignal_Select=0", gpo1 + "Polarity_Invert=0",  // Gnd
                     "Analyzer_Analyzer0_Select_SelectSignal_Select=33",
                     "Analyzer_Analyzer0_Select_Polarity_Invert=0",
                     "Events_SelectCustomSignalEvent1_SelectSignal_Select=31",
                     "Events_SelectCustomSignalEvent1_Polarity_Invert=0",
                     "OutputMapping_CamTrigger0_SelectTrigger_SelectSignal_Select=28",
                     "OutputMapping_CamTrigger0_SelectTrigger_Polarity_Invert=0"}));
  // The reported values follow what was applied: LVAL for GPO 0 and the low polarity set on GPO 1.
  EXPECT_EQ(a.reported_FG_TRIGGEROUT_GPO_0_SOURCE, kLval);
  EXPECT_EQ(a.reported_FG_TRIGGEROUT_GPO_1_POLARITY, kLow);

  // The line outputs do not offer the transfer signals; the analyzers and events do.
  MoxTest_clearJournal();
  // Taken before the refusals, so the comparison below covers every design value, record access
  // and range.
  const auto before = snapshot();
  EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_TRIGGEROUT_GPO_2_SOURCE_P0(kLineStart, true); }),
            ERR_OUT_OF_RANGE);
  EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_TRIGGERCAMERA_SOURCE_P0(2103, true); }), ERR_OUT_OF_RANGE);
  EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_SIGNAL_ANALYZER_1_SOURCE_P0(1002, true); }),
            ERR_OUT_OF_RANGE);
  // A polarity must be low (0) or high (1); 2 is refused before anything is written.
  EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_TRIGGEROUT_FRONT_GPO_1_POLARITY_P0(2, true); }),
            ERR_OUT_OF_RANGE);
  EXPECT_TRUE(writes().empty());
  EXPECT_EQ(changed(before, snapshot()), Strings{});
  // The refused source leaves GPO 2 at its starting source, 2000.
  EXPECT_EQ(a.value_FG_TRIGGEROUT_GPO_2_SOURCE, 2000);
}

// getOutputMapping_P0 is an internal lookup, so a source outside both tables ends with
// ERR_INTERNAL rather than ERR_OUT_OF_RANGE.
TEST_F(LineOutputs, MappingCoversEverySourceOfBothTablesAndRefusesOthers) {
  FgQvWrapperImpl& a = applet();
  const struct {
    uint32_t source;
    uint32_t select;
  } cases[] = {{2000, 1},  {2001, 2},  {2002, 3},  {2007, 4},  {2008, 5}, {1001, 21},
               {1071, 28}, {1081, 29}, {1111, 32}, {2100, 33}, {2103, 36}};
  for (const auto& c : cases) {
    // The 99 sentinels show that both outputs are written for every source in the table.
    uint32_t select = 99, invert = 99;
    a.getOutputMapping_P0(&select, &invert, c.source, kLow);
    EXPECT_EQ(select, c.select) << c.source;
    EXPECT_EQ(invert, 1u) << c.source;
  }
  uint32_t select = 0, invert = 0;
  // These are the values just outside the table's runs (2003, 2104, 1002, 1121) and codes that are
  // in neither table (0, 6).
  for (uint32_t other : {0u, 6u, 1002u, 1121u, 2003u, 2104u})
    EXPECT_EQ(thrownCode([&] { a.getOutputMapping_P0(&select, &invert, other, kHigh); }), ERR_INTERNAL)
        << other;
}

TEST_F(LineOutputs, FailedInvertWriteKeepsTheAppliedPairAndPutsTheSelectBack) {
  FgQvWrapperImpl& a = applet();
  a.set_sdk_param_FG_TRIGGEROUT_GPO_2_SOURCE_P0(kLval, true);
  a.set_sdk_param_FG_TRIGGERCAMERA_SOURCE_P0(kGpi0, true);
  const auto before = snapshot();
  failNext("Device1_Process1_Trigger_OutputMapping_SelectGPO_Select2_Polarity_Invert", kFault);
  EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_TRIGGEROUT_GPO_2_SOURCE_P0(kGpi0, true); }), kFault);
  failNext("Device1_Process1_Trigger_OutputMapping_SelectGPO_Select2_Polarity_Invert", kFault);
  a.set_sdk_param_FG_TRIGGEROUT_GPO_2_POLARITY_P0(kLow, false);
  failNext("Device1_Process1_Trigger_OutputMapping_CamTrigger0_SelectTrigger_Polarity_Invert", kFault);
  // The camera trigger's pair follows the same rule: a failed invert puts its select back, and the
  // stored source stays GPI 0.
  EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_TRIGGERCAMERA_SOURCE_P0(kLval, true); }), kFault);
  EXPECT_EQ(changed(before, snapshot()), Strings{});
  EXPECT_EQ(a.value_FG_TRIGGEROUT_GPO_2_SOURCE, kLval);
  EXPECT_EQ(a.value_FG_TRIGGEROUT_GPO_2_POLARITY, kHigh);
  EXPECT_EQ(a.reported_FG_TRIGGEROUT_GPO_2_SOURCE, kLval);
  EXPECT_EQ(a.value_FG_TRIGGERCAMERA_SOURCE, kGpi0);
}

TEST_F(LineOutputs, DigitalOutputSetsGpo3AndGpo7AndReadsWhatTheyApply) {
  FgQvWrapperImpl& a = applet();
  int32_t read = 0;
  // Digital output 2 drives GPO 3 to Gnd and GPO 7 to Vcc, each through the usual
  // select-then-invert pair.
  a.set_sdk_param_FG_DIGIO_OUTPUT_P0(2, true);
  EXPECT_EQ(a.reported_FG_TRIGGEROUT_GPO_3_SOURCE, kGnd);
  EXPECT_EQ(a.reported_FG_TRIGGEROUT_GPO_7_SOURCE, kVcc);
  // The read answers from the pair of sources actually applied, not from a copy of the last value
  // set.
  a.get_sdk_param_FG_DIGIO_OUTPUT_P0(&read);
  EXPECT_EQ(read, 2);
  EXPECT_EQ(writes(), (Strings{"OutputMapping_SelectGPO_Select3_SelectSignal_Select=0",
                               "OutputMapping_SelectGPO_Select3_Polarity_Invert=0",
                               "OutputMapping_SelectGPO_Select7_SelectSignal_Select=0",
                               "OutputMapping_SelectGPO_Select7_Polarity_Invert=1"}));
  MoxTest_clearJournal();
  // -1 is accepted but touches no output, and the read still answers 2 from the applied sources.
  a.set_sdk_param_FG_DIGIO_OUTPUT_P0(-1, true);  // changes no output
  EXPECT_TRUE(writes().empty());
  a.get_sdk_param_FG_DIGIO_OUTPUT_P0(&read);
  EXPECT_EQ(read, 2);
  // Once GPO 7 carries a source that no digital output value produces, the read answers -1 and the
  // stored value follows it.
  a.set_sdk_param_FG_TRIGGEROUT_GPO_7_SOURCE_P0(kGpi0, true);
  a.get_sdk_param_FG_DIGIO_OUTPUT_P0(&read);
  EXPECT_EQ(read, -1);
  EXPECT_EQ(a.value_FG_DIGIO_OUTPUT, -1);
  // Accepted values run from -1 to 3; -2 and 4 are refused.
  for (int32_t v : {-2, 4})
    EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_DIGIO_OUTPUT_P0(v, true); }), ERR_OUT_OF_RANGE) << v;
  EXPECT_EQ(thrownCode([&] { a.get_sdk_param_FG_DIGIO_OUTPUT_P0(nullptr); }), ERR_BAD_ARGUMENT);
}

TEST_F(LineOutputs, DigitalOutputWhoseGpo7FailsPutsGpo3Back) {
  FgQvWrapperImpl& a = applet();
  a.set_sdk_param_FG_DIGIO_OUTPUT_P0(3, true);
  const auto before = snapshot();
  // Each of these three writes is made to fail in turn, so a failure early in the sequence and one
  // late in it are both covered. Each must leave both outputs on Vcc and the digital output at 3.
  for (const char* target : {"Device1_Process1_Trigger_OutputMapping_SelectGPO_Select7_SelectSignal_Select",
                             "Device1_Process1_Trigger_OutputMapping_SelectGPO_Select7_Polarity_Invert",
                             "Device1_Process1_Trigger_OutputMapping_SelectGPO_Select3_Polarity_Invert"}) {
    SCOPED_TRACE(target);
    failNext(target, kFault);
    EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_DIGIO_OUTPUT_P0(0, true); }), kFault);
    EXPECT_EQ(changed(before, snapshot()), Strings{});
    EXPECT_EQ(a.value_FG_DIGIO_OUTPUT, 3);
    EXPECT_EQ(a.value_FG_TRIGGEROUT_GPO_3_SOURCE, kVcc);
    EXPECT_EQ(a.value_FG_TRIGGEROUT_GPO_7_SOURCE, kVcc);
  }
}

TEST_F(LineOutputs, AnalyzerClearPulsesTheClearLine) {
  FgQvWrapperImpl& a = applet();
  // A clear is a pulse on the clear register: 1 and then 0. Only 1 is accepted as a value.
  a.set_sdk_param_FG_SIGNAL_ANALYZER_CLEAR_P0(1, true);
  EXPECT_EQ(writes(), (Strings{"Analyzer_Clear_Value=1", "Analyzer_Clear_Value=0"}));
  MoxTest_clearJournal();
  for (int32_t v : {0, 2})
    EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_SIGNAL_ANALYZER_CLEAR_P0(v, true); }), ERR_OUT_OF_RANGE)
        << v;
  EXPECT_TRUE(writes().empty());
  const auto before = snapshot();
  // If the clear write fails, nothing it touched may differ from before.
  failNext("Device1_Process1_Trigger_Analyzer_Clear_Value", kFault);
  EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_SIGNAL_ANALYZER_CLEAR_P0(1, true); }), kFault);
  EXPECT_EQ(changed(before, snapshot()), Strings{});
}

TEST_F(LineOutputs, ReadingsComeLiveFromTheDesign) {
  FgQvWrapperImpl& a = applet();
  // presetDouble returns 0 on success. Each get below reads the design's register when it is
  // called.
  ASSERT_EQ(moxtest::presetDouble("Device1_Process1_Trigger_Analyzer_Analyzer1_PeriodMax", 12.5), 0);
  presetU32("Device1_Process1_Trigger_Analyzer_Analyzer0_PulseCountSignal_Status", 7);
  // The input status comes back bit for bit, with no masking or shifting.
  presetU32("Device1_Process1_Trigger_Inputs_InputStatus_Status", 0xA05);
  double period = 0;
  a.get_sdk_param_FG_SIGNAL_ANALYZER_1_PERIOD_MAX_P0(&period);
  EXPECT_EQ(period, 12.5);
  uint32_t number = 0;
  a.get_sdk_param_FG_SIGNAL_ANALYZER_0_PULSE_COUNT_P0(&number);
  EXPECT_EQ(number, 7u);
  a.get_sdk_param_FG_DIGIO_INPUT_P0(&number);
  EXPECT_EQ(number, 0xA05u);
  // The difference is a 33-bit two's-complement number.
  const struct {
    int64_t raw;
    int64_t difference;
  } cases[] = {{0x1FFFFFFFFLL, -1}, {5, 5}, {0x100000000LL, -4294967296LL}, {0xFFFFFFFFLL, 4294967295LL}};
  for (const auto& c : cases) {
    ASSERT_EQ(MoxTest_preset("Device1_Process1_Trigger_Analyzer_Difference_Status", VALTYPE_INT64, &c.raw),
              0);
    int64_t difference = 0;
    a.get_sdk_param_FG_SIGNAL_ANALYZER_PULSE_COUNT_DIFFERENCE_P0(&difference);
    EXPECT_EQ(difference, c.difference) << c.raw;
  }
  // MOX_OP_READ makes the failure hit the read, and the get passes its code, -31, through
  // unchanged.
  failNext("Device1_Process1_Trigger_Analyzer_Analyzer0_PeriodMin", -31, MOX_OP_READ);
  EXPECT_EQ(thrownCode([&] { a.get_sdk_param_FG_SIGNAL_ANALYZER_0_PERIOD_MIN_P0(&period); }), -31);
  EXPECT_EQ(thrownCode([&] { a.get_sdk_param_FG_SIGNAL_ANALYZER_PULSE_COUNT_DIFFERENCE_P0(nullptr); }),
            ERR_BAD_ARGUMENT);
  EXPECT_EQ(thrownCode([&] { a.get_sdk_param_FG_SIGNAL_ANALYZER_0_PERIOD_CURRENT_P0(nullptr); }),
            ERR_BAD_ARGUMENT);
  EXPECT_EQ(thrownCode([&] { a.get_sdk_param_FG_DIGIO_INPUT_P0(nullptr); }), ERR_BAD_ARGUMENT);
}

}  // namespace
