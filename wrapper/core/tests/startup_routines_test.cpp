// The start-up routines of an applet object: what they read of the design's debug points
// and output-format inputs, how counts and widths are read, and where a failure ends them.
#include <gtest/gtest.h>

#include <string>

#include "handler_cases.h"
#include "handler_fixture.h"

namespace {

using namespace kor_test;

// The design texts that these tests preset or fault, read by the start-up routine.
constexpr const char* kDebugEntries = "Device1_Process0_Debug_Entries";
constexpr const char* kInputCount = "Device1_Process0_OutputFormat_FG_FORMAT_NoOfInputs";
constexpr const char* kMaxBits = "Device1_Process0_OutputFormat_FG_FORMAT_MaxBits";

// The record of an SDK parameter of process 0.
const RegisterInfo* recordOf(FgQvWrapperImpl& a, int32_t id) {
  // at() checks both keys and throws instead of reading or adding an entry that is not there.
  return a.registerInfoMap.at(0).at(id);
}

// Presets of design texts, then a fresh object started on them.
class StartupRoutines : public ::testing::Test {
 protected:
  void SetUp() override { MoxTest_reset(); }
  void TearDown() override {
    object.reset();
    MoxTest_reset();
  }
  // A fatal assertion inside a helper returns only from the helper, so the test goes on after a
  // failed preset but still reports it.
  static void preset(const std::string& name, const char* text) {
    ASSERT_EQ(moxtest::presetText(name.c_str(), text), 0) << name;
  }
  // Each call replaces object, so one test can start fresh objects on new presets. A failing
  // start-up step in these cases must still leave the error at 0.
  FgQvWrapperImpl& start() {
    int error = 0;
    object = startObject(kStartValuesOnly, &error);
    EXPECT_EQ(error, 0);
    return *object;
  }

  AppletObject object;
};

TEST_F(StartupRoutines, TheDeliverableDesignIsReadWhole) {
  FgQvWrapperImpl& a = start();
  // ASSERT keeps the indexing below within the entries that were filled.
  ASSERT_EQ(a.debugEntryCount, kor_cases::kDebugEntryCount);
  EXPECT_EQ(a.debugEntries[0].type, FgQvWrapperImpl::kDebugInject);
  EXPECT_STREQ(a.debugEntries[0].sourceName, "CameraInput");
  EXPECT_STREQ(a.debugEntries[0].path, "Debug_CameraInput");
  EXPECT_EQ(a.debugEntries[1].type, FgQvWrapperImpl::kDebugInjectMonitor);
  EXPECT_STREQ(a.debugEntries[1].path, "Debug_" KOR_TEST_MONITOR_POINT);

  ASSERT_EQ(a.outputFormatInputCount, 5);
  EXPECT_EQ(a.outputFormatMaxBits, kor_cases::kOutputFormatMaxBits);
  // The expected output widths of the five inputs, rising by 2 from 8.
  const int bits[] = {8, 10, 12, 14, 16};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const auto& input = a.outputFormatInputs[i];
    EXPECT_EQ(input.format, kor_cases::kOutputFormatInputs[i]);
    EXPECT_EQ(input.outBits, bits[i]);
    EXPECT_TRUE(input.hasTrashSwitch);
    // Each input's trash switch is found by a name built from its index, for example Convert0 for
    // input 0.
    const std::string trash =
        "Device1_Process0_OutputFormat_Convert" + std::to_string(i) + "_VirtualTrash_EnableTrash_Value";
    EXPECT_EQ(input.trashSwitchId, a.getParameterIdByName(trash.c_str()));
    EXPECT_GT(input.trashSwitchId, 0);
  }

  EXPECT_EQ(a.simulatorWidth, 1024u);
  EXPECT_EQ(a.simulatorHeight, 1024u);
  EXPECT_EQ(a.simulatorPixelClock, kor_cases::kSimulatorPixelClock);
  EXPECT_EQ(a.simulatorFrameRate, 10.0);
  EXPECT_EQ(a.bayerPattern, 2);
  // After a complete start this record's maximum is the one the simulator step sets. Compare the
  // 4000.0 it keeps when a failure ends the routine early.
  const RegisterInfo* frequency = recordOf(a, 30106);
  ASSERT_NE(frequency, nullptr);
  EXPECT_EQ(frequency->value.dbl.maximum, kor_cases::kPixelFrequencyMaximum);
}

// A count must be exactly one digit: "2" gives 2, but "12" and "3 " give 0. A width is read from
// its first two characters, and they must all be digits: "160" gives 16, "08 bits" gives 8, "8"
// gives 8, and "1x" or "x8" give 0.
TEST_F(StartupRoutines, CountsAreOneDigitAndWidthsTheirFirstTwoCharacters) {
  struct Case {
    const char* count;
    const char* maxBits;
    int inputs;
    int bits;
  };
  for (const Case c :
       {Case{"0", "08", 0, 8}, Case{"2", "8", 2, 8}, Case{"12", "14", 0, 14}, Case{"x", "1x", 0, 0},
        Case{"", "", 0, 0}, Case{"3 ", "160", 0, 16}, Case{"1", "08 bits", 1, 8}, Case{"0", "x8", 0, 0}}) {
    SCOPED_TRACE(std::string("count '") + c.count + "', bits '" + c.maxBits + "'");
    preset(kInputCount, c.count);
    preset(kMaxBits, c.maxBits);
    FgQvWrapperImpl& a = start();
    EXPECT_EQ(a.outputFormatInputCount, c.inputs);
    EXPECT_EQ(a.outputFormatMaxBits, c.bits);
    // The routine went on to the simulator.
    EXPECT_EQ(a.bayerPattern, 2);
  }
}

TEST_F(StartupRoutines, UnreadableCountsGiveNoEntries) {
  // Each fault fails one read. The counts become 0, yet the maximum width and the simulator are
  // still read.
  MoxTest_injectFault(kDebugEntries, MOX_OP_READ, ERR_INTERNAL, 1);
  MoxTest_injectFault(kInputCount, MOX_OP_READ, ERR_INTERNAL, 1);
  FgQvWrapperImpl& a = start();
  EXPECT_EQ(a.debugEntryCount, 0);
  EXPECT_EQ(a.outputFormatInputCount, 0);
  EXPECT_EQ(a.outputFormatMaxBits, kor_cases::kOutputFormatMaxBits);
  EXPECT_EQ(a.bayerPattern, 2);
}

TEST_F(StartupRoutines, OnlyTheListedEntriesAreRead) {
  // With the count 1 the second point's texts are never looked up; with 0 not even the first's.
  MoxTest_injectFault("Device1_Process0_Debug_Name1", MOX_OP_LOOKUP, ERR_INTERNAL, 1);
  preset(kDebugEntries, "1");
  EXPECT_EQ(start().debugEntryCount, 1);
  // One fault still pending shows the armed lookup was never used, so Name1 was not looked up.
  EXPECT_EQ(MoxTest_pendingFaults(), 1);
  // The unused fault is cleared before the next one is armed.
  MoxTest_clearFaults();
  MoxTest_injectFault("Device1_Process0_Debug_Name0", MOX_OP_LOOKUP, ERR_INTERNAL, 1);
  preset(kDebugEntries, "0");
  EXPECT_EQ(start().debugEntryCount, 0);
  EXPECT_EQ(MoxTest_pendingFaults(), 1);
}

TEST_F(StartupRoutines, InputFlagsAndFormatWords) {
  // A format given by name is mapped to its number and its output width. The flag text "10" gives
  // a trash switch, while "0" and the empty text give none and leave its id at 0.
  preset("Device1_Process0_OutputFormat_FG_FORMAT_Input0", "FG_RGBX64");
  preset("Device1_Process0_OutputFormat_FG_FORMAT_InputFlag0", "10");
  preset("Device1_Process0_OutputFormat_FG_FORMAT_InputFlag1", "0");
  preset("Device1_Process0_OutputFormat_FG_FORMAT_InputFlag2", "");
  FgQvWrapperImpl& a = start();
  ASSERT_EQ(a.outputFormatInputCount, 5);
  EXPECT_EQ(a.outputFormatInputs[0].format, 416);
  EXPECT_EQ(a.outputFormatInputs[0].outBits, 16);
  EXPECT_TRUE(a.outputFormatInputs[0].hasTrashSwitch);
  EXPECT_GT(a.outputFormatInputs[0].trashSwitchId, 0);
  for (int i : {1, 2}) {
    EXPECT_FALSE(a.outputFormatInputs[i].hasTrashSwitch) << i;
    EXPECT_EQ(a.outputFormatInputs[i].trashSwitchId, 0) << i;
  }
}

// A case presets a malformed text or faults a read, then checks how far the routine got. A
// lowercase type, a type with a trailing space and a lowercase format each end it; the entries
// read before the bad one stay counted.
TEST_F(StartupRoutines, AFailureEndsTheRoutineAndKeepsWhatWasRead) {
  struct Case {
    const char* name;
    const char* text;  // null: the read fails
    int debugEntries;
    int formatInputs;  // -1: not read
  };
  for (const Case c : {
           Case{"Device1_Process0_Debug_Type1", "injectmonitor", 1, -1},
           Case{"Device1_Process0_Debug_Type0", "Inject ", 0, -1},
           Case{"Device1_Process0_Debug_Path1", nullptr, 1, -1},
           Case{"Device1_Process0_OutputFormat_FG_FORMAT_Input2", "fg_col36", kor_cases::kDebugEntryCount, 2},
           Case{"Device1_Process0_OutputFormat_FG_FORMAT_InputFlag3", nullptr, kor_cases::kDebugEntryCount,
                3},
       }) {
    SCOPED_TRACE(c.name);
    MoxTest_reset();
    if (c.text != nullptr) {
      preset(c.name, c.text);
    } else {
      MoxTest_injectFault(c.name, MOX_OP_READ, ERR_INTERNAL, 1);
    }
    FgQvWrapperImpl& a = start();
    EXPECT_EQ(a.debugEntryCount, c.debugEntries);
    // -1 marks cases that end before the output-format step, where the count stays 0.
    EXPECT_EQ(a.outputFormatInputCount, c.formatInputs < 0 ? 0 : c.formatInputs);
    // Later steps did not run: the simulator's bound is still the record tree's.
    EXPECT_EQ(recordOf(a, 30106)->value.dbl.maximum, 4000.0);
    // Nothing is stored in the error record.
    EXPECT_EQ(a.Fg_getLastErrorNumber(), 0);
  }
  // An entry whose type cannot be read keeps its name; it is not counted.
  MoxTest_reset();
  MoxTest_injectFault("Device1_Process0_Debug_Type1", MOX_OP_READ, ERR_INTERNAL, 1);
  FgQvWrapperImpl& a = start();
  EXPECT_EQ(a.debugEntryCount, 1);
  // The name sits in slot 1 even though the count stops at 1.
  EXPECT_STREQ(a.debugEntries[1].sourceName, KOR_TEST_MONITOR_POINT);
}

TEST_F(StartupRoutines, LongTextsAreCutToTheirField) {
  const std::string name(300, 'n');
  preset("Device1_Process0_Debug_Name0", name.c_str());
  FgQvWrapperImpl& a = start();
  // A 300-character name keeps its first 127 characters, and the entry is still counted with the
  // others.
  EXPECT_EQ(std::string(a.debugEntries[0].sourceName), name.substr(0, 127));
  EXPECT_EQ(a.debugEntryCount, kor_cases::kDebugEntryCount);
}

}  // namespace
