// The parameter records that a started applet hands to the SDK, by identifier.
#pragma once

#include <map>

#include "entry_session.h"

namespace kor_test {

// The parameter records below `record` by identifier.
inline void collectRecords(const RegisterInfo* record, std::map<int, const RegisterInfo*>& out) {
  if (record->kind != RI_KIND_GROUP) {
    out[record->paramId] = record;
    return;
  }
  for (int32_t i = 0; i < record->value.group.childCount; ++i) {
    if (record->value.group.children[i] != nullptr) collectRecords(record->value.group.children[i], out);
  }
}

// Counts the parameter records below and including `record` (groups not counted).
inline int countParameterRecords(const RegisterInfo* record) {
  if (record->kind != RI_KIND_GROUP) return 1;
  int count = 0;
  for (int i = 0; i < record->value.group.childCount; ++i)
    count += countParameterRecords(record->value.group.children[i]);
  return count;
}

// Counts the records below and including `record`, groups too.
inline int countAllRecords(const RegisterInfo* record) {
  int count = 1;
  if (record->kind == RI_KIND_GROUP) {
    for (int i = 0; i < record->value.group.childCount; ++i)
      count += countAllRecords(record->value.group.children[i]);
  }
  return count;
}

// Every record of port 0 of a started session.
inline std::map<int, const RegisterInfo*> recordsById(const Session& session) {
  std::map<int, const RegisterInfo*> out;
  for (const RegisterInfo* top = session.fn().Fg_getParameterInfo(session.fg(), 0); top != nullptr;
       top = top->next) {
    collectRecords(top, out);
  }
  return out;
}

}  // namespace kor_test
