// Design-parameter identifiers of KorFrameMosaic: resolved on the stand-in SDK's inner handle,
// then handed to the SDK by the typed handles.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>

#include "FgQvWrapperImpl.h"
#include "bixrt/bixrt.h"
#include "bixrt/bixrt_design.h"
#include "mox/moxcore5_host.h"
#include "mox/moxcore5_test.h"
#include "handler_fixture.h"
#include "scratch_dir.h"

namespace {

using kor_test::thrownCode;

constexpr const char* kYMirror = "Device1_Process0_Buffer_0_YMirror";

// An applet object bound to the stand-in SDK with an inner handle for the deliverable's design,
// its identifiers not yet resolved.
class DesignParameters : public ::testing::Test {
 protected:
  void SetUp() override {
    MoxTest_reset();
    const std::string image = kor_test::readFile(KOR_APPLET_DESIGN);
    fpga_design* design = BixLoadDesignFromBuffer(image.data(), static_cast<unsigned>(image.size()), 1);
    ASSERT_NE(design, nullptr);
    board = MoxHost_newBoard();
    applet.reset(new FgQvWrapperImpl);
    ASSERT_EQ(applet->initializeDllFunctions("libmoxcore5.so"), 0);
    ASSERT_EQ(applet->runFgInit("KorFrameMosaic.bix", board, design, 0), 0);
    applet->initHandles(board, design);
  }
  void TearDown() override {
    applet.reset();
    MoxHost_freeBoard(board);
    MoxTest_reset();
  }

  QVdevice* board = nullptr;
  kor_test::AppletObject applet;
};

TEST_F(DesignParameters, EveryNameOfTheDesignIsResolved) {
  EXPECT_EQ(applet->design.Device1_Process0_Buffer_0_SensorWidth.id(), 0);  // nothing before retrieveIds
  applet->retrieveIds();

  std::set<int32_t> ids;
#define KOR_DESIGN_PARAM(name, kind, direction)                             \
  EXPECT_GT(applet->design.name.id(), 0) << #name;                          \
  EXPECT_EQ(applet->design.name.id(), applet->getParameterIdByName(#name)); \
  ids.insert(applet->design.name.id());
#include "design_params.def"
#undef KOR_DESIGN_PARAM
  EXPECT_EQ(ids.size(), 153u);
}

TEST_F(DesignParameters, AnUnresolvedNameKeepsTheAnswerAndTheOthersStillResolve) {
  MoxTest_injectFault(kYMirror, MOX_OP_LOOKUP, -5, 1);
  MoxTest_injectFault("Device1_Process1_Trigger_TriggerCam0_OutputEvent_Select_Select", MOX_OP_LOOKUP, 0, 1);
  applet->retrieveIds();
  EXPECT_EQ(applet->design.Device1_Process0_Buffer_0_YMirror.id(), -5);
  EXPECT_EQ(applet->design.Device1_Process1_Trigger_TriggerCam0_OutputEvent_Select_Select.id(), 0);
  EXPECT_GT(applet->design.Device1_Process0_Buffer_0_XMirror.id(), 0);
  EXPECT_GT(applet->design.Device1_Process1_Trigger_Monitoring_ClearMissingFrame_Cam0_Mode.id(), 0);

  // The SDK gets the stored answer, and its code is what the handle throws.
  EXPECT_LT(thrownCode([&] { applet->design.Device1_Process0_Buffer_0_YMirror.write(int32_t{1}, true); }), 0);
}

TEST_F(DesignParameters, HandlesWriteAndReadWithTheRowsValueType) {
  applet->retrieveIds();
  MoxTest_clearJournal();
  applet->design.Device1_Process0_Buffer_0_XMirror.write(uint32_t{1}, true);
  applet->design.Device1_Process0_Buffer_0_YMirror.write(int32_t{-1}, true);
  applet->design.Device1_Process0_Bayer_White_RedCoefficient.write(1.5, true);
  applet->design.Device1_Process0_Bayer_White_BlueCoefficient.write(2.25, true);
  FieldParameterInt_s entry{7, 3};
  applet->design.Device1_Process0_LookupTable_G_LUTcontent.write(entry, true);

  const auto written = moxtest::journal();
  ASSERT_EQ(written.size(), 5u);
  EXPECT_EQ(written[0].name, "Device1_Process0_Buffer_0_XMirror");
  EXPECT_EQ(written[0].type, VALTYPE_UINT32);
  EXPECT_EQ(written[1].name, kYMirror);
  EXPECT_EQ(written[1].type, VALTYPE_INT32);
  EXPECT_EQ(written[1].value, "-1");
  EXPECT_EQ(written[2].type, VALTYPE_DOUBLE);
  EXPECT_EQ(written[2].value, "1.5");
  EXPECT_EQ(written[3].value, "2.25");
  EXPECT_EQ(written[4].type, VALTYPE_FIELD_INT);
  EXPECT_EQ(written[4].value, "[3]=7");

  moxtest::presetU32("Device1_Process0_CameraSimulator_PixelFrequency_ActivePixel_Number", 4711);
  uint32_t active = 0;
  applet->design.Device1_Process0_CameraSimulator_PixelFrequency_ActivePixel_Number.read(&active, true);
  EXPECT_EQ(active, 4711u);
  char uid[128] = "";
  applet->design.Device1_Process0_AppletProperties_AppletUid.read(uid, true);
  EXPECT_EQ(std::string(uid).size(), 36u);
}

TEST_F(DesignParameters, FailuresLeaveOnlyWhenThrowErrorsAsks) {
  applet->retrieveIds();
  // A write takes its value, so only a read can be handed a null value.
  const auto& width = applet->design.Device1_Process0_Buffer_0_DRAM_DRAM_A_0_RamAddressWidth;
  const unsigned getsBefore = MoxTest_callCount("Fg_getParameterWithType");
  EXPECT_EQ(thrownCode([&] { width.read(nullptr, true); }), ERR_BAD_ARGUMENT);
  EXPECT_EQ(thrownCode([&] { width.read(nullptr, false); }), 0);
  EXPECT_EQ(MoxTest_callCount("Fg_getParameterWithType"), getsBefore);  // a null value reaches no SDK call

  MoxTest_clearJournal();
  MoxTest_injectFault("Device1_Process0_Buffer_0_XLength", MOX_OP_WRITE, -4242, 1);
  MoxTest_injectFault("Device1_Process0_Buffer_0_DRAM_DRAM_A_0_RamAddressWidth", MOX_OP_READ, -4242, 1);
  EXPECT_EQ(thrownCode([&] { applet->design.Device1_Process0_Buffer_0_XLength.write(uint32_t{64}, true); }),
            -4242);
  uint32_t length = 99;
  EXPECT_EQ(thrownCode([&] { width.read(&length, false); }), 0);
  EXPECT_EQ(length, 99u);
  EXPECT_TRUE(moxtest::journal().empty());
}

TEST(DesignParameterAccessors, WithoutTheSdkTheyAnswerUnavailable) {
  FgQvWrapperImpl applet;  // nothing bound
  uint32_t value = 0;
  EXPECT_EQ(thrownCode([&] {
              applet.design.Device1_Process0_Buffer_0_DRAM_DRAM_A_0_RamAddressWidth.read(&value, true);
            }),
            ERR_UNAVAILABLE);
  EXPECT_EQ(thrownCode([&] { applet.design.Device1_Process0_Buffer_0_SensorWidth.write(value, false); }), 0);
}

// The design description offers every listed design parameter with the row's value type and
// direction.
TEST(DesignDescription, HoldsEveryListedParameterWithItsTypeAndDirection) {
  using standin::ParamAccess;
  using standin::ParamType;
  const std::string image = kor_test::readFile(KOR_APPLET_DESIGN);
  std::string error;
  const auto design = standin::parseDesign(image.data(), image.size(), &error);
  ASSERT_NE(design, nullptr) << error;
  std::map<std::string, const standin::DesignParam*> byName;
  for (const auto& param : design->params) byName[param.name] = &param;

  const std::map<std::string, ParamType> types = {{"U32", ParamType::U32},       {"I32", ParamType::I32},
                                                  {"U64", ParamType::U64},       {"I64", ParamType::I64},
                                                  {"DBL", ParamType::Double},    {"STR", ParamType::String},
                                                  {"FIELD", ParamType::U32Table}};
  const std::map<std::string, ParamAccess> directions = {
      {"R", ParamAccess::Read}, {"W", ParamAccess::Write}, {"RW", ParamAccess::ReadWrite}};
  struct Row {
    const char* name;
    const char* kind;
    const char* direction;
  };
  const Row rows[] = {
#define KOR_DESIGN_PARAM(name, kind, direction) {#name, #kind, #direction},
#include "design_params.def"
#undef KOR_DESIGN_PARAM
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const auto found = byName.find(row.name);
    ASSERT_NE(found, byName.end());
    EXPECT_EQ(found->second->type, types.at(row.kind));
    EXPECT_EQ(found->second->access, directions.at(row.direction));
  }
  EXPECT_EQ(design->events.size(), 32u);
}

}  // namespace
