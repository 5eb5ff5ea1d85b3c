// Every parameter of each built deliverable through its exports, as a host program reaches them: each
// has a route in both switches, reads in the type of its record, and a writable one takes back
// the value it reads and answers it again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "dispatch_fixture.h"
#include "deliverable_tables.h"
#include "deliverables.h"
#include "parameter_records.h"

namespace {

using namespace kor_test;

class EveryParameter : public DispatchTest, public ::testing::WithParamInterface<std::string> {
 protected:
  EveryParameter() : DispatchTest(GetParam()) {}
  int startFlags() const override { return 0; }  // with the default values

  std::map<int, std::string> catalogue() {
    std::map<int, std::string> out;
    const int count = session.fn().Fg_getNrOfParameter(session.fg());
    for (int i = 0; i < count; ++i) {
      out[session.fn().Fg_getParameterId(session.fg(), i)] =
          session.fn().Fg_getParameterName(session.fg(), i);
    }
    return out;
  }
  std::map<int, const RegisterInfo*> records() { return recordsById(session); }
};

TEST_P(EveryParameter, EachHasOneRouteInBothSwitches) {
  const DeliverableTables* tables = tablesOf(GetParam());
  ASSERT_NE(tables, nullptr);
  std::multiset<std::string> names;
  for (const auto& [id, name] : catalogue()) names.insert(name);
  names.insert("FG_PARAM_DESCR");
  // The catalogue as parameters.def lists it, as many as its design counts, and the description
  // query it does not list.
  EXPECT_EQ(names.size(), static_cast<std::size_t>(tables->sdkParameters) + 1);
  EXPECT_EQ(std::multiset<std::string>(tables->setRoutes.begin(), tables->setRoutes.end()), names);
  std::multiset<std::string> getRoutes;
  for (const GetRoute& route : tables->getRoutes) getRoutes.insert(route.name);
  EXPECT_EQ(getRoutes, names);
}

TEST_P(EveryParameter, EachReadsInItsRecordsTypeAndTakesBackWhatItReads) {
  const DeliverableTables* tables = tablesOf(GetParam());
  ASSERT_NE(tables, nullptr);
  const std::map<int, const RegisterInfo*> byId = records();
  int written = 0;
  std::set<std::string> refused;
  for (const auto& [id, name] : catalogue()) {
    SCOPED_TRACE(name);
    const auto found = byId.find(id);
    if (found == byId.end()) {
      // The SDK's own parameters have no record: a host reads them as 32-bit numbers.
      uint32_t number = 0;
      EXPECT_EQ(get(id, &number, VALTYPE_UINT32), 0);
      continue;
    }
    const RegisterInfo* record = found->second;
    unsigned char value[16] = {};
    std::vector<uint32_t> table;
    FieldParameterAccess run{};
    void* target = value;
    FgParamTypes type = VALTYPE_UINT32;
    switch (record->kind) {
      case RI_KIND_INT:
      case RI_KIND_ENUM:
        type = VALTYPE_INT32;
        break;
      case RI_KIND_UINT64:
        type = VALTYPE_UINT64;
        break;
      case RI_KIND_INT64:
        type = VALTYPE_INT64;
        break;
      case RI_KIND_DOUBLE:
        type = VALTYPE_DOUBLE;
        break;
      case RI_KIND_STRING:
        type = VALTYPE_STRING_COPY;
        break;
      case RI_KIND_UINT_FIELD:
      case RI_KIND_DOUBLE_FIELD: {
        const bool doubles = record->kind == RI_KIND_DOUBLE_FIELD;
        const int32_t count =
            doubles ? record->value.dblField.elementCount : record->value.u32Field.elementCount;
        table.resize(static_cast<std::size_t>(count) * 2);
        run = FieldParameterAccess{doubles ? VALTYPE_DOUBLE : VALTYPE_UINT32, 0, static_cast<uint32_t>(count),
                                   table.data()};
        target = &run;
        type = VALTYPE_FIELD_ACCESS;
        break;
      }
      default:
        break;
    }
    ASSERT_EQ(get(id, target, type), 0);
    if ((record->accessMode & ACCESS_W) == 0) continue;
    int result = 0;
    std::string textRead;
    if (type == VALTYPE_STRING_COPY) {
      char* text = nullptr;
      std::memcpy(&text, value, sizeof text);
      textRead = text;
      result = set(id, text, VALTYPE_STRING);
      EXPECT_EQ(release(id, text), 0);
    } else {
      result = set(id, target, type);
    }
    // A handler may refuse a value for its own reasons (an empty file name to save to, a rate
    // of another simulator mode), but a writable parameter is never refused as read-only.
    EXPECT_NE(result, ERR_UNAVAILABLE);
    if (result != 0) {
      refused.insert(name);
      continue;
    }
    ++written;
    // What was taken is what a get answers again.
    unsigned char again[16] = {};
    std::vector<uint32_t> tableAgain(table.size());
    FieldParameterAccess runAgain = run;
    runAgain.values = tableAgain.data();
    ASSERT_EQ(get(id, type == VALTYPE_FIELD_ACCESS ? static_cast<void*>(&runAgain) : again, type), 0);
    if (type == VALTYPE_STRING_COPY) {
      char* after = nullptr;
      std::memcpy(&after, again, sizeof after);
      EXPECT_EQ(std::string(after), textRead);
      EXPECT_EQ(release(id, after), 0);
    } else if (type == VALTYPE_DOUBLE) {
      double before = 0;
      double after = 0;
      std::memcpy(&before, value, sizeof before);
      std::memcpy(&after, again, sizeof after);
      EXPECT_NEAR(after, before, std::abs(before) * 1e-12);
    } else if (type == VALTYPE_FIELD_ACCESS) {
      EXPECT_EQ(tableAgain, table);
    } else {
      EXPECT_EQ(std::memcmp(again, value, sizeof value), 0);
    }
  }
  // The values a parameter refuses although it answered them itself, each for a reason of its own.
  // The parameters that refuse the value they answered, each for a reason of its own; any other
  // refusal is a route that reads the caller's value in another type than its handler takes.
  std::set<std::string> expected;
  std::istringstream names(tablesFor(GetParam()).numbers.refusesItsOwnValue);
  for (std::string n; names >> n;) expected.insert(n);
  EXPECT_EQ(refused, expected);
  EXPECT_GT(written, tablesFor(GetParam()).numbers.writableAtLeast);
}

INSTANTIATE_TEST_SUITE_P(Deliverables, EveryParameter, ::testing::ValuesIn(builtDeliverables()),
                         deliverableName);

}  // namespace
