// Every parameter of libKorFrameMosaic through its exports, as a host program reaches them: each
// has a route in both switches, reads in the type of its record, and a writable one takes back
// the value it reads.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "dispatch_fixture.h"
#include "dispatch_routes.h"
#include "parameter_records.h"

namespace {

using namespace kor_test;

class EveryParameter : public DispatchTest {
 protected:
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

TEST_F(EveryParameter, EachHasOneRouteInBothSwitches) {
  std::multiset<std::string> names;
  for (const auto& [id, name] : catalogue()) names.insert(name);
  names.insert("FG_PARAM_DESCR");
  EXPECT_EQ(names.size(), 162u);
  EXPECT_EQ(std::multiset<std::string>(kSetRoutes.begin(), kSetRoutes.end()), names);
  std::multiset<std::string> getRoutes;
  for (const GetRoute& route : kGetRoutes) getRoutes.insert(route.name);
  EXPECT_EQ(getRoutes, names);
}

TEST_F(EveryParameter, EachReadsInItsRecordsTypeAndTakesBackWhatItReads) {
  const std::map<int, const RegisterInfo*> byId = records();
  int written = 0;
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
    if (type == VALTYPE_STRING_COPY) {
      char* text = nullptr;
      std::memcpy(&text, value, sizeof text);
      result = set(id, text, VALTYPE_STRING);
      EXPECT_EQ(release(id, text), 0);
    } else {
      result = set(id, target, type);
    }
    // A handler may refuse a value for its own reasons (an empty file name to save to, a rate
    // of another simulator mode), but a writable parameter is never refused as read-only.
    EXPECT_NE(result, ERR_UNAVAILABLE);
    if (result == 0) ++written;
  }
  EXPECT_GT(written, 90);
}

}  // namespace
