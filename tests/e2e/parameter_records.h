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
