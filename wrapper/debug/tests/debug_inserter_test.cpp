// Debug inserter: source selection against the design's and the filled points, the operation
// mode bits of both kinds of point, the writes of each setter, monitored values, the
// configuration save, and failed design accesses reported as ERR_INTERNAL.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>

#include "handler_cases.h"
#include "handler_fixture.h"
#include "scratch_dir.h"

namespace {

using kor_test::designWrites;
using kor_test::thrownCode;
using Strings = std::vector<std::string>;

constexpr uint32_t kInjectPoint = 0;   // "CameraInput"
constexpr uint32_t kMonitorPoint = 1;  // KOR_TEST_MONITOR_POINT
constexpr const char* kInjectMode = "Device1_Process0_Debug_CameraInput_OperationMode";
constexpr const char* kMonitorMode = "Device1_Process0_Debug_" KOR_TEST_MONITOR_POINT "_OperationMode";

class DebugInserter : public kor_test::HandlerFixture {
 protected:
  void SetUp() override {
    HandlerFixture::SetUp();
    // The design's two points, as the start-up routine reads them.
    FgQvWrapperImpl& a = applet();
    a.debugEntryCount = 2;
    a.debugEntries[0] = entry(FgQvWrapperImpl::kDebugInject, "CameraInput", "Debug_CameraInput");
    a.debugEntries[1] =
        entry(FgQvWrapperImpl::kDebugInjectMonitor, KOR_TEST_MONITOR_POINT, "Debug_" KOR_TEST_MONITOR_POINT);
  }
  static FgQvWrapperImpl::DebugEntry entry(int type, const char* name, const char* path) {
    FgQvWrapperImpl::DebugEntry e;
    e.type = type;
    std::strncpy(e.sourceName, name, sizeof e.sourceName - 1);
    std::strncpy(e.path, path, sizeof e.path - 1);
    return e;
  }
  void select(uint32_t point) {
    applet().set_sdk_param_FG_DEBUGSOURCE_P0(point, true);
    MoxTest_clearJournal();
  }
  Strings writes() { return designWrites("Device1_Process0_Debug_"); }
  int32_t readInt(void (FgQvWrapperImpl::*getter)(int32_t*)) {
    int32_t value = -1;
    (applet().*getter)(&value);
    return value;
  }
  uint32_t readWord(void (FgQvWrapperImpl::*getter)(uint32_t*)) {
    uint32_t value = 12345;
    (applet().*getter)(&value);
    return value;
  }
};

TEST_F(DebugInserter, SourceMustBeListedByTheDesignAndFilled) {
  // Three points listed; the third is filled too.
  ASSERT_EQ(moxtest::presetText("Device1_Process0_Debug_Entries", "3"), 0);
  applet().debugEntryCount = 3;
  applet().debugEntries[2] = entry(FgQvWrapperImpl::kDebugInject, "Third", "Debug_Third");
  applet().set_sdk_param_FG_DEBUGSOURCE_P0(2, true);
  EXPECT_EQ(applet().value_FG_DEBUGSOURCE, 2u);
  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_DEBUGSOURCE_P0(3, true); }), ERR_OUT_OF_RANGE);
  // Listed but never filled.
  applet().debugEntryCount = 2;
  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_DEBUGSOURCE_P0(2, true); }), ERR_OUT_OF_RANGE);
  // A count that is not a digit, or no count at all, lists no point.
  for (const char* count : {"x", ""}) {
    ASSERT_EQ(moxtest::presetText("Device1_Process0_Debug_Entries", count), 0);
    EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_DEBUGSOURCE_P0(0, true); }), ERR_OUT_OF_RANGE)
        << count;
  }
  MoxTest_clearPresets();
  failNext("Device1_Process0_Debug_Entries", -31, MOX_OP_READ);
  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_DEBUGSOURCE_P0(0, true); }), ERR_OUT_OF_RANGE);
  EXPECT_EQ(applet().value_FG_DEBUGSOURCE, 2u);
}

TEST_F(DebugInserter, SourceSetsTheOutputAccessAndPixelRange) {
  select(kMonitorPoint);
  EXPECT_EQ(record(FG_DEBUGOUTENABLE)->accessMode, ACCESS_RWC);
  // The pixel value's record in the inner handle.
  EXPECT_EQ(recordMaximum(FG_DEBUGOUTPIXEL), kor_cases::kDebugMonitorPixelMaximum);
  select(kInjectPoint);
  EXPECT_EQ(record(FG_DEBUGOUTENABLE)->accessMode, ACCESS_R);
  EXPECT_EQ(recordMaximum(FG_DEBUGOUTPIXEL), 0u);
  char name[128] = {};
  applet().get_sdk_param_FG_DEBUGSOURCENAME_P0(name);
  EXPECT_STREQ(name, "CameraInput");

  // A point of an unknown kind: nothing is kept.
  applet().debugEntries[1].type = 5;
  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_DEBUGSOURCE_P0(kMonitorPoint, true); }), ERR_INTERNAL);
  EXPECT_EQ(applet().value_FG_DEBUGSOURCE, kInjectPoint);
}

TEST_F(DebugInserter, InputModeKeepsTheMonitorBit) {
  presetU32(kMonitorMode, 2);
  select(kMonitorPoint);
  applet().set_sdk_param_FG_DEBUGINENABLE_P0(1, true);
  applet().set_sdk_param_FG_DEBUGINENABLE_P0(0, true);
  EXPECT_EQ(writes(),
            (Strings{KOR_TEST_MONITOR_POINT "_OperationMode=3", KOR_TEST_MONITOR_POINT "_OperationMode=2"}));
  EXPECT_EQ(readInt(&FgQvWrapperImpl::get_sdk_param_FG_DEBUGINENABLE_P0), 0);  // the preset reads 2
  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_DEBUGINENABLE_P0(2, true); }), ERR_OUT_OF_RANGE);
  EXPECT_EQ(applet().value_FG_DEBUGINENABLE, 0);

  // An injection-only point has no monitor bit to keep, whatever the register holds.
  presetU32(kInjectMode, 2);
  select(kInjectPoint);
  applet().set_sdk_param_FG_DEBUGINENABLE_P0(1, true);
  EXPECT_EQ(writes(), (Strings{"CameraInput_OperationMode=1"}));
}

TEST_F(DebugInserter, OutputModeKeepsTheInputBit) {
  presetU32(kMonitorMode, 1);
  select(kMonitorPoint);
  applet().set_sdk_param_FG_DEBUGOUTENABLE_P0(1, true);
  applet().set_sdk_param_FG_DEBUGOUTENABLE_P0(0, true);
  EXPECT_EQ(writes(),
            (Strings{KOR_TEST_MONITOR_POINT "_OperationMode=3", KOR_TEST_MONITOR_POINT "_OperationMode=1"}));
  presetU32(kMonitorMode, 3);
  EXPECT_EQ(readInt(&FgQvWrapperImpl::get_sdk_param_FG_DEBUGOUTENABLE_P0), 1);

  // An injection-only point has no output: nothing written, read back 0.
  presetU32(kInjectMode, 3);
  select(kInjectPoint);
  applet().set_sdk_param_FG_DEBUGOUTENABLE_P0(1, true);
  EXPECT_TRUE(writes().empty());
  EXPECT_EQ(applet().value_FG_DEBUGOUTENABLE, 1);
  EXPECT_EQ(readInt(&FgQvWrapperImpl::get_sdk_param_FG_DEBUGOUTENABLE_P0), 0);
}

TEST_F(DebugInserter, InjectionWrites) {
  select(kInjectPoint);
  applet().set_sdk_param_FG_DEBUGINSERT_P0(1, true);
  applet().set_sdk_param_FG_DEBUGWRITEPIXEL_P0((uint64_t{1} << 57) - 1, true);
  applet().set_sdk_param_FG_DEBUGWRITEFLAG_P0(1, true);
  EXPECT_EQ(writes(), (Strings{"CameraInput_Insert=1", "CameraInput_Inject_WritePixel=144115188075855871",
                               "CameraInput_Inject_WriteFlag=1"}));
  EXPECT_EQ(moxtest::journal()[1].type, VALTYPE_UINT64);
  MoxTest_clearJournal();
  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_DEBUGINSERT_P0(0, true); }), ERR_OUT_OF_RANGE);
  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_DEBUGWRITEPIXEL_P0(uint64_t{1} << 57, true); }),
            ERR_OUT_OF_RANGE);
  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_DEBUGWRITEFLAG_P0(2, true); }), ERR_OUT_OF_RANGE);
  EXPECT_TRUE(writes().empty());
  EXPECT_EQ(applet().value_FG_DEBUGWRITEPIXEL, (uint64_t{1} << 57) - 1);
  EXPECT_EQ(applet().value_FG_DEBUGWRITEFLAG, 1);
}

TEST_F(DebugInserter, DebugFileIsWrittenAndReadBack) {
  select(kMonitorPoint);
  applet().set_sdk_param_FG_DEBUGFILE_P0("/data/frame.tif", true);
  EXPECT_EQ(writes(), (Strings{KOR_TEST_MONITOR_POINT "_DebugFile=/data/frame.tif"}));
  char buffer[256] = {};
  applet().get_sdk_param_FG_DEBUGFILE_P0(buffer);
  EXPECT_STREQ(buffer, "/data/frame.tif");

  // Refused before anything is stored or written: no text, a line break or a character at which
  // the configuration file's reader ends a value (the name would load back cut), a name the
  // read-back cannot hold, a name whose line of the configuration file (FG_DEBUGFILE='name';)
  // would pass 255 characters.
  const std::size_t kLongest = 255 - std::strlen("FG_DEBUGFILE='';");
  const std::string tooLong(kLongest + 1, 'a');
  const std::string beyondReadBack(FgQvWrapperImpl::kDebugFileNameMax + 1, 'a');
  MoxTest_clearJournal();
  for (const char* refused : {static_cast<const char*>(nullptr), "a\nb", "a\rb", "a=b.lut", "it's.lut",
                              "a;b.lut", tooLong.c_str(), beyondReadBack.c_str()}) {
    EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_DEBUGFILE_P0(refused, true); }), ERR_OUT_OF_RANGE)
        << (refused ? refused : "null");
  }
  EXPECT_TRUE(writes().empty());
  EXPECT_EQ(applet().value_FG_DEBUGFILE, "/data/frame.tif");
  const std::string longest(kLongest, 'b');
  applet().set_sdk_param_FG_DEBUGFILE_P0(longest.c_str(), true);
  EXPECT_EQ(applet().value_FG_DEBUGFILE, longest);
}

TEST_F(DebugInserter, ReadBackIsCutToItsBuffer) {
  select(kMonitorPoint);
  const std::string designHeld(300, 'c');  // set by someone else than this applet
  ASSERT_EQ(
      moxtest::presetText("Device1_Process0_Debug_" KOR_TEST_MONITOR_POINT "_DebugFile", designHeld.c_str()),
      0);
  char buffer[400];
  std::memset(buffer, 'z', sizeof buffer);
  applet().get_sdk_param_FG_DEBUGFILE_P0(buffer);
  EXPECT_EQ(std::string(buffer), designHeld.substr(0, FgQvWrapperImpl::kDebugFileNameMax));
}

TEST_F(DebugInserter, MonitoredValues) {
  presetU32("Device1_Process0_Debug_" KOR_TEST_MONITOR_POINT "_XPosition", 640);
  presetU32("Device1_Process0_Debug_" KOR_TEST_MONITOR_POINT "_YPosition", 480);
  presetU32("Device1_Process0_Debug_" KOR_TEST_MONITOR_POINT "_PixelValue", 4095);
  presetU32("Device1_Process0_Debug_" KOR_TEST_MONITOR_POINT "_Inject_ReadyForInjection", 1);
  presetU32("Device1_Process0_Debug_CameraInput_Inject_ReadyForInjection", 1);
  select(kMonitorPoint);
  EXPECT_EQ(readWord(&FgQvWrapperImpl::get_sdk_param_FG_DEBUGOUTXPOS_P0), 640u);
  EXPECT_EQ(readWord(&FgQvWrapperImpl::get_sdk_param_FG_DEBUGOUTYPOS_P0), 480u);
  EXPECT_EQ(readWord(&FgQvWrapperImpl::get_sdk_param_FG_DEBUGOUTPIXEL_P0), 4095u);
  EXPECT_EQ(readInt(&FgQvWrapperImpl::get_sdk_param_FG_DEBUGREADY_P0), 1);
  select(kInjectPoint);
  EXPECT_EQ(readWord(&FgQvWrapperImpl::get_sdk_param_FG_DEBUGOUTXPOS_P0), 0u);
  EXPECT_EQ(readWord(&FgQvWrapperImpl::get_sdk_param_FG_DEBUGOUTYPOS_P0), 0u);
  EXPECT_EQ(readWord(&FgQvWrapperImpl::get_sdk_param_FG_DEBUGOUTPIXEL_P0), 0u);
  EXPECT_EQ(readInt(&FgQvWrapperImpl::get_sdk_param_FG_DEBUGREADY_P0), 1);
}

TEST_F(DebugInserter, FailedAccessesAreInternalAndRestore) {
  select(kMonitorPoint);
  // The first of two accesses fails: nothing written.
  failNext(kMonitorMode, -31, MOX_OP_READ);
  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_DEBUGINENABLE_P0(1, true); }), ERR_INTERNAL);
  EXPECT_EQ(applet().value_FG_DEBUGINENABLE, 0);
  failNext(kMonitorMode, -31, MOX_OP_READ);
  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_DEBUGINSERT_P0(1, true); }), ERR_INTERNAL);
  EXPECT_TRUE(writes().empty());
  // The write fails: the previous file name comes back, quietly when asked.
  applet().set_sdk_param_FG_DEBUGFILE_P0("first.tif", true);
  for (bool throwErrors : {true, false}) {
    failNext("Device1_Process0_Debug_" KOR_TEST_MONITOR_POINT "_DebugFile", -31);
    EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_DEBUGFILE_P0("second.tif", throwErrors); }),
              throwErrors ? ERR_INTERNAL : 0);
    EXPECT_EQ(applet().value_FG_DEBUGFILE, "first.tif");
  }
  // A parameter the inner handle does not know.
  failNext("Device1_Process0_Debug_" KOR_TEST_MONITOR_POINT "_Inject_WritePixel", -31, MOX_OP_LOOKUP);
  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_DEBUGWRITEPIXEL_P0(5, true); }), ERR_INTERNAL);
  EXPECT_EQ(applet().value_FG_DEBUGWRITEPIXEL, 0u);
  failNext("Device1_Process0_Debug_" KOR_TEST_MONITOR_POINT "_XPosition", -31, MOX_OP_READ);
  uint32_t x = 0;
  EXPECT_EQ(thrownCode([&] { applet().get_sdk_param_FG_DEBUGOUTXPOS_P0(&x); }), ERR_INTERNAL);
}

TEST_F(DebugInserter, SaveConfigCallsTheSdkAndRestoresOnFailure) {
  kor_test::ScratchDir dir;
  const std::string file = dir.path("inner.mcf");
  applet().set_sdk_param_FG_DEBUGSAVECONFIG_P0(file.c_str(), true);
  EXPECT_TRUE(std::filesystem::exists(file));
  char buffer[512] = {};
  applet().get_sdk_param_FG_DEBUGSAVECONFIG_P0(buffer);
  EXPECT_EQ(std::string(buffer), file);

  // A folder that does not exist: the SDK cannot write there.
  const std::string unwritable = dir.path("missing/inner.mcf");
  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_DEBUGSAVECONFIG_P0(unwritable.c_str(), true); }),
            ERR_FILE_ACCESS);
  EXPECT_EQ(applet().value_FG_DEBUGSAVECONFIG, file);
  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_DEBUGSAVECONFIG_P0(nullptr, true); }),
            ERR_OUT_OF_RANGE);

  // An SDK without the entry point is never called.
  SdkFunctionTable* sdk = applet().wrapperFg();
  const auto saveConfig = sdk->Fg_saveConfig;
  sdk->Fg_saveConfig = nullptr;
  const unsigned calls = MoxTest_callCount("Fg_saveConfig");
  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_DEBUGSAVECONFIG_P0(file.c_str(), true); }),
            ERR_UNAVAILABLE);
  EXPECT_EQ(MoxTest_callCount("Fg_saveConfig"), calls);
  sdk->Fg_saveConfig = saveConfig;
}

// A save that fails on the way (here: a full disk) leaves the file it was to replace as it was,
// and nothing beside it.
TEST_F(DebugInserter, FailedSaveConfigKeepsTheOldFile) {
  kor_test::ScratchDir dir;
  const std::string file = dir.write("inner.mcf", "old\n");
  {
    kor_test::FileSizeLimit full(8);
    EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_DEBUGSAVECONFIG_P0(file.c_str(), true); }),
              ERR_FILE_ACCESS);
  }
  EXPECT_EQ(kor_test::readFile(file), "old\n");
  EXPECT_EQ(dir.names(), std::vector<std::string>{"inner.mcf"});
  EXPECT_EQ(applet().value_FG_DEBUGSAVECONFIG, "");
  applet().set_sdk_param_FG_DEBUGSAVECONFIG_P0(file.c_str(), true);
  EXPECT_EQ(kor_test::readFile(file).rfind("# stand-in SDK configuration\n", 0), 0u);
  EXPECT_EQ(dir.names(), std::vector<std::string>{"inner.mcf"});
}

// The file name is read back through the object's text buffer: a longer name is refused before
// it is stored or handed to the SDK.
TEST_F(DebugInserter, SaveConfigNameFitsTheTextBuffer) {
  const std::string tooLong(FgQvWrapperImpl::kStringBufferSize, 'c');
  const unsigned calls = MoxTest_callCount("Fg_saveConfig");
  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_DEBUGSAVECONFIG_P0(tooLong.c_str(), true); }),
            ERR_OUT_OF_RANGE);
  EXPECT_EQ(applet().value_FG_DEBUGSAVECONFIG, "");
  EXPECT_EQ(MoxTest_callCount("Fg_saveConfig"), calls);
}

TEST_F(DebugInserter, WithoutPointsNothingApplies) {
  applet().debugEntryCount = 0;
  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_DEBUGSOURCE_P0(0, true); }), ERR_OUT_OF_RANGE);
  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_DEBUGINENABLE_P0(1, true); }), ERR_NOT_APPLICABLE);
  EXPECT_EQ(thrownCode([&] { applet().set_sdk_param_FG_DEBUGFILE_P0("", true); }), ERR_NOT_APPLICABLE);
  EXPECT_EQ(applet().value_FG_DEBUGINENABLE, 0);
  char name[128] = {};
  EXPECT_EQ(thrownCode([&] { applet().get_sdk_param_FG_DEBUGSOURCENAME_P0(name); }), ERR_NOT_APPLICABLE);
  // A source stored by a configuration file beyond the points is no point either.
  applet().debugEntryCount = 2;
  applet().value_FG_DEBUGSOURCE = 9;
  int32_t ready = 0;
  EXPECT_EQ(thrownCode([&] { applet().get_sdk_param_FG_DEBUGREADY_P0(&ready); }), ERR_NOT_APPLICABLE);
  EXPECT_TRUE(designWrites().empty());
}

TEST_F(DebugInserter, GettersRefuseNullOutputs) {
  FgQvWrapperImpl& a = applet();
  const std::function<void()> calls[] = {
      [&] { a.get_sdk_param_FG_DEBUGSOURCENAME_P0(nullptr); },
      [&] { a.get_sdk_param_FG_DEBUGINENABLE_P0(nullptr); },
      [&] { a.get_sdk_param_FG_DEBUGFILE_P0(nullptr); },
      [&] { a.get_sdk_param_FG_DEBUGOUTENABLE_P0(nullptr); },
      [&] { a.get_sdk_param_FG_DEBUGOUTXPOS_P0(nullptr); },
      [&] { a.get_sdk_param_FG_DEBUGOUTYPOS_P0(nullptr); },
      [&] { a.get_sdk_param_FG_DEBUGOUTPIXEL_P0(nullptr); },
      [&] { a.get_sdk_param_FG_DEBUGREADY_P0(nullptr); },
      [&] { a.get_sdk_param_FG_DEBUGSAVECONFIG_P0(nullptr); },
  };
  for (const auto& call : calls) EXPECT_EQ(thrownCode(call), ERR_BAD_ARGUMENT);
}

}  // namespace
