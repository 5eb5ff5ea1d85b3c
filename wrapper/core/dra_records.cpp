// The records of the direct-access modes, appended to the record tree at start-up: the
// design's raw registers and copies of the inner handle's own parameter records.
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "FgQvWrapperImpl.h"
#include "bixrt/bixrt.h"
#include "framework/parameterInfo.h"

namespace {

constexpr int kSlot = 0;

// All bits of a register of `width` bits set: 0 for no width, all 64 from 64 bits on.
uint64_t registerMaximum(int width) {
  if (width <= 0) return 0;
  if (width >= 64) return ~uint64_t{0};
  return (uint64_t{1} << width) - 1;
}

// An inner record with the group it was found in (null at top level).
struct Found {
  const RegisterInfo* record = nullptr;
  const RegisterInfo* parent = nullptr;
};

// The first parameter record with `innerId` under the inner tree that starts at `head`, with
// its group, and every group met on the way with its own parent group.
Found findInnerRecord(const RegisterInfo* head, int32_t innerId,
                      std::map<const RegisterInfo*, const RegisterInfo*>& parentOf) {
  std::vector<const RegisterInfo*> work{head};
  parentOf[head] = nullptr;
  while (!work.empty()) {
    const RegisterInfo* group = work.back();
    work.pop_back();
    if (group == nullptr || group->kind != RI_KIND_GROUP) continue;
    const auto& g = group->value.group;
    for (int32_t i = 0; g.children != nullptr && i < g.childCount; ++i) {
      const RegisterInfo* child = g.children[i];
      if (child == nullptr) continue;
      if (child->kind == RI_KIND_GROUP) {
        parentOf[child] = group;
        work.push_back(child);
      } else if (child->paramId == innerId) {
        return Found{child, group};
      }
    }
    if (group->next != nullptr && group->next->kind == RI_KIND_GROUP) {
      parentOf[group->next] = parentOf[group];
      work.push_back(group->next);
    }
  }
  return Found{};
}

// A copy of `inner` under `parent`, named "DQVA_" + its name, with identifier `id`.
RegisterInfo* copyInnerRecord(Fg_ParameterInfo& store, RegisterInfo* parent, const RegisterInfo& inner,
                              int32_t id) {
  const std::string name = std::string("DQVA_") + (inner.paramName != nullptr ? inner.paramName : "");
  const char* display = inner.displayName;
  const auto& v = inner.value;
  // The kinds with a minimum, a maximum and an increment, each through its own add operation.
  const auto withLimits = [&](auto add, const auto& limits) {
    return (store.*add)(parent, display, name.c_str(), limits.minimum, limits.maximum, limits.increment,
                        inner.accessMode, inner.level, inner.exported, inner.unit, id, kSlot);
  };
  switch (inner.kind) {
    case RI_KIND_UINT:
      return withLimits(&Fg_ParameterInfo::addInfoUInt, v.u32);
    case RI_KIND_INT:
      return withLimits(&Fg_ParameterInfo::addInfoInt, v.i32);
    case RI_KIND_UINT64:
      return withLimits(&Fg_ParameterInfo::addInfoUInt64, v.u64);
    case RI_KIND_INT64:
      return withLimits(&Fg_ParameterInfo::addInfoInt64, v.i64);
    case RI_KIND_DOUBLE:
      return withLimits(&Fg_ParameterInfo::addInfoDouble, v.dbl);
    case RI_KIND_STRING:
      return store.addInfoString(parent, display, name.c_str(), v.string.stringValue, inner.accessMode,
                                 inner.level, inner.exported, inner.unit, id, kSlot);
    case RI_KIND_ENUM: {
      const auto& e = v.enumeration;
      const int32_t count = e.entryTexts != nullptr && e.entryValues != nullptr ? e.entryCount : 0;
      RegisterInfo* copy = store.addInfoEnum(parent, display, name.c_str(), count, inner.accessMode,
                                             inner.level, inner.exported, inner.unit, id, kSlot);
      for (int32_t i = 0; copy != nullptr && i < count; ++i) {
        store.addEnumNameValue(copy, i, e.entryTexts[i], e.entryValues[i],
                               e.entrySymbols != nullptr ? e.entrySymbols[i] : nullptr);
      }
      return copy;
    }
    default:
      return nullptr;
  }
}

// A text the store owns (it frees every name with delete[]).
char* ownedCopy(const char* text) {
  const std::size_t size = std::strlen(text) + 1;
  char* copy = new char[size];
  std::memcpy(copy, text, size);
  return copy;
}

// The copy of the inner group `group` (null: "Direct QV Access" itself), made under the copy of
// its own parent group; each inner group is copied once, by way of `clones`. Null when the store
// refuses a group.
RegisterInfo* copyGroupPath(Fg_ParameterInfo& store, RegisterInfo* top, const RegisterInfo* group,
                            std::map<const RegisterInfo*, const RegisterInfo*>& parentOf,
                            std::map<const RegisterInfo*, RegisterInfo*>& clones) {
  if (group == nullptr) return top;
  if (const auto known = clones.find(group); known != clones.end()) return known->second;
  RegisterInfo* parent = copyGroupPath(store, top, parentOf[group], parentOf, clones);
  RegisterInfo* copy = parent != nullptr ? store.addGroupInfo(kSlot, parent, group->displayName) : nullptr;
  if (copy == nullptr) return nullptr;
  if (group->paramName != nullptr) copy->paramName = ownedCopy(group->paramName);
  clones[group] = copy;
  return copy;
}

}  // namespace

bool FgQvWrapperImpl::isDirectInnerKind(int32_t kind) {
  switch (kind) {
    case RI_KIND_UINT:
    case RI_KIND_ENUM:
    case RI_KIND_STRING:
    case RI_KIND_DOUBLE:
    case RI_KIND_UINT64:
    case RI_KIND_INT:
    case RI_KIND_INT64:
      return true;
    default:
      return false;
  }
}

void FgQvWrapperImpl::appendDirectAccessRecords() {
  if (draEnabled) addDirectRegisterRecords();
  if (!dqvaIdByName.empty()) addDirectInnerRecords();
}

void FgQvWrapperImpl::addDirectRegisterRecords() {
  Fg_ParameterInfo* store = parameterInfo();
  fpga_design* design = designHandle();
  RegisterInfo* group =
      store != nullptr ? store->addGroupInfo(kSlot, nullptr, "Direct Register Access") : nullptr;
  if (group == nullptr || design == nullptr) return;
  const int registers = BixGetNrOfRegister(design);
  for (int number = 1; number <= registers; ++number) {
    const char* name = BixGetRegisterName(design, number);
    if (name == nullptr) continue;
    const int handle = BixGetRegisterByName(design, name);
    const int width = BixGetRegisterBitRange(design, handle);
    const std::string display = std::string(name) + " (" + std::to_string(width) + ")";
    const std::string draName = std::string("DRA_") + name;
    const int access = BixGetRegisterDirection(design, handle) == 0 ? ACCESS_R : ACCESS_RWC;
    const int id = handle + DRA_ID_OFFSET;
    const uint64_t maximum = registerMaximum(width);
    RegisterInfo* record =
        width <= 32 ? store->addInfoUInt(group, display.c_str(), draName.c_str(), 0,
                                         static_cast<uint32_t>(maximum), 1, access, 1, 1, nullptr, id, kSlot)
                    : store->addInfoUInt64(group, display.c_str(), draName.c_str(), 0, maximum, 1, access, 1,
                                           1, nullptr, id, kSlot);
    if (record != nullptr) registerInfoMap[0][id] = record;
  }
}

void FgQvWrapperImpl::addDirectInnerRecords() {
  Fg_ParameterInfo* store = parameterInfo();
  RegisterInfo* top = store != nullptr ? store->addGroupInfo(kSlot, nullptr, "Direct QV Access") : nullptr;
  const RegisterInfo* head = getUnwrappedParameterInfo();
  if (top == nullptr || head == nullptr) return;

  std::map<const RegisterInfo*, RegisterInfo*> cloneGroupMap;
  for (const auto& [dqvaName, id] : dqvaIdByName) {
    std::map<const RegisterInfo*, const RegisterInfo*> parentOf;
    const Found found = findInnerRecord(head, id - DQVA_ID_OFFSET, parentOf);
    if (found.record == nullptr || !isDirectInnerKind(found.record->kind)) continue;

    RegisterInfo* parent = copyGroupPath(*store, top, found.parent, parentOf, cloneGroupMap);
    if (parent == nullptr) continue;
    if (RegisterInfo* record = copyInnerRecord(*store, parent, *found.record, id))
      registerInfoMap[0][id] = record;
  }
}
