// The parameter-record store: list and tree shape, value fields by kind, copies, refusals, freeing.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <vector>

#include "framework/parameterInfo.h"

namespace {

// Reads a value of type T at a byte offset inside the record's value area.
template <typename T>
T valueAt(const RegisterInfo* record, std::size_t offsetInValueArea) {
  // `memcpy` reads the field without assuming alignment or a matching union member, so any offset
  // inside the value area can be inspected as any type.
  T v;
  std::memcpy(&v, reinterpret_cast<const char*>(record) + offsetof(RegisterInfo, value) + offsetInValueArea,
              sizeof v);
  return v;
}

// The record's bytes, to show that a refused operation left it untouched.
std::vector<unsigned char> bytesOf(const RegisterInfo* record) {
  // The raw bytes of the whole record, padding included, are compared before and after a refused
  // call.
  const auto* p = reinterpret_cast<const unsigned char*>(record);
  return std::vector<unsigned char>(p, p + sizeof(RegisterInfo));
}

// Each test starts with a one-slot store holding one top-level group in slot 0.
class StoreTest : public ::testing::Test {
 protected:
  Fg_ParameterInfo store{1};
  RegisterInfo* group = store.addGroupInfo(0, nullptr, "Group");

  // The bounds 1, 2, 3 and id 100 are fixed. The slot argument lets tests probe slot checks on an
  // otherwise valid add.
  RegisterInfo* addUInt(RegisterInfo* parent, const char* name = "FG_X", int slot = 0) {
    return store.addInfoUInt(parent, "X", name, 1, 2, 3, ACCESS_RW, 1, 1, nullptr, 100, slot);
  }
};

// Top-level groups are pushed onto the front of a doubly linked list. After A, B and C are added,
// the head is C, and `prev` runs back toward the head.
TEST_F(StoreTest, TopLevelGroupsAreListedNewestFirst) {
  Fg_ParameterInfo s(1);
  RegisterInfo* a = s.addGroupInfo(0, nullptr, "A");
  RegisterInfo* b = s.addGroupInfo(0, nullptr, "B");
  RegisterInfo* c = s.addGroupInfo(0, nullptr, "C");
  ASSERT_EQ(s.getRegisterInfo(0), c);
  EXPECT_EQ(c->next, b);
  EXPECT_EQ(b->next, a);
  EXPECT_EQ(a->next, nullptr);
  EXPECT_EQ(a->prev, b);
  EXPECT_EQ(b->prev, c);
  EXPECT_EQ(c->prev, nullptr);
  EXPECT_EQ(a->depth, 0);
  EXPECT_EQ(a->parentName, nullptr);
  // Passing null starts at the slot's head. Slot 1 lies outside this one-slot store, so the lookup
  // yields null even from a valid record.
  EXPECT_EQ(s.getNextRegisterInfo(nullptr, 0), c);
  EXPECT_EQ(s.getNextRegisterInfo(c, 0), b);
  EXPECT_EQ(s.getNextRegisterInfo(c, 1), nullptr);
}

TEST_F(StoreTest, ChildrenTakeConsecutiveIndexesAndStandAtThem) {
  // Children live in the parent's `children` array at their `index`, not in the linked list, so
  // their `next` and `prev` stay null. A group, a uint and a string all share the same numbering.
  std::vector<RegisterInfo*> added{
      addUInt(group), store.addGroupInfo(0, group, "Sub"),
      store.addInfoString(group, "S", "FG_S", "v", ACCESS_R, 1, 1, nullptr, 7, 0)};
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(added[i], nullptr);
    EXPECT_EQ(added[i]->index, i);
    EXPECT_EQ(group->value.group.children[i], added[i]);
    EXPECT_EQ(added[i]->next, nullptr);
    EXPECT_EQ(added[i]->prev, nullptr);
    EXPECT_EQ(added[i]->slot, 0);
  }
  EXPECT_EQ(group->value.group.childCount, 3);
  // After three adds with no refusals, `nextChildIndex` equals `childCount`.
  EXPECT_EQ(group->value.group.nextChildIndex, 3);

  RegisterInfo* sub = added[1];
  EXPECT_EQ(sub->depth, 1);
  // A child group records its parent's display name and has no `paramName`. Depth grows by one per
  // level (1, then 2).
  EXPECT_STREQ(sub->parentName, "Group");
  EXPECT_EQ(sub->paramName, nullptr);
  RegisterInfo* subsub = store.addGroupInfo(0, sub, "SubSub");
  EXPECT_EQ(subsub->depth, 2);
  EXPECT_STREQ(subsub->parentName, "Sub");
  // The uint added directly under the same group has no parent name, unlike the child groups.
  EXPECT_EQ(added[0]->parentName, nullptr);
  EXPECT_EQ(store.getRegisterInfo(0), group);  // child groups stay out of the top-level list
}

TEST_F(StoreTest, ValueRecordsKeepTheirFields) {
  // Argument order is parent, display, name, min, max, increment, access, level, exported, unit,
  // id, slot. Here level is 2 and exported is 1.
  RegisterInfo* u =
      store.addInfoUInt(group, "Width", "FG_WIDTH", 16, 16384, 8, ACCESS_RWC, 2, 1, "pixel", 100, 0);
  EXPECT_EQ(u->kind, RI_KIND_UINT);
  EXPECT_STREQ(u->displayName, "Width");
  EXPECT_STREQ(u->paramName, "FG_WIDTH");
  EXPECT_STREQ(u->unit, "pixel");
  EXPECT_EQ(u->accessMode, ACCESS_RWC);
  EXPECT_EQ(u->level, 2);
  EXPECT_EQ(u->exported, 1);
  EXPECT_EQ(u->paramId, 100);
  EXPECT_EQ(u->value.u32.minimum, 16u);
  EXPECT_EQ(u->value.u32.maximum, 16384u);
  EXPECT_EQ(u->value.u32.increment, 8u);

  RegisterInfo* i = store.addInfoInt(group, "I", "FG_I", -5, 7, 1, ACCESS_R, 1, 0, nullptr, 1, 0);
  EXPECT_EQ(i->kind, RI_KIND_INT);
  // A null unit is stored as null rather than as an empty text.
  EXPECT_EQ(i->unit, nullptr);
  EXPECT_EQ(i->value.i32.minimum, -5);
  EXPECT_EQ(i->value.i32.maximum, 7);

  RegisterInfo* u64 =
      store.addInfoUInt64(group, "U", "FG_U", 1, UINT64_MAX, 2, ACCESS_RW, 1, 1, nullptr, 2, 0);
  EXPECT_EQ(u64->kind, RI_KIND_UINT64);
  // For 64-bit unsigned records, the maximum sits at offset 0x08 and the increment at 0x10 of the
  // value area.
  EXPECT_EQ(valueAt<uint64_t>(u64, 0x08), UINT64_MAX);
  EXPECT_EQ(valueAt<uint64_t>(u64, 0x10), 2u);

  RegisterInfo* i64 = store.addInfoInt64(group, "L", "FG_L", INT64_MIN, 9, 3, ACCESS_RW, 1, 1, nullptr, 3, 0);
  EXPECT_EQ(i64->kind, RI_KIND_INT64);
  EXPECT_EQ(valueAt<int64_t>(i64, 0x00), INT64_MIN);

  // The double record keeps minimum, maximum and step at offsets 0x00, 0x08 and 0x10, with "Hz" as
  // unit.
  RegisterInfo* d = store.addInfoDouble(group, "D", "FG_D", -1.5, 2.5, 0.25, ACCESS_RW, 1, 1, "Hz", 4, 0);
  EXPECT_EQ(d->kind, RI_KIND_DOUBLE);
  EXPECT_EQ(valueAt<double>(d, 0x00), -1.5);
  EXPECT_EQ(valueAt<double>(d, 0x08), 2.5);
  EXPECT_EQ(valueAt<double>(d, 0x10), 0.25);

  RegisterInfo* s = store.addInfoString(group, "S", "FG_S", "text", ACCESS_RW, 1, 1, nullptr, 5, 0);
  EXPECT_EQ(s->kind, RI_KIND_STRING);
  EXPECT_STREQ(s->value.string.stringValue, "text");
  // A null initial value is kept as null.
  RegisterInfo* none = store.addInfoString(group, "S", "FG_S2", nullptr, ACCESS_RW, 1, 1, nullptr, 6, 0);
  EXPECT_EQ(none->value.string.stringValue, nullptr);
}

TEST_F(StoreTest, TableRecordsStoreMinimumTwiceAndNoStep) {
  // Arguments after the names are element count 16384, minimum 0, maximum 16383 and step 1. The
  // layout is min at 0x00, max at 0x04, count at 0x08, zero at 0x0c, and min again at 0x10. The
  // step 1 appears in none of these words.
  RegisterInfo* u =
      store.addInfoUIntField(group, "Lut", "FG_LUT", 16384, 0, 16383, 1, ACCESS_RW, 1, 1, nullptr, 9, 0);
  EXPECT_EQ(u->kind, RI_KIND_UINT_FIELD);
  EXPECT_EQ(valueAt<uint32_t>(u, 0x00), 0u);
  EXPECT_EQ(valueAt<uint32_t>(u, 0x04), 16383u);
  EXPECT_EQ(valueAt<int32_t>(u, 0x08), 16384);
  EXPECT_EQ(valueAt<int32_t>(u, 0x0c), 0);
  EXPECT_EQ(valueAt<uint32_t>(u, 0x10), 0u);

  // The same layout for signed tables. Step 9 is absent, and -3 shows up at both 0x00 and 0x10.
  RegisterInfo* i = store.addInfoIntField(group, "T", "FG_T", 4, -3, 3, 9, ACCESS_RW, 1, 1, nullptr, 10, 0);
  EXPECT_EQ(i->kind, RI_KIND_INT_FIELD);
  EXPECT_EQ(valueAt<int32_t>(i, 0x00), -3);
  EXPECT_EQ(valueAt<int32_t>(i, 0x04), 3);
  EXPECT_EQ(valueAt<int32_t>(i, 0x08), 4);
  EXPECT_EQ(valueAt<int32_t>(i, 0x0c), 0);
  EXPECT_EQ(valueAt<int32_t>(i, 0x10), -3);

  RegisterInfo* d =
      store.addInfoDoubleField(group, "F", "FG_F", 1, -5.0, 5.0, 0.5, ACCESS_RW, 1, 1, nullptr, 11, 0);
  EXPECT_EQ(d->kind, RI_KIND_DOUBLE_FIELD);
  EXPECT_EQ(valueAt<double>(d, 0x00), -5.0);
  EXPECT_EQ(valueAt<double>(d, 0x08), 5.0);
  EXPECT_EQ(valueAt<int32_t>(d, 0x10), 1);
  EXPECT_EQ(valueAt<int32_t>(d, 0x14), 0);
  EXPECT_EQ(valueAt<double>(d, 0x18), -5.0);
}

TEST_F(StoreTest, EnumerationEntriesStartEmptyAndAreFilledOneByOne) {
  // A count of 0 is accepted and gives an enumeration with no entries. A negative count is
  // refused, as tested further below.
  RegisterInfo* empty = store.addInfoEnum(group, "E0", "FG_E0", 0, ACCESS_RW, 1, 1, nullptr, 1, 0);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->value.enumeration.entryCount, 0);

  RegisterInfo* e = store.addInfoEnum(group, "E", "FG_E", 3, ACCESS_RW, 1, 1, nullptr, 2, 0);
  const auto& en = e->value.enumeration;
  ASSERT_EQ(en.entryCount, 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(en.entryTexts[i], nullptr);
    EXPECT_EQ(en.entrySymbols[i], nullptr);
    EXPECT_EQ(en.entryValues[i], 0);
  }
  // Arguments are record, entry index, text, value and symbol. Text and symbol are stored, and the
  // value goes into `entryValues`.
  EXPECT_EQ(store.addEnumNameValue(e, 1, "On", 1, "FG_ON"), ERR_NONE);
  EXPECT_STREQ(en.entryTexts[1], "On");
  EXPECT_EQ(en.entryValues[1], 1);
  EXPECT_STREQ(en.entrySymbols[1], "FG_ON");

  // Filling the entry again replaces it; a null symbol clears the old one.
  EXPECT_EQ(store.addEnumNameValue(e, 1, "Off", 0, nullptr), ERR_NONE);
  EXPECT_STREQ(en.entryTexts[1], "Off");
  EXPECT_EQ(en.entryValues[1], 0);
  EXPECT_EQ(en.entrySymbols[1], nullptr);

  // No text to copy: the entry keeps its value and loses text and symbol.
  EXPECT_EQ(store.addEnumNameValue(e, 2, "Two", 2, "TWO"), ERR_NONE);
  // A null text returns `ERR_NO_SPACE` but still clears the old text and symbol. The value keeps 2
  // rather than taking 5.
  EXPECT_EQ(store.addEnumNameValue(e, 2, nullptr, 5, "FIVE"), ERR_NO_SPACE);
  EXPECT_EQ(en.entryTexts[2], nullptr);
  EXPECT_EQ(en.entrySymbols[2], nullptr);
  EXPECT_EQ(en.entryValues[2], 2);
}

TEST_F(StoreTest, EnumerationEntryOutsideTheRecordIsRefusedAndChangesNothing) {
  RegisterInfo* e = store.addInfoEnum(group, "E", "FG_E", 2, ACCESS_RW, 1, 1, nullptr, 2, 0);
  RegisterInfo* u = addUInt(group);
  const auto before = bytesOf(u);
  // An index equal to the count, a negative index, a non-enumeration record and a null record each
  // give `ERR_BAD_ARGUMENT`. The uint record's bytes are compared to show it was not written as if
  // it held entries.
  EXPECT_EQ(store.addEnumNameValue(e, 2, "x", 1, "X"), ERR_BAD_ARGUMENT);
  EXPECT_EQ(store.addEnumNameValue(e, -1, "x", 1, "X"), ERR_BAD_ARGUMENT);
  EXPECT_EQ(store.addEnumNameValue(u, 0, "x", 1, "X"), ERR_BAD_ARGUMENT);
  EXPECT_EQ(store.addEnumNameValue(nullptr, 0, "x", 1, "X"), ERR_BAD_ARGUMENT);
  EXPECT_EQ(bytesOf(u), before);
  // A negative entry count refuses the whole record.
  EXPECT_EQ(store.addInfoEnum(group, "E", "FG_E", -1, ACCESS_RW, 1, 1, nullptr, 2, 0), nullptr);
}

TEST_F(StoreTest, RecordsKeepCopiesOfTheCallersTexts) {
  char display[] = "Display", name[] = "FG_NAME", unit[] = "Hz", value[] = "value", text[] = "Text",
       symbol[] = "SYM", groupName[] = "Sub";
  RegisterInfo* sub = store.addGroupInfo(0, group, groupName);
  RegisterInfo* s = store.addInfoString(sub, display, name, value, ACCESS_RW, 1, 1, unit, 1, 0);
  RegisterInfo* e = store.addInfoEnum(sub, display, name, 1, ACCESS_RW, 1, 1, unit, 2, 0);
  store.addEnumNameValue(e, 0, text, 4, symbol);
  // Every caller buffer is overwritten after the adds. The records still show the original texts,
  // so each add stored copies, the group name included.
  for (char* t : {display, name, unit, value, text, symbol, groupName}) t[0] = '#';
  EXPECT_STREQ(sub->displayName, "Sub");
  EXPECT_STREQ(s->displayName, "Display");
  EXPECT_STREQ(s->paramName, "FG_NAME");
  EXPECT_STREQ(s->unit, "Hz");
  EXPECT_STREQ(s->value.string.stringValue, "value");
  EXPECT_STREQ(e->value.enumeration.entryTexts[0], "Text");
  EXPECT_STREQ(e->value.enumeration.entrySymbols[0], "SYM");
}

TEST_F(StoreTest, AddsAreRefusedWithoutChangingAnything) {
  RegisterInfo* u = addUInt(group);
  const auto groupBefore = bytesOf(group);
  const auto valueBefore = bytesOf(u);
  // The record count is taken before the refused calls, so it can be checked afterwards.
  const int records = store.getRecordCount(0);

  // This store has only slot 0, so slot 1 is out of range.
  EXPECT_EQ(addUInt(group, "FG_A", 1), nullptr);   // slot past the last
  EXPECT_EQ(addUInt(group, "FG_A", -1), nullptr);  // negative slot
  EXPECT_EQ(addUInt(nullptr), nullptr);            // no parent
  // A top-level group is refused for a slot outside the store, and a child group for a negative
  // slot.
  EXPECT_EQ(store.addGroupInfo(1, nullptr, "G"), nullptr);
  EXPECT_EQ(store.addGroupInfo(-1, group, "G"), nullptr);
  // A null display name or a null parameter name refuses a value record.
  EXPECT_EQ(store.addInfoUInt(group, nullptr, "FG_A", 0, 1, 1, ACCESS_RW, 1, 1, nullptr, 1, 0), nullptr);
  EXPECT_EQ(store.addInfoUInt(group, "A", nullptr, 0, 1, 1, ACCESS_RW, 1, 1, nullptr, 1, 0), nullptr);
  // A parent that is not a group: its increment and bounds stay as they were.
  EXPECT_EQ(addUInt(u), nullptr);
  EXPECT_EQ(store.addGroupInfo(0, u, "G"), nullptr);
  EXPECT_EQ(store.addInfoDouble(u, "D", "FG_D", 0, 1, 0, ACCESS_RW, 1, 1, nullptr, 1, 0), nullptr);

  // The group's child count, next index and array are byte-identical, and no record was counted.
  EXPECT_EQ(bytesOf(group), groupBefore);
  EXPECT_EQ(bytesOf(u), valueBefore);
  EXPECT_EQ(store.getRecordCount(0), records);
}

TEST_F(StoreTest, FinalizedSlotRefusesEveryAddAndStaysReadable) {
  // `finalize(0)` closes slot 0 to every kind of add, top-level or child. `finalize(5)` lies
  // beyond the one-slot store.
  store.finalize(0);
  store.finalize(5);  // out of range: ignored
  EXPECT_EQ(store.addGroupInfo(0, nullptr, "G"), nullptr);
  EXPECT_EQ(store.addGroupInfo(0, group, "G"), nullptr);
  EXPECT_EQ(addUInt(group), nullptr);
  EXPECT_EQ(store.addInfoInt(group, "I", "FG_I", 0, 1, 1, ACCESS_RW, 1, 1, nullptr, 1, 0), nullptr);
  EXPECT_EQ(store.addInfoUInt64(group, "I", "FG_I", 0, 1, 1, ACCESS_RW, 1, 1, nullptr, 1, 0), nullptr);
  EXPECT_EQ(store.addInfoInt64(group, "I", "FG_I", 0, 1, 1, ACCESS_RW, 1, 1, nullptr, 1, 0), nullptr);
  EXPECT_EQ(store.addInfoDouble(group, "I", "FG_I", 0, 1, 1, ACCESS_RW, 1, 1, nullptr, 1, 0), nullptr);
  EXPECT_EQ(store.addInfoUIntField(group, "I", "FG_I", 1, 0, 1, 1, ACCESS_RW, 1, 1, nullptr, 1, 0), nullptr);
  EXPECT_EQ(store.addInfoIntField(group, "I", "FG_I", 1, 0, 1, 1, ACCESS_RW, 1, 1, nullptr, 1, 0), nullptr);
  EXPECT_EQ(store.addInfoDoubleField(group, "I", "FG_I", 1, 0, 1, 1, ACCESS_RW, 1, 1, nullptr, 1, 0),
            nullptr);
  EXPECT_EQ(store.addInfoString(group, "I", "FG_I", "v", ACCESS_RW, 1, 1, nullptr, 1, 0), nullptr);
  EXPECT_EQ(store.addInfoEnum(group, "I", "FG_I", 2, ACCESS_RW, 1, 1, nullptr, 1, 0), nullptr);
  // Records added before finalizing remain reachable, and the group still reports no children.
  EXPECT_EQ(store.getRegisterInfo(0), group);
  EXPECT_EQ(group->value.group.childCount, 0);
}

TEST_F(StoreTest, InitEmptiesTheSlotAndReopensIt) {
  addUInt(group);
  store.addInfoEnum(group, "E", "FG_E", 2, ACCESS_RW, 1, 1, nullptr, 2, 0);
  store.finalize(0);
  // `init(0)` drops slot 0's records and lifts the finalize. The new group is the only list entry,
  // with a null `next`.
  store.init(0);
  store.init(3);  // out of range: ignored
  EXPECT_EQ(store.getRegisterInfo(0), nullptr);
  EXPECT_EQ(store.getRecordCount(0), 0);
  RegisterInfo* again = store.addGroupInfo(0, nullptr, "Again");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(store.getRegisterInfo(0), again);
  EXPECT_EQ(again->next, nullptr);
}

TEST(StoreSlots, SlotsOutsideTheStoreHaveNoRecords) {
  // Lookups with slot 1 or -1 on a one-slot store find nothing, even though slot 0 holds a group.
  Fg_ParameterInfo one(1);
  one.addGroupInfo(0, nullptr, "G");
  EXPECT_EQ(one.getRegisterInfo(1), nullptr);
  EXPECT_EQ(one.getRegisterInfo(-1), nullptr);
  EXPECT_EQ(one.getNextRegisterInfo(nullptr, -1), nullptr);

  Fg_ParameterInfo two(2);
  // Slots are separate lists: a group in slot 1 leaves slot 0 empty.
  two.addGroupInfo(1, nullptr, "Second");
  EXPECT_EQ(two.getRegisterInfo(0), nullptr);
  EXPECT_STREQ(two.getRegisterInfo(1)->displayName, "Second");

  Fg_ParameterInfo none(0);
  // A store built with zero slots has no slot 0, so reads find nothing and adds are refused.
  EXPECT_EQ(none.getRegisterInfo(0), nullptr);
  EXPECT_EQ(none.addGroupInfo(0, nullptr, "G"), nullptr);
}

}  // namespace
