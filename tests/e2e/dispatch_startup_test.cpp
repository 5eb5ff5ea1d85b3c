// The start-up routines of every built deliverable seen through its exports: the start values
// that an object started without defaults reports, and, where the design has the area trigger's
// clear signals, the trigger's start sequence and a routine that ends early at it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "deliverable_tables.h"
#include "deliverables.h"
#include "design_description.h"
#include "dispatch_fixture.h"

namespace {

using namespace kor_test;

class DispatchStartup : public DispatchTest, public ::testing::WithParamInterface<std::string> {
 protected:
  DispatchStartup() : DispatchTest(GetParam()) {}
  // The journal of the start-up is kept.
  void SetUp() override { MoxTest_reset(); }
  int start() { return session.start(kStartValuesOnly); }
  bool hasAreaTrigger() const { return designHasParameter(GetParam(), kClearOutputs); }
};

TEST_P(DispatchStartup, WithoutDefaultsEveryStoredValueReadsItsStart) {
  ASSERT_EQ(start(), 0);
  int checked = 0;
  const DeliverableTables& tables = tablesFor(GetParam());
  for (const StartValue& v : tables.startValues) {
    if (!v.isNumber) continue;
    bool fromStore = false;
    for (const GetRoute& route : tables.getRoutes)
      fromStore = fromStore || (route.stored && route.name == v.name);
    if (!fromStore) continue;
    SCOPED_TRACE(v.name);
    const int id = session.fn().Fg_getParameterIdByName(session.fg(), v.name.c_str());
    int code = -1;
    if (v.isDouble) {
      EXPECT_EQ(getNumber<double>(id, VALTYPE_DOUBLE, &code), v.start);
    } else if (v.is64) {
      EXPECT_EQ(getNumber<uint64_t>(id, VALTYPE_UINT64, &code), static_cast<uint64_t>(v.start));
    } else {
      EXPECT_EQ(getNumber<int32_t>(id, VALTYPE_INT32, &code), static_cast<int64_t>(v.start));
    }
    EXPECT_EQ(code, 0);
    ++checked;
  }
  EXPECT_EQ(checked, tables.numbers.storedNumbers);
}

TEST_P(DispatchStartup, TheTriggerStartSequence) {
  if (!hasAreaTrigger()) GTEST_SKIP() << "no area trigger";
  ASSERT_EQ(start(), 0);
  EXPECT_EQ(triggerStartWrites(), (std::vector<std::string>{"outputs=1", "queue=1", "outputs=0"}));
}

TEST_P(DispatchStartup, AFailedTriggerWriteEndsTheRoutineQuietly) {
  if (!hasAreaTrigger()) GTEST_SKIP() << "no area trigger";
  MoxTest_injectFault(kClearOutputs, MOX_OP_WRITE, ERR_INTERNAL, 1);
  ASSERT_EQ(start(), 0);
  EXPECT_EQ(triggerStartWrites(), std::vector<std::string>{});
  EXPECT_EQ(lastError(), 0);
}

INSTANTIATE_TEST_SUITE_P(Deliverables, DispatchStartup, ::testing::ValuesIn(builtDeliverables()),
                         deliverableName);

}  // namespace
