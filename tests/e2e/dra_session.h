// Helpers of the direct-access tests: a session of a deliverable started with the modes a test
// chooses, its typed calls and catalogue queries, and walks over record trees.
#pragma once

#include <string>
#include <vector>

#include "entry_session.h"

namespace dra_test {

// Started on construction, with "DORN_ENABLE_DRA" and "DORN_ENABLE_DQVA" set to the given
// words (null: unset) while Std_entry runs; no default values.
class DirectAccessSession : public kor_test::Session {
 public:
  DirectAccessSession(const char* draWord, const char* dqvaWord, const std::string& library)
      : Session(library) {
    kor_test::ScopedEnv dra("DORN_ENABLE_DRA", draWord);
    kor_test::ScopedEnv dqva("DORN_ENABLE_DQVA", dqvaWord);
    startResult = start();
  }

  int set(int id, const void* value, FgParamTypes type) {
    return fn().Fg_setParameterWithType(fg(), id, value, 0, type);
  }
  int get(int id, void* value, FgParamTypes type) {
    return fn().Fg_getParameterWithType(fg(), id, value, 0, type);
  }
  int count() { return fn().Fg_getNrOfParameter(fg()); }
  std::string name(int index) {
    const char* n = fn().Fg_getParameterName(fg(), index);
    return n != nullptr ? n : "(null)";
  }
  int idByName(const std::string& name) { return fn().Fg_getParameterIdByName(fg(), name.c_str()); }
  int id(int index) { return fn().Fg_getParameterId(fg(), index); }
  const RegisterInfo* head() { return fn().Fg_getParameterInfo(fg(), 0); }
  std::string xml() {
    unsigned int length = 0;
    if (fn().Fg_getParameterInfoXML(fg(), 0, nullptr, &length) != 0 || length == 0) return "";
    std::string text(length, '\0');
    if (fn().Fg_getParameterInfoXML(fg(), 0, text.data(), &length) != 0) return "";
    text.resize(length - 1);
    return text;
  }

  int startResult = 0;
};

// Display names of the top-level groups, in list order.
inline std::vector<std::string> topGroupNames(const RegisterInfo* head) {
  std::vector<std::string> names;
  for (const RegisterInfo* g = head; g != nullptr; g = g->next)
    names.push_back(g->displayName ? g->displayName : "");
  return names;
}

inline const RegisterInfo* topGroup(const RegisterInfo* head, const std::string& name) {
  for (const RegisterInfo* g = head; g != nullptr; g = g->next)
    if (g->displayName != nullptr && name == g->displayName) return g;
  return nullptr;
}

// A value record with the display names of the groups above it, from the top-level group down.
struct PlacedRecord {
  const RegisterInfo* record;
  std::vector<std::string> groups;
};

// Every value record below `group`, depth first, children in index order; `groups` starts
// with the display names leading to it.
inline void collectRecords(const RegisterInfo* group, std::vector<std::string> groups,
                           std::vector<PlacedRecord>& out) {
  groups.push_back(group->displayName ? group->displayName : "");
  for (int32_t i = 0; i < group->value.group.childCount; ++i) {
    const RegisterInfo* child = group->value.group.children[i];
    if (child->kind == RI_KIND_GROUP) {
      collectRecords(child, groups, out);
    } else {
      out.push_back({child, groups});
    }
  }
}

}  // namespace dra_test
