// The image gate's handlers: the image trigger mode's register pair, the access of the trigger
// input records and the gate's geometry write in order; the multi-buffer height; the image
// trigger input; the flash and software trigger; the height and Y offset that go to the gate.
// Every refusal and every failed write leaves everything as it was.
#include <gtest/gtest.h>

#include <limits>

#include "line_fixture.h"

namespace {

using kor_test::Strings;
using kor_test::thrownCode;

// Fault code injected with failNext; the tests expect the handlers to pass it on unchanged.
constexpr int kFault = -77;
// The four records that are read-only in free run and writable in every other image trigger mode.
constexpr int32_t kInputRecords[] = {FG_IMGTRIGGERINSRC, FG_IMGTRIGGERINPOLARITY, FG_IMGTRIGGERGATEDELAY,
                                     FG_IMGTRIGGERDEBOUNCING};

class ImageGate : public kor_test::LineFixture {};

TEST_F(ImageGate, ModeWritesItsRegistersThenTheGate) {
  FgQvWrapperImpl& a = applet();
  a.set_sdk_param_FG_YOFFSET_P0(16, true);
  // In free run the async height is only stored; the gate is not touched.
  a.set_sdk_param_FG_IMGTRIGGER_ASYNC_HEIGHT_P0(5000, true);  // free run: only kept
  MoxTest_clearJournal();
  // Mode 6 maps to trigger mode 2 and max gated height 1. The gate is then written as offset 0,
  // length 8388607, offset 16, then image height 1024, the default height.
  a.set_sdk_param_FG_IMGTRIGGERMODE_P0(6, true);
  EXPECT_EQ(writes(),
            (Strings{"Trigger_ImgTriggerMode=2", "Trigger_MaxGatedHeight=1", "Trigger_YOffset=0",
                     "Trigger_YLength=8388607", "Trigger_YOffset=16", "ImageHeight_ImageHeight=1024"}));
  for (int32_t id : kInputRecords) EXPECT_EQ(access(id), ACCESS_RWC) << id;
  EXPECT_EQ(access(FG_IMGTRIGGER_ASYNC_HEIGHT), ACCESS_R);
  MoxTest_clearJournal();
  // Mode 8 takes the gate length from the stored async height (5000), and it alone makes that
  // record writable.
  a.set_sdk_param_FG_IMGTRIGGERMODE_P0(8, true);
  EXPECT_EQ(writes(),
            (Strings{"Trigger_ImgTriggerMode=1", "Trigger_MaxGatedHeight=0", "Trigger_YOffset=0",
                     "Trigger_YLength=5000", "Trigger_YOffset=16", "ImageHeight_ImageHeight=1024"}));
  EXPECT_EQ(access(FG_IMGTRIGGER_ASYNC_HEIGHT), ACCESS_RWC);
  MoxTest_clearJournal();
  a.set_sdk_param_FG_IMGTRIGGERMODE_P0(0, true);
  EXPECT_EQ(writes().front(), "Trigger_ImgTriggerMode=0");
  // Index 3 is the gate length: it comes after the two mode registers and the zeroed offset. In
  // free run it is the height, 1024.
  EXPECT_EQ(writes()[3], "Trigger_YLength=1024");
  for (int32_t id : kInputRecords) EXPECT_EQ(access(id), ACCESS_R) << id;
  const struct {
    int32_t mode;
    const char* reg;
  } others[] = {{2, "1"}, {5, "2"}};
  for (const auto& c : others) {
    MoxTest_clearJournal();
    a.set_sdk_param_FG_IMGTRIGGERMODE_P0(c.mode, true);
    EXPECT_EQ(writes()[0], std::string("Trigger_ImgTriggerMode=") + c.reg);
    EXPECT_EQ(writes()[3], "Trigger_YLength=1024");
  }

  MoxTest_clearJournal();
  const auto before = snapshot();
  // These modes are not in the mode table. They are refused before any write or access change, so
  // the snapshot stays equal.
  for (int32_t mode : {1, 3, 4, 7, -1})
    EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_IMGTRIGGERMODE_P0(mode, true); }), ERR_OUT_OF_RANGE)
        << mode;
  EXPECT_TRUE(writes().empty());
  EXPECT_EQ(changed(before, snapshot()), Strings{});
}

TEST_F(ImageGate, FailedModeWritePutsRegistersAccessAndGateBack) {
  FgQvWrapperImpl& a = applet();
  a.set_sdk_param_FG_IMGTRIGGERMODE_P0(0, true);
  a.set_sdk_param_FG_YOFFSET_P0(10, true);
  const auto before = snapshot();
  // Each target write fails in turn. Undo puts back the registers and the access, and rewrites the
  // gate with the restored mode 0, so nothing differs from the snapshot.
  for (const char* target :
       {"Device1_Process0_Trigger_Trigger_ImgTriggerMode", "Device1_Process0_Trigger_Trigger_MaxGatedHeight",
        "Device1_Process0_Trigger_Trigger_YLength", "Device1_Process0_ImageHeight_ImageHeight"}) {
    SCOPED_TRACE(target);
    failNext(target, kFault);
    EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_IMGTRIGGERMODE_P0(6, true); }), kFault);
    EXPECT_EQ(changed(before, snapshot()), Strings{});
    EXPECT_EQ(a.value_FG_IMGTRIGGERMODE, 0);
  }
}

TEST_F(ImageGate, AsyncHeightReachesTheGateOnlyInTheMultiBufferTriggerMode) {
  FgQvWrapperImpl& a = applet();
  a.set_sdk_param_FG_IMGTRIGGERMODE_P0(2, true);
  MoxTest_clearJournal();
  // In mode 2 the largest height, 16777216, is stored but not written. 0 and 16777217 are refused
  // without any change.
  EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_IMGTRIGGER_ASYNC_HEIGHT_P0(16777216, true); }), 0);
  EXPECT_TRUE(writes().empty());
  const auto before = snapshot();
  for (uint32_t lines : {0u, 16777217u})
    EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_IMGTRIGGER_ASYNC_HEIGHT_P0(lines, true); }),
              ERR_OUT_OF_RANGE);
  EXPECT_EQ(changed(before, snapshot()), Strings{});
  a.set_sdk_param_FG_IMGTRIGGERMODE_P0(8, true);
  MoxTest_clearJournal();
  a.set_sdk_param_FG_IMGTRIGGER_ASYNC_HEIGHT_P0(300, true);
  // The Y offset is still 0, so both offset writes are 0.
  EXPECT_EQ(writes(), (Strings{"Trigger_YOffset=0", "Trigger_YLength=300", "Trigger_YOffset=0"}));
  const auto inMode8 = snapshot();
  // When the gate length write fails, undo rewrites the gate with the restored 300, so the
  // snapshot matches the one taken in mode 8.
  failNext("Device1_Process0_Trigger_Trigger_YLength", kFault);
  EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_IMGTRIGGER_ASYNC_HEIGHT_P0(400, true); }), kFault);
  EXPECT_EQ(changed(inMode8, snapshot()), Strings{});
  EXPECT_EQ(a.value_FG_IMGTRIGGER_ASYNC_HEIGHT, 300u);
}

TEST_F(ImageGate, HeightAndYOffsetGoToTheGateByTheMode) {
  FgQvWrapperImpl& a = applet();
  a.set_sdk_param_FG_IMGTRIGGERMODE_P0(6, true);
  MoxTest_clearJournal();
  a.set_sdk_param_FG_HEIGHT_P0(2000, true);
  // In mode 6 a height change writes the gate length 8388607 again, and only the image height
  // follows the new value.
  EXPECT_EQ(moxtest::writesOf("Device1_Process0_Trigger_Trigger_YLength"), Strings{"8388607"});
  EXPECT_EQ(moxtest::writesOf("Device1_Process0_ImageHeight_ImageHeight"), Strings{"2000"});
  a.set_sdk_param_FG_IMGTRIGGER_ASYNC_HEIGHT_P0(777, true);
  a.set_sdk_param_FG_IMGTRIGGERMODE_P0(8, true);
  MoxTest_clearJournal();
  a.set_sdk_param_FG_YOFFSET_P0(10, true);
  Strings gate;
  // The Y offset change also makes writes other than the gate's, so only the gate's writes are
  // kept for comparison.
  for (const std::string& w : writes())
    if (w.rfind("Trigger_Y", 0) == 0 || w.rfind("ImageHeight", 0) == 0) gate.push_back(w);
  EXPECT_EQ(gate, (Strings{"Trigger_YOffset=0", "Trigger_YLength=777", "Trigger_YOffset=10",
                           "ImageHeight_ImageHeight=2000"}));
}

TEST_F(ImageGate, InputSourceIsWrittenAsSourceRegisterAndSelect) {
  FgQvWrapperImpl& a = applet();
  // The software source (-1) writes source register 4 and select 0. Input 17 writes register 2 and
  // select 9.
  a.set_sdk_param_FG_IMGTRIGGERINSRC_P0(-1, true);
  a.set_sdk_param_FG_IMGTRIGGERINSRC_P0(17, true);
  EXPECT_EQ(writes(), (Strings{"Trigger_ImgTrgInSource=4", "InputSignal_ImgTrgInSource_Input_Select=0",
                               "Trigger_ImgTrgInSource=2", "InputSignal_ImgTrgInSource_Input_Select=9"}));
  const auto before = snapshot();
  EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_IMGTRIGGERINSRC_P0(8, true); }), ERR_OUT_OF_RANGE);
  // Source 8 is refused. A failing select write makes undo put back the source register, and the
  // stored source stays 17.
  failNext("Device1_Process0_Trigger_InputSignal_ImgTrgInSource_Input_Select", kFault);
  EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_IMGTRIGGERINSRC_P0(-1, true); }), kFault);
  EXPECT_EQ(changed(before, snapshot()), Strings{});
  EXPECT_EQ(a.value_FG_IMGTRIGGERINSRC, 17);
}

TEST_F(ImageGate, OneRegisterSetters) {
  FgQvWrapperImpl& a = applet();
  // Each case gives the setter, the value, the expected code and the single expected write, or
  // nullptr for a refusal. Flash polarity is written inverted. Sending a software trigger refuses
  // 0.
  const kor_test::OneRegisterCase cases[] = {
      {KOR_SET_I32(FG_IMGTRIGGERON), 0, 0, "Trigger_ImgTriggerEnable=0"},
      {KOR_SET_I32(FG_IMGTRIGGERON), 2, ERR_OUT_OF_RANGE, nullptr},
      {KOR_SET_I32(FG_FLASHON), 0, 0, "Trigger_FlashEnable=0"},
      {KOR_SET_I32(FG_IMGTRIGGERINPOLARITY), 1, 0, "Trigger_ImgTrgInPolarity=1"},  // "Low Active"
      {KOR_SET_I32(FG_FLASH_POLARITY), 0, 0, "Trigger_FlashPolarity=1"},           // FG_LOW
      {KOR_SET_I32(FG_FLASH_POLARITY), 1, 0, "Trigger_FlashPolarity=0"},
      {KOR_SET_U32(FG_IMGTRIGGERGATEDELAY), 65535, 0, "Trigger_ImgTrgDelay=65535"},
      {KOR_SET_U32(FG_IMGTRIGGERGATEDELAY), 65536, ERR_OUT_OF_RANGE, nullptr},
      {KOR_SET_U32(FG_STROBEPULSEDELAY), 12, 0, "Trigger_FlashDelay=12"},
      {KOR_SET_U32(FG_STROBEPULSEDELAY), 65536, ERR_OUT_OF_RANGE, nullptr},
      {KOR_SET_I32(FG_SENDSOFTWARETRIGGER), 1, 0, "Trigger_SoftwareTrgPulse=1"},
      {KOR_SET_I32(FG_SENDSOFTWARETRIGGER), 0, ERR_OUT_OF_RANGE, nullptr},
      {KOR_SET_I32(FG_SETSOFTWARETRIGGER), 1, 0, "Trigger_SoftwareTrgInput=1"},
      {KOR_SET_I32(FG_SETSOFTWARETRIGGER), 2, ERR_OUT_OF_RANGE, nullptr},
  };
  checkOneRegisterCases(cases);
  EXPECT_EQ(a.value_FG_SENDSOFTWARETRIGGER, 1);
  MoxTest_clearJournal();
  a.set_sdk_param_FG_IMGTRIGGERDEBOUNCING_P0(1.5, true);
  EXPECT_EQ(writes(), Strings{"Trigger_ImgTrgDebouncingTime=1.5"});  // no prescaler
  // Values just outside the debouncing bounds, and NaN, are refused, and the stored 1.5 stays.
  for (double us : {0.0079, 30.001, std::numeric_limits<double>::quiet_NaN()})
    EXPECT_EQ(thrownCode([&] { a.set_sdk_param_FG_IMGTRIGGERDEBOUNCING_P0(us, true); }), ERR_OUT_OF_RANGE)
        << us;
  EXPECT_EQ(a.value_FG_IMGTRIGGERDEBOUNCING, 1.5);
  // The busy flag is read live.
  presetU32("Device1_Process0_Trigger_Trigger_ImgTrgIsBusy", 1);
  int32_t busy = 0;
  a.get_sdk_param_FG_IMGTRIGGER_IS_BUSY_P0(&busy);
  EXPECT_EQ(busy, 1);
  // A null output pointer is refused with ERR_BAD_ARGUMENT before the register is read.
  EXPECT_EQ(thrownCode([&] { a.get_sdk_param_FG_IMGTRIGGER_IS_BUSY_P0(nullptr); }), ERR_BAD_ARGUMENT);
}

}  // namespace
