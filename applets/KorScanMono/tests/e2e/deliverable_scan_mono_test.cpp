// libKorScanMono, the line-scan gray deliverable, loaded as the SDK loads it: its gray
// lookup-table record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "deliverables.h"
#include "dispatch_fixture.h"

namespace {

using namespace kor_test;

constexpr const char* kName = KOR_APPLET_NAME;
constexpr int kLutValue = 300001;

// The record of parameter `id` below and including `record`, or null.
const RegisterInfo* findRecord(const RegisterInfo* record, int id) {
  // A leaf matches only by its own parameter id; a group searches its children depth-first and
  // returns the first match, so a null result means no record below it carries the id.
  if (record->kind != RI_KIND_GROUP) return record->paramId == id ? record : nullptr;
  for (int i = 0; i < record->value.group.childCount; ++i) {
    if (const RegisterInfo* found = findRecord(record->value.group.children[i], id)) return found;
  }
  return nullptr;
}

class Dispatch : public DispatchTest {
 protected:
  Dispatch() : DispatchTest(kName) {}
};
using KOR_OWN_SUITE(Dispatch) = Dispatch;

TEST_F(KOR_OWN_SUITE(Dispatch), TheGrayTableRecordHasAnEntryPerSixteenBitValue) {
  const RegisterInfo* lut = nullptr;
  // findRecord descends only one record's children, so the top-level records are walked through
  // their next links until one yields the table.
  for (const RegisterInfo* top = session.fn().Fg_getParameterInfo(session.fg(), 0);
       top != nullptr && lut == nullptr; top = top->next) {
    lut = findRecord(top, kLutValue);
  }
  ASSERT_NE(lut, nullptr);
  EXPECT_EQ(lut->kind, RI_KIND_UINT_FIELD);
  EXPECT_EQ(lut->value.u32Field.elementCount, 65536);
  // The fields are value then index: index 65535 is the last of the 65536 entries, and index 65536
  // below is one past the end.
  FieldParameterInt_s entry{0, 65535};
  EXPECT_EQ(get(kLutValue, &entry, VALTYPE_FIELD_INT), 0);
  FieldParameterInt_s beyond{0, 65536};
  EXPECT_EQ(get(kLutValue, &beyond, VALTYPE_FIELD_INT), ERR_BAD_ARGUMENT);
}

}  // namespace
