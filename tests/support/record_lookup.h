// Finds a parameter record by its identifier in the record tree that an applet object hands
// to the SDK.
#pragma once

#include <cstdint>

#include "mox/mox_types.h"

namespace kor_test {

// The record with `id` in a record and the groups below it, or null.
inline const RegisterInfo* findRecordIn(const RegisterInfo* record, int id) {
  if (record->kind != RI_KIND_GROUP) return record->paramId == id ? record : nullptr;
  for (int32_t i = 0; i < record->value.group.childCount; ++i) {
    const RegisterInfo* child = record->value.group.children[i];
    if (const RegisterInfo* found = child != nullptr ? findRecordIn(child, id) : nullptr) return found;
  }
  return nullptr;
}

// The record with `id` in the tree whose first top-level record is `first`, or null.
inline const RegisterInfo* findRecord(const RegisterInfo* first, int id) {
  for (const RegisterInfo* top = first; top != nullptr; top = top->next) {
    if (const RegisterInfo* found = findRecordIn(top, id)) return found;
  }
  return nullptr;
}

}  // namespace kor_test
