// Design-parameter identifiers of the deliverable: resolved on the stand-in SDK's inner handle,
// handed to the SDK by the typed handles, and offered by the deliverable's design description.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "build_paths.h"
#include "bixrt/bixrt_design.h"
#include "design_params_fixture.h"
#include "handler_cases.h"

namespace {

using kor_test::DesignParameters;
using kor_test::thrownCode;

// Each row of design_params.def expands to one block: the handle's id must be positive and equal
// the SDK's own lookup of the stringized name. The set must end up with kDesignParameterCount
// entries, so two names that share one id make it smaller and fail the test.
TEST_F(DesignParameters, EveryNameOfTheDesignIsResolved) {
  EXPECT_EQ(applet->design.Device1_Process0_Buffer_0_SensorWidth.id(), 0);  // nothing before retrieveIds
  // Every handle's id is used below, so retrieveIds must run first.
  applet->retrieveIds();

  std::set<int32_t> ids;
// #name gives the lookup and the failure message the exact text of the member's name.
#define KOR_DESIGN_PARAM(name, kind, direction)                             \
  EXPECT_GT(applet->design.name.id(), 0) << #name;                          \
  EXPECT_EQ(applet->design.name.id(), applet->getParameterIdByName(#name)); \
  ids.insert(applet->design.name.id());
#include "design_params.def"
#undef KOR_DESIGN_PARAM
  EXPECT_EQ(ids.size(), static_cast<size_t>(kor_cases::kDesignParameterCount));
}

// A failure throws its code when throwErrors is true; with false the call returns and thrownCode
// reports 0.
TEST_F(DesignParameters, FailuresLeaveOnlyWhenThrowErrorsAsks) {
  applet->retrieveIds();
  // A write takes its value, so only a read can be handed a null value.
  const auto& width = applet->design.Device1_Process0_Buffer_0_DRAM_DRAM_A_0_RamAddressWidth;
  // The count of SDK getter calls is taken first, so the two null reads can be shown to add none.
  const unsigned getsBefore = MoxTest_callCount("Fg_getParameterWithType");
  EXPECT_EQ(thrownCode([&] { width.read(nullptr, true); }), ERR_BAD_ARGUMENT);
  EXPECT_EQ(thrownCode([&] { width.read(nullptr, false); }), 0);
  EXPECT_EQ(MoxTest_callCount("Fg_getParameterWithType"), getsBefore);  // a null value reaches no SDK call

  // The journal is emptied here, so the last check sees only what the faulted write and read left.
  MoxTest_clearJournal();
  // Each fault is armed for one operation on one parameter, with code -4242 and a last argument of
  // 1. The write has throwErrors true, so it throws -4242; the read has false, so it stays silent.
  MoxTest_injectFault("Device1_Process0_Buffer_0_XLength", MOX_OP_WRITE, -4242, 1);
  MoxTest_injectFault("Device1_Process0_Buffer_0_DRAM_DRAM_A_0_RamAddressWidth", MOX_OP_READ, -4242, 1);
  EXPECT_EQ(thrownCode([&] { applet->design.Device1_Process0_Buffer_0_XLength.write(uint32_t{64}, true); }),
            -4242);
  // length starts at 99, so a failed read can be seen to leave the caller's value as it was.
  uint32_t length = 99;
  EXPECT_EQ(thrownCode([&] { width.read(&length, false); }), 0);
  EXPECT_EQ(length, 99u);
  EXPECT_TRUE(moxtest::journal().empty());
}

// No SDK is bound, so a read with throwErrors true gets ERR_UNAVAILABLE, and a write with false
// reports nothing.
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
  // Adjacent string literals join KOR_APPLET_NAME into the path at compile time, which gives
  // applets/<name>/<name>.design under the source directory.
  const std::string image = kor_test::readFile(kor_test::sourceDir() + "/applets/" KOR_APPLET_NAME "/" KOR_APPLET_NAME ".design");
  std::string error;
  const auto design = standin::parseDesign(image.data(), image.size(), &error);
  ASSERT_NE(design, nullptr) << error;
  std::map<std::string, const standin::DesignParam*> byName;
  // The pointers point into design->params, so they stay valid only while design lives.
  for (const auto& param : design->params) byName[param.name] = &param;

  // Maps the kind and direction tokens of design_params.def to the parser's enums. at() throws
  // std::out_of_range on an unknown token, which fails the test.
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
  // The same list expanded a second time, with each field stringized into a row.
  const Row rows[] = {
#define KOR_DESIGN_PARAM(name, kind, direction) {#name, #kind, #direction},
#include "design_params.def"
#undef KOR_DESIGN_PARAM
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const auto found = byName.find(row.name);
    // ASSERT stops the loop at the first listed name that the design lacks.
    ASSERT_NE(found, byName.end());
    EXPECT_EQ(found->second->type, types.at(row.kind));
    EXPECT_EQ(found->second->access, directions.at(row.direction));
  }
  // Design events are counted against a fixed number as well.
  EXPECT_EQ(design->events.size(), kor_cases::kDesignEventCount);
}

}  // namespace
