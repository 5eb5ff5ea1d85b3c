// Fg_ParameterInfo: creating, linking and freeing the RegisterInfo records of each slot.
#include "framework/parameterInfo.h"

#include <cstddef>
#include <cstring>
#include <memory>
#include <new>

// The record is a binary interface with the SDK: on 32-bit x86 its layout is fixed to the byte.
#if defined(__i386__)
static_assert(sizeof(RegisterInfo) == 88, "RegisterInfo size");
// Each record starts with its kind and its index within the parent.
static_assert(offsetof(RegisterInfo, kind) == 0x00 && offsetof(RegisterInfo, index) == 0x04, "header");
static_assert(offsetof(RegisterInfo, displayName) == 0x08 && offsetof(RegisterInfo, paramName) == 0x0c,
              "names");
static_assert(offsetof(RegisterInfo, accessMode) == 0x10 && offsetof(RegisterInfo, level) == 0x14, "flags");
static_assert(offsetof(RegisterInfo, exported) == 0x18 && offsetof(RegisterInfo, paramId) == 0x1c, "flags");
static_assert(offsetof(RegisterInfo, value) == 0x20, "value area");
// For a group, the value area holds the child count, the child array and the next child index. The
// word at 0x34 is part of the layout but is not set in this file.
static_assert(offsetof(RegisterInfo, value.group.childCount) == 0x20, "group");
static_assert(offsetof(RegisterInfo, value.group.children) == 0x24, "group");
static_assert(offsetof(RegisterInfo, value.group.nextChildIndex) == 0x28, "group");
static_assert(offsetof(RegisterInfo, value.group.clearedWord) == 0x34, "group");
static_assert(offsetof(RegisterInfo, value.u32.minimum) == 0x20 &&
                  offsetof(RegisterInfo, value.u32.maximum) == 0x24 &&
                  offsetof(RegisterInfo, value.u32.increment) == 0x28,
              "uint");
static_assert(offsetof(RegisterInfo, value.i32.minimum) == 0x20 &&
                  offsetof(RegisterInfo, value.i32.maximum) == 0x24 &&
                  offsetof(RegisterInfo, value.i32.increment) == 0x28,
              "int");
// For an enum, the value area holds the count and three parallel arrays of texts, values and
// symbols.
static_assert(offsetof(RegisterInfo, value.enumeration.entryCount) == 0x20, "enum");
static_assert(offsetof(RegisterInfo, value.enumeration.entryTexts) == 0x24, "enum");
static_assert(offsetof(RegisterInfo, value.enumeration.entryValues) == 0x28, "enum");
static_assert(offsetof(RegisterInfo, value.enumeration.entrySymbols) == 0x34, "enum");
static_assert(offsetof(RegisterInfo, value.string.stringValue) == 0x24, "string");
static_assert(offsetof(RegisterInfo, value.dbl.minimum) == 0x20 &&
                  offsetof(RegisterInfo, value.dbl.maximum) == 0x28 &&
                  offsetof(RegisterInfo, value.dbl.increment) == 0x30,
              "double");
static_assert(offsetof(RegisterInfo, value.u64.minimum) == 0x20 &&
                  offsetof(RegisterInfo, value.u64.maximum) == 0x28 &&
                  offsetof(RegisterInfo, value.u64.increment) == 0x30,
              "uint64");
static_assert(offsetof(RegisterInfo, value.i64.minimum) == 0x20 &&
                  offsetof(RegisterInfo, value.i64.maximum) == 0x28 &&
                  offsetof(RegisterInfo, value.i64.increment) == 0x30,
              "int64");
// Table kinds store their minimum twice, with a zero word between the element count and the copy.
static_assert(offsetof(RegisterInfo, value.u32Field.minimum) == 0x20 &&
                  offsetof(RegisterInfo, value.u32Field.maximum) == 0x24 &&
                  offsetof(RegisterInfo, value.u32Field.elementCount) == 0x28 &&
                  offsetof(RegisterInfo, value.u32Field.zero) == 0x2c &&
                  offsetof(RegisterInfo, value.u32Field.minimumCopy) == 0x30,
              "uint table");
static_assert(offsetof(RegisterInfo, value.i32Field.minimum) == 0x20 &&
                  offsetof(RegisterInfo, value.i32Field.maximum) == 0x24 &&
                  offsetof(RegisterInfo, value.i32Field.elementCount) == 0x28 &&
                  offsetof(RegisterInfo, value.i32Field.zero) == 0x2c &&
                  offsetof(RegisterInfo, value.i32Field.minimumCopy) == 0x30,
              "int table");
static_assert(offsetof(RegisterInfo, value.dblField.minimum) == 0x20 &&
                  offsetof(RegisterInfo, value.dblField.maximum) == 0x28 &&
                  offsetof(RegisterInfo, value.dblField.elementCount) == 0x30 &&
                  offsetof(RegisterInfo, value.dblField.zero) == 0x34 &&
                  offsetof(RegisterInfo, value.dblField.minimumCopy) == 0x38,
              "double table");
// The value area ends where the list links begin at 0x40, so every kind's fields must fit between
// 0x20 and 0x40.
static_assert(offsetof(RegisterInfo, next) == 0x40 && offsetof(RegisterInfo, prev) == 0x44, "list");
static_assert(offsetof(RegisterInfo, depth) == 0x48 && offsetof(RegisterInfo, parentName) == 0x4c, "tree");
static_assert(offsetof(RegisterInfo, unit) == 0x50 && offsetof(RegisterInfo, slot) == 0x54, "tail");
#endif

namespace {

// A copy the store owns (new[] of length + 1); null stays null.
char* copyText(const char* text) {
  // Memory comes from new[], so freeRecord releases it with delete[].
  if (text == nullptr) return nullptr;
  const std::size_t n = std::strlen(text) + 1;
  char* copy = new char[n];
  std::memcpy(copy, text, n);
  return copy;
}

// A null pointer counts as not a group, so callers can pass a missing parent.
bool isGroup(const RegisterInfo* record) {
  return record != nullptr && record->kind == RI_KIND_GROUP;
}

}  // namespace

// A count of 0 or less makes a store with no slots, in which every slot call is ignored or returns
// null or 0.
Fg_ParameterInfo::Fg_ParameterInfo(int slotCount) : slots(slotCount > 0 ? slotCount : 0) {
  for (int i = 0; i < getSlotCount(); ++i) init(i);
}

Fg_ParameterInfo::~Fg_ParameterInfo() {
  for (int i = 0; i < getSlotCount(); ++i) destroy(i);
}

// Reinitialising frees the slot's records, empties its list and reopens it for adding.
void Fg_ParameterInfo::init(int slot) {
  if (slot < 0 || slot >= getSlotCount()) return;
  destroy(slot);
  slots[slot].head = nullptr;
  slots[slot].finalized = false;
}

void Fg_ParameterInfo::destroy(int slot) {
  if (slot < 0 || slot >= getSlotCount()) return;
  // Records are freed from the ownership list rather than the tree, so every record made in the
  // slot is freed exactly once, including records under unlinked groups.
  for (RegisterInfo* record : slots[slot].records) freeRecord(record);
  slots[slot].records.clear();
}

void Fg_ParameterInfo::finalize(int slot) {
  if (slot < 0 || slot >= getSlotCount()) return;
  // Once finalized, openSlot refuses the slot, so every add into it fails until init is called
  // again.
  slots[slot].finalized = true;
}

int Fg_ParameterInfo::getRecordCount(int slot) const {
  if (slot < 0 || slot >= getSlotCount()) return 0;
  // The count includes groups as well as value records.
  return static_cast<int>(slots[slot].records.size());
}

RegisterInfo* Fg_ParameterInfo::getRegisterInfo(int slot) const {
  if (slot < 0 || slot >= getSlotCount()) return nullptr;
  return slots[slot].head;
}

RegisterInfo* Fg_ParameterInfo::getNextRegisterInfo(RegisterInfo* record, int slot) const {
  if (slot < 0 || slot >= getSlotCount()) return nullptr;
  // Passing null starts at the head. After that, only top-level groups are visited.
  return record == nullptr ? slots[slot].head : record->next;
}

Fg_ParameterInfo::Slot* Fg_ParameterInfo::openSlot(int slot) {
  // The single check behind every add: the slot must exist and must not be finalized.
  if (slot < 0 || slot >= getSlotCount() || slots[slot].finalized) return nullptr;
  return &slots[slot];
}

RegisterInfo* Fg_ParameterInfo::newRecord(Slot& slot, int slotIndex, int32_t kind) {
  // The record is added to the list before release(), so if push_back throws, the unique_ptr still
  // frees it.
  auto record = std::make_unique<RegisterInfo>();  // every word zero
  slot.records.push_back(record.get());
  RegisterInfo* r = record.release();
  r->kind = kind;
  r->slot = slotIndex;
  return r;
}

// The parent's children array grows by exactly one; the child takes the next index.
void Fg_ParameterInfo::appendChild(RegisterInfo* parent, RegisterInfo* child) {
  // The children array is replaced by a copy one longer. For example, a group with 2 children gets
  // a new 3-slot array, and the new child gets index 2.
  auto& group = parent->value.group;
  const int32_t count = group.childCount + 1;
  RegisterInfo** children = new RegisterInfo*[count];
  for (int32_t i = 0; i + 1 < count; ++i) children[i] = group.children[i];
  children[count - 1] = child;
  // childCount and nextChildIndex both start at 0 and grow together, so each child's index equals
  // its position in the array.
  child->index = group.nextChildIndex;
  // The old array is freed only after its pointers have been copied.
  delete[] group.children;
  group.children = children;
  group.childCount = count;
  group.nextChildIndex += 1;
}

void Fg_ParameterInfo::freeRecord(RegisterInfo* record) {
  if (record == nullptr) return;
  delete[] record->displayName;
  delete[] record->parentName;
  delete[] record->paramName;
  delete[] record->unit;
  // The kind decides which union member owns heap memory. Number and table kinds own nothing
  // beyond the shared strings.
  switch (record->kind) {
    case RI_KIND_ENUM: {
      auto& e = record->value.enumeration;
      // entryCount is 0 until the arrays exist, so this loop never reads a null array.
      for (int32_t i = 0; i < e.entryCount; ++i) {
        delete[] e.entryTexts[i];
        delete[] e.entrySymbols[i];
      }
      delete[] e.entryTexts;
      delete[] e.entryValues;
      delete[] e.entrySymbols;
      break;
    }
    case RI_KIND_GROUP:
      // Only the array is freed here; each child is freed through the slot's list.
      delete[] record->value.group.children;
      break;
    case RI_KIND_STRING:
      delete[] record->value.string.stringValue;
      break;
    default:
      break;
  }
  delete record;
}

RegisterInfo* Fg_ParameterInfo::addGroupInfo(int slot, RegisterInfo* parent, const char* name) {
  Slot* s = openSlot(slot);
  // A non-null parent must be a group, or nothing is made.
  if (s == nullptr || (parent != nullptr && !isGroup(parent))) return nullptr;
  RegisterInfo* group = newRecord(*s, slot, RI_KIND_GROUP);
  group->displayName = copyText(name);
  // A top-level group is placed at the head of the list, with depth 0 and no parent name.
  if (parent == nullptr) {
    group->next = s->head;
    if (s->head != nullptr) s->head->prev = group;
    s->head = group;
    return group;
  }
  // A nested group is one level deeper than its parent and keeps its own copy of the parent's
  // display name.
  group->depth = parent->depth + 1;
  group->parentName = copyText(parent->displayName);
  appendChild(parent, group);
  return group;
}

RegisterInfo* Fg_ParameterInfo::addValue(RegisterInfo* parent, int32_t kind, const char* displayName,
                                         const char* paramName, int accessMode, int level, int exported,
                                         const char* unit, int paramId, int slot) {
  Slot* s = openSlot(slot);
  // A value record needs a group parent, so it never goes into the top-level list. Both names are
  // required, but unit may be null.
  if (s == nullptr || !isGroup(parent) || displayName == nullptr || paramName == nullptr) return nullptr;
  RegisterInfo* record = newRecord(*s, slot, kind);
  record->displayName = copyText(displayName);
  record->paramName = copyText(paramName);
  record->unit = copyText(unit);
  record->accessMode = accessMode;
  record->level = level;
  record->exported = exported;
  record->paramId = paramId;
  appendChild(parent, record);
  return record;
}

RegisterInfo* Fg_ParameterInfo::addInfoUInt(RegisterInfo* parent, const char* displayName,
                                            const char* paramName, uint32_t minimum, uint32_t maximum,
                                            uint32_t increment, int accessMode, int level, int exported,
                                            const char* unit, int paramId, int slot) {
  RegisterInfo* r = addValue(parent, RI_KIND_UINT, displayName, paramName, accessMode, level, exported, unit,
                             paramId, slot);
  // The kind has already been set by addValue, so the matching union member is the one written.
  if (r != nullptr) r->value.u32 = {minimum, maximum, increment};
  return r;
}

RegisterInfo* Fg_ParameterInfo::addInfoInt(RegisterInfo* parent, const char* displayName,
                                           const char* paramName, int32_t minimum, int32_t maximum,
                                           int32_t increment, int accessMode, int level, int exported,
                                           const char* unit, int paramId, int slot) {
  RegisterInfo* r =
      addValue(parent, RI_KIND_INT, displayName, paramName, accessMode, level, exported, unit, paramId, slot);
  // The signed limits are stored as given; nothing here checks their order.
  if (r != nullptr) r->value.i32 = {minimum, maximum, increment};
  return r;
}

RegisterInfo* Fg_ParameterInfo::addInfoUInt64(RegisterInfo* parent, const char* displayName,
                                              const char* paramName, uint64_t minimum, uint64_t maximum,
                                              uint64_t increment, int accessMode, int level, int exported,
                                              const char* unit, int paramId, int slot) {
  RegisterInfo* r = addValue(parent, RI_KIND_UINT64, displayName, paramName, accessMode, level, exported,
                             unit, paramId, slot);
  // The full 64-bit limits are kept.
  if (r != nullptr) r->value.u64 = {minimum, maximum, increment};
  return r;
}

RegisterInfo* Fg_ParameterInfo::addInfoInt64(RegisterInfo* parent, const char* displayName,
                                             const char* paramName, int64_t minimum, int64_t maximum,
                                             int64_t increment, int accessMode, int level, int exported,
                                             const char* unit, int paramId, int slot) {
  RegisterInfo* r = addValue(parent, RI_KIND_INT64, displayName, paramName, accessMode, level, exported, unit,
                             paramId, slot);
  // The signed limits go into their own union member, which has the same offsets as the unsigned
  // one.
  if (r != nullptr) r->value.i64 = {minimum, maximum, increment};
  return r;
}

RegisterInfo* Fg_ParameterInfo::addInfoDouble(RegisterInfo* parent, const char* displayName,
                                              const char* paramName, double minimum, double maximum,
                                              double increment, int accessMode, int level, int exported,
                                              const char* unit, int paramId, int slot) {
  RegisterInfo* r = addValue(parent, RI_KIND_DOUBLE, displayName, paramName, accessMode, level, exported,
                             unit, paramId, slot);
  // The double limits take 8 bytes each, so they fill the value area from 0x20 to 0x38.
  if (r != nullptr) r->value.dbl = {minimum, maximum, increment};
  return r;
}

RegisterInfo* Fg_ParameterInfo::addInfoUIntField(RegisterInfo* parent, const char* displayName,
                                                 const char* paramName, int elementCount, uint32_t minimum,
                                                 uint32_t maximum, uint32_t /*increment*/, int accessMode,
                                                 int level, int exported, const char* unit, int paramId,
                                                 int slot) {
  RegisterInfo* r = addValue(parent, RI_KIND_UINT_FIELD, displayName, paramName, accessMode, level, exported,
                             unit, paramId, slot);
  // The increment is dropped; the minimum is stored a second time, with a zero word before it.
  if (r != nullptr) r->value.u32Field = {minimum, maximum, elementCount, 0, minimum};
  return r;
}

RegisterInfo* Fg_ParameterInfo::addInfoIntField(RegisterInfo* parent, const char* displayName,
                                                const char* paramName, int elementCount, int32_t minimum,
                                                int32_t maximum, int32_t /*increment*/, int accessMode,
                                                int level, int exported, const char* unit, int paramId,
                                                int slot) {
  RegisterInfo* r = addValue(parent, RI_KIND_INT_FIELD, displayName, paramName, accessMode, level, exported,
                             unit, paramId, slot);
  // This is the signed form of the table layout, with the same fields and the same dropped
  // increment.
  if (r != nullptr) r->value.i32Field = {minimum, maximum, elementCount, 0, minimum};
  return r;
}

RegisterInfo* Fg_ParameterInfo::addInfoDoubleField(RegisterInfo* parent, const char* displayName,
                                                   const char* paramName, int elementCount, double minimum,
                                                   double maximum, double /*increment*/, int accessMode,
                                                   int level, int exported, const char* unit, int paramId,
                                                   int slot) {
  RegisterInfo* r = addValue(parent, RI_KIND_DOUBLE_FIELD, displayName, paramName, accessMode, level,
                             exported, unit, paramId, slot);
  // For doubles, the element count comes after the two 8-byte limits.
  if (r != nullptr) r->value.dblField = {minimum, maximum, elementCount, 0, minimum};
  return r;
}

RegisterInfo* Fg_ParameterInfo::addInfoString(RegisterInfo* parent, const char* displayName,
                                              const char* paramName, const char* value, int accessMode,
                                              int level, int exported, const char* unit, int paramId,
                                              int slot) {
  RegisterInfo* r = addValue(parent, RI_KIND_STRING, displayName, paramName, accessMode, level, exported,
                             unit, paramId, slot);
  // A null value stays null; freeRecord deletes whatever is stored here.
  if (r != nullptr) r->value.string.stringValue = copyText(value);
  return r;
}

RegisterInfo* Fg_ParameterInfo::addInfoEnum(RegisterInfo* parent, const char* displayName,
                                            const char* paramName, int entryCount, int accessMode, int level,
                                            int exported, const char* unit, int paramId, int slot) {
  // A negative count is refused before any record is made, so nothing has to be undone.
  if (entryCount < 0) return nullptr;
  RegisterInfo* r = addValue(parent, RI_KIND_ENUM, displayName, paramName, accessMode, level, exported, unit,
                             paramId, slot);
  if (r == nullptr) return nullptr;
  auto& e = r->value.enumeration;
  if (entryCount > 0) {
    // The arrays are zero-filled, so entries that are never set stay null and freeing them does
    // nothing.
    e.entryTexts = new char*[entryCount]();
    e.entryValues = new int32_t[entryCount]();
    e.entrySymbols = new char*[entryCount]();
  }
  e.entryCount = entryCount;  // counted only once every array exists, so freeing stays in bounds
  return r;
}

int Fg_ParameterInfo::addEnumNameValue(RegisterInfo* record, int i, const char* text, int value,
                                       const char* symbol) {
  // The index must fall inside the count fixed by addInfoEnum.
  if (record == nullptr || record->kind != RI_KIND_ENUM || i < 0 || i >= record->value.enumeration.entryCount)
    return ERR_BAD_ARGUMENT;
  auto& e = record->value.enumeration;
  // The old text and symbol are freed first, so a failure below leaves the entry empty rather than
  // stale.
  delete[] e.entryTexts[i];
  e.entryTexts[i] = nullptr;
  delete[] e.entrySymbols[i];
  e.entrySymbols[i] = nullptr;
  // A null text leaves the entry cleared and its value unchanged.
  if (text == nullptr) return ERR_NO_SPACE;
  const std::size_t n = std::strlen(text) + 1;
  // A non-throwing allocation lets a failed copy of the text be reported as ERR_NO_SPACE.
  char* copy = new (std::nothrow) char[n];
  if (copy == nullptr) return ERR_NO_SPACE;
  std::memcpy(copy, text, n);
  e.entryTexts[i] = copy;
  e.entryValues[i] = value;
  // A null symbol stays null; the XML builder skips entries like that.
  e.entrySymbols[i] = copyText(symbol);
  return ERR_NONE;
}
